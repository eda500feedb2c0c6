/*
 * Produces fingerprint text from a time-based UUID and checks whether text has that form. The UUID
 * source sits in an atomic function pointer: SetTimeUuidSource replaces it, and NewFingerPrint
 * loads it once per call. When the source gives nothing, a value built from the clock and random
 * numbers is used instead. Both paths format through FormatFingerPrint as upper-case 8-4-4-4-12
 * hexadecimal.
 */
#include "model/Fingerprint.h"

#include "model/Clock.h"
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <uuid/uuid.h>

namespace {

bool systemTimeUuid(TUuidBytes& out)
{
    uuid_t uuid;
    uuid_generate_time(uuid);
    // uuid_generate_time has no failure result; a value that is not a version 1 UUID of the RFC 4122 variant
    // (or is all zero) is what a failing generator leaves behind.
    const bool version1 = (uuid[6] >> 4) == 1;
    const bool rfcVariant = (uuid[8] & 0xC0) == 0x80;
    if (!version1 || !rfcVariant || uuid_is_null(uuid))
        return false;
    std::copy(std::begin(uuid), std::end(uuid), out.begin());
    return true;
}

// Atomic, so replacing the source in one thread and loading it in another do not race.
std::atomic<TTimeUuidSource> uuidSource{&systemTimeUuid};

const char HexDigits[] = "0123456789ABCDEF";

void appendHex(QString& text, std::uint64_t value, int digits)
{
    // The most significant nibble comes first: 0x1A with 4 digits uses shifts 12, 8, 4 and 0 and
    // gives "001A".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        text.append(QLatin1Char(HexDigits[(value >> shift) & 0xF]));
}

} // namespace

QString FormatFingerPrint(std::uint32_t d1, std::uint16_t d2, std::uint16_t d3, const std::array<std::uint8_t, 8>& d4)
{
    QString text;
    // 32 hexadecimal digits plus four hyphens make 36 characters.
    text.reserve(36);
    appendHex(text, d1, 8);
    text.append(QLatin1Char('-'));
    appendHex(text, d2, 4);
    text.append(QLatin1Char('-'));
    appendHex(text, d3, 4);
    text.append(QLatin1Char('-'));
    appendHex(text, d4[0], 2);
    appendHex(text, d4[1], 2);
    text.append(QLatin1Char('-'));
    for (int i = 2; i < 8; ++i)
        appendHex(text, d4[static_cast<std::size_t>(i)], 2);
    return text;
}

QString FallbackFingerPrint(TDateTime now)
{
    QRandomGenerator* random = QRandomGenerator::system();
    // Milliseconds of a day never exceed 86,399,999, so the value fits in 32 bits.
    const auto d1 = static_cast<std::uint32_t>(MillisecondsOfDay(now));
    // Only the low 16 bits of the day number are kept.
    const auto d2 = static_cast<std::uint16_t>(static_cast<qint64>(DateOf(now)));
    const auto d3 = static_cast<std::uint16_t>(random->bounded(65536u));
    std::array<std::uint8_t, 8> d4{};
    for (auto& byte : d4)
        byte = static_cast<std::uint8_t>(random->bounded(256u));
    return FormatFingerPrint(d1, d2, d3, d4);
}

QString NewFingerPrint()
{
    TUuidBytes bytes{};
    const TTimeUuidSource source = uuidSource.load();
    if (source && source(bytes)) {
        // RFC 4122 byte order: the first three fields are big-endian on the wire, as the text shows them.
        const std::uint32_t d1 = (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
                                 (std::uint32_t(bytes[2]) << 8) | bytes[3];
        // Example: bytes 4 and 5 of 0x12 and 0x34 give d2 = 0x1234, written as "1234".
        const auto d2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
        const auto d3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
        std::array<std::uint8_t, 8> d4{};
        std::copy(bytes.begin() + 8, bytes.end(), d4.begin());
        return FormatFingerPrint(d1, d2, d3, d4);
    }
    return FallbackFingerPrint(TClock::Now());
}

bool IsFingerPrintText(const QString& text)
{
    if (text.size() != 36)
        return false;
    for (int i = 0; i < 36; ++i) {
        const QChar c = text[i];
        // Hyphens belong only at positions 8, 13, 18 and 23 of the 8-4-4-4-12 layout.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != QLatin1Char('-'))
                return false;
        } else if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7F) {
            return false;
        }
    }
    return true;
}

void SetTimeUuidSource(TTimeUuidSource source)
{
    // A null source restores the system generator, so the stored pointer is never null.
    uuidSource.store(source ? source : &systemTimeUuid);
}
