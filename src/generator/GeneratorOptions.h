#pragma once

#include "generator/CharClasses.h"

#include <algorithm>

// Limits of the password-length box of the generator dialog.
inline constexpr int GeneratorMinLength = 8;
inline constexpr int GeneratorMaxLength = 255;
inline constexpr int GeneratorDefaultLength = 12;

// The choices of the generator dialog, also what it remembers for the rest of the run. Field names follow the
// dialog's options; the defaults are the ones every run starts from.
struct TGeneratorOptions
{
    int MaxLength = GeneratorDefaultLength; // the password length
    bool Lower = true;
    bool Upper = true;
    bool Numbers = true;
    bool Special = true;
    bool ExcludeBad = true; // leave out the look-alikes

    bool Includes(TCharClass charClass) const
    {
        switch (charClass) {
        case ccLower:
            return Lower;
        case ccUpper:
            return Upper;
        case ccNumbers:
            return Numbers;
        case ccSpecial:
            return Special;
        case ccNone:
            break;
        }
        return false;
    }

    void SetIncludes(TCharClass charClass, bool on)
    {
        switch (charClass) {
        case ccLower:
            Lower = on;
            break;
        case ccUpper:
            Upper = on;
            break;
        case ccNumbers:
            Numbers = on;
            break;
        case ccSpecial:
            Special = on;
            break;
        case ccNone:
            break;
        }
    }

    // The set the password is drawn from: the checked classes, without the look-alikes when they are excluded.
    TCharSet AllowedSet() const
    {
        TCharSet set;
        for (int c = 0; c < CharClassCount; ++c)
            if (Includes(static_cast<TCharClass>(c)))
                set |= CharClassSet(static_cast<TCharClass>(c));
        if (ExcludeBad)
            set &= ~LookAlikeSet();
        return set;
    }

    bool operator==(const TGeneratorOptions&) const = default;
};

// The length box keeps its value within its limits; anything that sets a length from outside (the policy, the
// command line) goes through this.
inline int ClampGeneratorLength(int length)
{
    return std::clamp(length, GeneratorMinLength, GeneratorMaxLength);
}
