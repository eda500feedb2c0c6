#pragma once

#include <QtGlobal>

// Where the generator's random bytes come from. The program uses TSecureRandom; tests script the bytes to pin the
// algorithm's exact behaviour.
class TRandomSource
{
public:
    virtual ~TRandomSource() = default;

    // One uniformly distributed byte.
    virtual quint8 NextByte() = 0;
};
