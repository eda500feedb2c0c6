#pragma once

#include "generator/GeneratorOptions.h"
#include "generator/RandomSource.h"
#include "generator/SecureRandom.h"

#include <QString>

// Draws random passwords from the character classes of TGeneratorOptions.
//
// Each character is a random 7-bit value (the low seven bits of a random byte, so every value 0..127 is equally
// likely); a value outside the allowed set is thrown away and drawn again. That rejection keeps every allowed
// character exactly equally likely, whatever the size of the set.
//
// An attempt fills the whole length; it counts as a success when every checked class occurs at least once (or the
// password is shorter than MinCheckedLength, too short to hold them all). Up to GeneratorAttempts attempts are
// made and the last one is kept even when it missed a class.
class TPasswordGenerator
{
public:
    static constexpr int GeneratorAttempts = 11;
    static constexpr int MinCheckedLength = 5;

    // Draws from `random`, which must outlive the generator, or from the secure source when it is null.
    explicit TPasswordGenerator(TRandomSource* random = nullptr) : FRandom(random ? random : &FSecure) {}

    TPasswordGenerator(const TPasswordGenerator&) = delete;
    TPasswordGenerator& operator=(const TPasswordGenerator&) = delete;

    // A new password, or an empty text when the options allow no character. options.MaxLength is taken as it
    // stands (the dialog's box keeps it within 8..255; pass values from outside through ClampGeneratorLength);
    // a negative length counts as 0 and anything above GeneratorMaxLength as GeneratorMaxLength.
    // `attempts`, when given, receives the number of attempts made (0 when nothing was drawn).
    QString Generate(const TGeneratorOptions& options, int* attempts = nullptr);

private:
    TSecureRandom FSecure;
    TRandomSource* FRandom;
};
