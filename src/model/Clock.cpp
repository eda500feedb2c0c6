#include "model/Clock.h"

#include <QDateTime>
#include <atomic>
#include <cmath>
#include <limits>

namespace {
constexpr double MsPerDay = 86400000.0;
// NaN means "no test time": the system clock is read.
std::atomic<double> testTime{std::numeric_limits<double>::quiet_NaN()};
} // namespace

TDateTime TClock::Now()
{
    const double fixed = testTime.load(std::memory_order_relaxed);
    if (!std::isnan(fixed))
        return fixed;
    // The local offset only changes at whole minutes, so it is looked up (a time-zone database query) once per
    // minute and thread; entries take their creation time from here, thousands at a time while a tree is built.
    const qint64 utcMs = QDateTime::currentMSecsSinceEpoch();
    const qint64 minute = utcMs / 60000;
    thread_local qint64 cachedMinute = std::numeric_limits<qint64>::min();
    thread_local qint64 offsetMs = 0;
    if (minute != cachedMinute) {
        offsetMs = qint64(QDateTime::fromMSecsSinceEpoch(utcMs).offsetFromUtc()) * 1000;
        cachedMinute = minute;
    }
    return static_cast<double>(utcMs + offsetMs) / MsPerDay + UnixEpochDay;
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
