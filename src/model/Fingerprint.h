#pragma once

#include "model/DateTimeUtils.h"
#include <QString>
#include <array>
#include <cstdint>

// Fingerprints identify entries, folders and databases: 36-character upper-case UUID text without braces.

using TUuidBytes = std::array<std::uint8_t, 16>;

// A new fingerprint: a time-based (version 1) UUID from the system; when the system gives none, the clock-and-
// random fallback below.
QString NewFingerPrint();

// The fallback value: bits 0-31 the milliseconds since midnight, 32-47 the whole day number, 48-63 a random
// number below 65536, then eight random bytes. Exposed so that it can be checked on its own.
QString FallbackFingerPrint(TDateTime now);

// Writes a GUID-style value (32-bit, 16-bit, 16-bit, eight bytes) as upper-case hexadecimal groups 8-4-4-4-12.
QString FormatFingerPrint(std::uint32_t d1, std::uint16_t d2, std::uint16_t d3, const std::array<std::uint8_t, 8>& d4);

// True for text of the form written by NewFingerPrint (any letter case).
bool IsFingerPrintText(const QString& text);

// The source of time-based UUIDs. It returns false when it has no UUID to give. Tests replace it to reach the
// fallback; nullptr restores the system source (libuuid's uuid_generate_time).
using TTimeUuidSource = bool (*)(TUuidBytes& out);
void SetTimeUuidSource(TTimeUuidSource source);
