#pragma once

#include "model/DateTimeUtils.h"

// The model's source of "now". Expiry, change dates, creation times and fingerprints ask it rather than the
// system clock, so that tests can fix the time. The override is process-wide; TClockOverride sets and restores it.
class TClock
{
public:
    // The current local time as a day number (days since 30 December 1899, time of day as the fraction).
    static TDateTime Now();
    // Today's date: the whole day number of Now().
    static TDateTime Today();

    // Fixes Now() at `time` until ClearTestTime(). Meant for tests.
    static void SetTestTime(TDateTime time);
    static void ClearTestTime();
    static bool HasTestTime();
};

// Scope guard for tests: fixes the clock for its lifetime, then restores the previous state.
class TClockOverride
{
public:
    explicit TClockOverride(TDateTime time);
    ~TClockOverride();
    TClockOverride(const TClockOverride&) = delete;
    TClockOverride& operator=(const TClockOverride&) = delete;
    // Moves the fixed time on (or back) by `days`.
    void Advance(double days);
    void Set(TDateTime time);

private:
    bool FHadTime;
    TDateTime FPrevious;
};
