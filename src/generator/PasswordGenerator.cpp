/*
 * Carries out the draw-and-reject loop of TPasswordGenerator, keeping each attempt in a fixed
 * buffer that is wiped when Generate returns.
 */
#include "generator/PasswordGenerator.h"

#include "crypto/Wiping.h"

#include <algorithm>
#include <array>

namespace {

// Holds the characters of one attempt; wiped when the generator is done with it.
struct TAttemptBuffer
{
    std::array<char, GeneratorMaxLength> chars{};
    int length = 0;
    ~TAttemptBuffer() { WipeMemory(chars.data(), chars.size()); }
};

} // namespace

QString TPasswordGenerator::Generate(const TGeneratorOptions& options, int* attempts)
{
    if (attempts)
        *attempts = 0;
    const TCharSet allowed = options.AllowedSet();
    if (allowed.none())
        return QString();

    // Example: MaxLength 300 becomes 255, the buffer's size, so writes never pass the array. A
    // length of -3 becomes 0: the fill loop does nothing, the short-length break ends the first
    // attempt, and an empty text is returned with attempts set to 1.
    const int length = std::clamp(options.MaxLength, 0, GeneratorMaxLength);
    TAttemptBuffer buffer;
    for (int attempt = 1; attempt <= GeneratorAttempts; ++attempt) {
        if (attempts)
            *attempts = attempt;
        std::array<bool, CharClassCount> used{};
        buffer.length = 0;
        while (buffer.length < length) {
            // Masking keeps the value within 0..127, the bitset's range, so test is never given an
            // index out of range.
            const quint8 value = FRandom->NextByte() & 0x7F;
            if (!allowed.test(value))
                continue;
            buffer.chars[buffer.length++] = static_cast<char>(value);
            const TCharClass charClass = CharClassOf(value);
            if (charClass != ccNone)
                used[charClass] = true;
        }
        if (length < MinCheckedLength)
            break;
        bool complete = true;
        for (int c = 0; c < CharClassCount; ++c)
            complete = complete && used[c] == options.Includes(static_cast<TCharClass>(c));
        if (complete)
            break;
    }
    return QString::fromLatin1(buffer.chars.data(), buffer.length);
}
