#include "formats/KdfCalibration.h"

#include "crypto/Pbkdf2.h"
#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

namespace {

// The first trial is short so that a slow machine does not wait; each further trial is four times longer.
constexpr qint32 FirstTrial = 16384;
constexpr qint32 TrialGrowth = 4;
// A trial shorter than this share of the target is dominated by clock resolution and scheduling noise.
constexpr double MeasurableShare = 0.1;
// Counts are rounded to thousands: the last digits carry no meaning.
constexpr double Rounding = 1000;
constexpr qint32 MaximumIterations = std::numeric_limits<qint32>::max();

} // namespace

namespace {

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

double TimePBKDF2Derivation(qint32 iterations)
{
    static const QByteArray password("calibration password");
    static const QByteArray salt(36, 'F');
    // The processor time of this thread, not the time on the wall: other programs busy at the moment of the
    // measurement would otherwise leave the database with a lower count for good.
    const double start = threadSeconds();
    const SecureBytes key = PBKDF2Raw(32, password, salt, iterations);
    return threadSeconds() - start;
}

qint32 CalibratePBKDF2Iterations(const TDerivationTimer& timer, double targetSeconds)
{
    qint32 trial = FirstTrial;
    double seconds = timer(trial);
    while (!(seconds >= targetSeconds * MeasurableShare) && trial <= MaximumIterations / TrialGrowth) {
        trial *= TrialGrowth;
        seconds = timer(trial);
    }
    if (!(seconds > 0) || !std::isfinite(seconds))
        return MinimumPBKDF2Iterations;
    const double scaled = std::round(double(trial) * targetSeconds / seconds / Rounding) * Rounding;
    if (!(scaled < double(MaximumIterations)))
        return MaximumIterations;
    return std::max(MinimumPBKDF2Iterations, qint32(scaled));
}
