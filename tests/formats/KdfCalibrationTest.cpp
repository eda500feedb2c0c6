#include "formats/KdfCalibration.h"

#include <QList>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A machine that derives at a fixed rate, recording the trial counts it was asked for.
struct FakeMachine
{
    double secondsPerIteration;
    QList<qint32> trials;

    TDerivationTimer timer()
    {
        return [this](qint32 iterations) {
            trials.append(iterations);
            return secondsPerIteration * iterations;
        };
    }
};

} // namespace

TEST(KdfCalibration, ScalesTheFirstWellMeasuredTrialToTheTarget)
{
    const struct
    {
        double secondsPerIteration;
        double target;
        qint32 expected;
    } cases[] = {
        // 10 million iterations a second: the trial of 1,048,576 lasts 0.105 s, half a second is 5,000,000.
        {1e-7, 0.5, 5000000},
        {1e-7, 1.0, 10000000},
        // 3.3 million a second: rounded to thousands.
        {3e-7, 0.5, 1667000},
        // A slow machine still gets the minimum.
        {1e-6, 0.5, MinimumPBKDF2Iterations},
        {1e-5, 0.5, MinimumPBKDF2Iterations},
        // A machine so fast that the count would not fit a header gets the largest count a header holds.
        {1e-13, 0.5, std::numeric_limits<qint32>::max()},
    };
    for (const auto& c : cases) {
        FakeMachine machine{c.secondsPerIteration, {}};
        EXPECT_EQ(CalibratePBKDF2Iterations(machine.timer(), c.target), c.expected) << c.secondsPerIteration;
        // Trials grow fourfold from a short first one and stop at the first that lasts a tenth of the target.
        ASSERT_FALSE(machine.trials.isEmpty());
        EXPECT_EQ(machine.trials.first(), 16384);
        for (qsizetype i = 1; i < machine.trials.size(); ++i) {
            EXPECT_EQ(machine.trials[i], machine.trials[i - 1] * 4);
            EXPECT_LT(machine.trials[i - 1] * c.secondsPerIteration, c.target / 10);
        }
    }
}

TEST(KdfCalibration, AClockThatMeasuresNothingGivesTheMinimum)
{
    for (double reading : {0.0, -1.0, std::nan("")}) {
        int calls = 0;
        const qint32 count = CalibratePBKDF2Iterations(
            [&](qint32) {
                ++calls;
                return reading;
            },
            0.5);
        EXPECT_EQ(count, MinimumPBKDF2Iterations) << reading;
        // The trials end before the count would overflow.
        EXPECT_LE(calls, 16);
    }
}

// One measurement on this machine: the count is a usable one whatever the machine's speed.
TEST(KdfCalibration, MeasuresThisMachine)
{
    const qint32 count = CalibratePBKDF2Iterations();
    EXPECT_GE(count, MinimumPBKDF2Iterations);
    EXPECT_EQ(count % 1000, 0);
    EXPECT_GT(TimePBKDF2Derivation(1000), 0.0);
}
