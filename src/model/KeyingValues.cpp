/*
 * Checks the header values that decide how a database is keyed before they are used; each check
 * throws EUnsupportedFile naming the refused number, so an unknown type or an excessive iteration
 * count stops the reading.
 */
#include "model/KeyingValues.h"

#include "crypto/LWException.h"

namespace {

constexpr qint32 AuthTypeCount = 4; // atPasswordOnly .. atIntegrated
constexpr qint32 EncTypeCount = 2;  // etAES_ECB, etAES_CBC

} // namespace

void CheckKeyingTypes(qint32 authType, qint32 encType)
{
    // Both bounds are checked: with AuthTypeCount 4, an authType of 4 or -1 throws.
    if (authType < 0 || authType >= AuthTypeCount)
        throw EUnsupportedFile(LwTr("The database uses an unknown authentication type (%1).").arg(authType));
    if (encType < 0 || encType >= EncTypeCount)
        throw EUnsupportedFile(LwTr("The database uses an unknown encryption type (%1).").arg(encType));
}

void CheckKDFIterations(qint32 iterations)
{
    // Only the upper bound is checked, and a count equal to MaxKDFIterations passes.
    if (iterations > MaxKDFIterations)
        throw EUnsupportedFile(LwTr("The database asks for %1 key derivation iterations; at most %2 are allowed.")
                                   .arg(iterations)
                                   .arg(MaxKDFIterations));
}
