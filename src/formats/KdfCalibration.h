#pragma once

#include <QtGlobal>
#include <functional>

// PBKDF2-HMAC-SHA1 iteration counts for new databases. A count is chosen on the machine that makes the database, so
// that guessing passwords costs an attacker as much as the machine can reasonably afford at each login.

// The fewest iterations a new database gets, however slow the machine: the usual recommendation for
// PBKDF2-HMAC-SHA1.
inline constexpr qint32 MinimumPBKDF2Iterations = 1300000;
// How long deriving a new database's key should take on the machine that makes it.
inline constexpr double PBKDF2TargetSeconds = 0.5;

// Gives the PBKDF2 iteration count of a key made with advanced encryption.
using TIterationSource = std::function<qint32()>;

// Seconds that one derivation of a database key with `iterations` iterations takes.
using TDerivationTimer = std::function<double(qint32 iterations)>;

// Derives one 32-byte key with a fingerprint-long salt, as a login does, and returns the processor seconds it took.
double TimePBKDF2Derivation(qint32 iterations);

// The iteration count whose derivation takes about `targetSeconds` by `timer`: trial derivations grow until one
// lasts long enough to be measured well, and the count is scaled from it. Never below MinimumPBKDF2Iterations,
// never above what a header holds; a timer that measures nothing gives the minimum.
qint32 CalibratePBKDF2Iterations(const TDerivationTimer& timer = TimePBKDF2Derivation,
                                 double targetSeconds = PBKDF2TargetSeconds);

// The count calibrated on this machine with the default target.
inline qint32 CalibratedIterations()
{
    return CalibratePBKDF2Iterations();
}
