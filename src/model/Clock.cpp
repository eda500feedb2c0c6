#include "model/Clock.h"

#include <QDateTime>
#include <atomic>
#include <cmath>
#include <limits>

namespace {
// NaN means "no test time": the system clock is read.
std::atomic<double> testTime{std::numeric_limits<double>::quiet_NaN()};
} // namespace

TDateTime TClock::Now()
{
    const double fixed = testTime.load(std::memory_order_relaxed);
    if (!std::isnan(fixed))
        return fixed;
    return DateTimeFromQDateTime(QDateTime::currentDateTime());
}

TDateTime TClock::Today()
{
    return DateOf(Now());
}

void TClock::SetTestTime(TDateTime time)
{
    testTime.store(time, std::memory_order_relaxed);
}

void TClock::ClearTestTime()
{
    testTime.store(std::numeric_limits<double>::quiet_NaN(), std::memory_order_relaxed);
}

bool TClock::HasTestTime()
{
    return !std::isnan(testTime.load(std::memory_order_relaxed));
}

TClockOverride::TClockOverride(TDateTime time) : FHadTime(TClock::HasTestTime()), FPrevious(TClock::Now())
{
    TClock::SetTestTime(time);
}

TClockOverride::~TClockOverride()
{
    if (FHadTime)
        TClock::SetTestTime(FPrevious);
    else
        TClock::ClearTestTime();
}

void TClockOverride::Advance(double days)
{
    TClock::SetTestTime(TClock::Now() + days);
}

void TClockOverride::Set(TDateTime time)
{
    TClock::SetTestTime(time);
}
