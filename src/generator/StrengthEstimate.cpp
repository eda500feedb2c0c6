/*
 * Scores a password with zxcvbn and maps the bits onto four levels, each of which has a translated
 * name.
 */
#include "generator/StrengthEstimate.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"

#include <zxcvbn.h>

namespace {

constexpr double WeakFrom = 40;
constexpr double GoodFrom = 64;
constexpr double ExcellentFrom = 100;

} // namespace

TStrengthEstimate TStrengthEstimate::Of(const QString& password)
{
    // An empty password keeps the defaults, zero bits and level poor, without calling zxcvbn.
    if (password.isEmpty())
        return {};
    QByteArray utf8 = password.toUtf8();
    const double bits = ZxcvbnMatch(utf8.constData(), nullptr, nullptr);
    // The UTF-8 copy holds the password itself, so it is wiped as soon as it has been scored.
    WipeBytes(utf8);
    return {bits, StrengthLevelOf(bits)};
}

TStrengthLevel StrengthLevelOf(double bits)
{
    // The bounds are half-open: exactly 40 bits counts as weak, exactly 100 as excellent.
    if (bits < WeakFrom)
        return slPoor;
    if (bits < GoodFrom)
        return slWeak;
    if (bits < ExcellentFrom)
        return slGood;
    return slExcellent;
}

QString StrengthLevelName(TStrengthLevel level)
{
    switch (level) {
    case slPoor:
        return LwTr("Poor");
    case slWeak:
        return LwTr("Weak");
    case slGood:
        return LwTr("Good");
    case slExcellent:
        return LwTr("Excellent");
    }
    return QString();
}
