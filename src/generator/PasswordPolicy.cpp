/*
 * Connects a database's password policy to the generator. It reads the two policy fields, maps
 * generator classes to policy bits and rewrites generator options to match the policy. It also
 * checks a typed password by counting its code points and collecting the groups its characters
 * fall into.
 */
#include "generator/PasswordPolicy.h"

#include "crypto/LWException.h"
#include "model/Info2Item.h" // PassFile.h needs the complete entry type
#include "model/PassFile.h"

#include <QChar>
#include <QCoreApplication>
#include <array>

TPasswordPolicy PasswordPolicyOf(const TPassFile& database)
{
    TPasswordPolicy policy;
    policy.PolicyMinLength = database.PolicyMinLength;
    policy.PolicySelectedGroups = database.PolicySelectedGroups;
    return policy;
}

qint32 PolicyGroupOf(TCharClass charClass)
{
    switch (charClass) {
    case ccUpper:
        return pgUpper;
    case ccLower:
        return pgLower;
    case ccNumbers:
        return pgNumbers;
    case ccSpecial:
        return pgSpecial;
    case ccNone:
        break;
    }
    return 0;
}

TGeneratorOptions OptionsConformingTo(const TGeneratorOptions& options, const TPasswordPolicy& policy)
{
    TGeneratorOptions result = options;
    // Example: PolicyMinLength 6 gives length 8 and 300 gives 255, so the options stay within the
    // length box even when the policy asks for a length outside it.
    result.MaxLength = ClampGeneratorLength(policy.PolicyMinLength);
    for (int c = 0; c < CharClassCount; ++c) {
        const auto charClass = static_cast<TCharClass>(c);
        result.SetIncludes(charClass, (policy.PolicySelectedGroups & PolicyGroupOf(charClass)) != 0);
    }
    return result;
}

namespace {

qint32 groupOfCodePoint(char32_t c)
{
    // The tests run in this order, so a code point is put in the first group it matches. Any Nd
    // digit, from any script, counts as a number; other numeric categories do not.
    if (QChar::isUpper(c))
        return pgUpper;
    if (QChar::isLower(c))
        return pgLower;
    if (QChar::category(c) == QChar::Number_DecimalDigit)
        return pgNumbers;
    if (QChar::isPunct(c) || QChar::isSymbol(c))
        return pgSpecial;
    return 0;
}

} // namespace

QString CheckPasswordPolicy(const QString& password, const TPasswordPolicy& policy)
{
    qint64 codePoints = 0;
    qint32 found = 0;
    const QChar* p = password.constData();
    const QChar* const end = p + password.size();
    while (p < end) {
        char32_t c = p->unicode();
        // A valid surrogate pair counts as one code point, so an emoji stored as two UTF-16 units
        // adds 1 to the length. A lone surrogate counts as one on its own.
        if (p->isHighSurrogate() && p + 1 < end && p[1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(p[0], p[1]);
            ++p;
        }
        ++p;
        ++codePoints;
        found |= groupOfCodePoint(c);
    }

    // Length is checked before the groups, so a short password reports only the length
    // requirement.
    if (codePoints < policy.PolicyMinLength)
        return LwTr("The password must be at least %1 characters long.").arg(policy.PolicyMinLength);

    struct TGroupMessage
    {
        qint32 group;
        const char* message;
    };
    static constexpr std::array<TGroupMessage, 4> messages{{
        {pgUpper, QT_TRANSLATE_NOOP("Lockwell", "The password must contain at least one uppercase letter.")},
        {pgLower, QT_TRANSLATE_NOOP("Lockwell", "The password must contain at least one lowercase letter.")},
        {pgNumbers, QT_TRANSLATE_NOOP("Lockwell", "The password must contain at least one number.")},
        {pgSpecial, QT_TRANSLATE_NOOP("Lockwell", "The password must contain at least one special symbol.")},
    }};
    // Groups are tested in array order: upper, lower, numbers, special. Only the first missing one
    // is reported; for example, policy 15 with "abcdefghij" gives the uppercase message.
    for (const TGroupMessage& m : messages)
        if ((policy.PolicySelectedGroups & m.group) && !(found & m.group))
            return LwTr(m.message);
    return QString();
}
