#pragma once

#include "generator/RandomSource.h"
#include "generator/SecureRandom.h"

#include <QByteArray>
#include <stdexcept>

namespace generatortest {

// Hands out exactly the given bytes; asking for one more is a test failure (raised, so a generator that keeps
// drawing cannot loop forever).
class TScriptedRandom : public TRandomSource
{
public:
    explicit TScriptedRandom(QByteArray bytes) : FBytes(std::move(bytes)) {}

    quint8 NextByte() override
    {
        if (FPos >= FBytes.size())
            throw std::out_of_range("scripted random bytes exhausted");
        return static_cast<quint8>(FBytes[FPos++]);
    }

    qsizetype Consumed() const { return FPos; }
    qsizetype Remaining() const { return FBytes.size() - FPos; }

private:
    QByteArray FBytes;
    qsizetype FPos = 0;
};

// The secure source, counting the bytes drawn.
class TCountingRandom : public TRandomSource
{
public:
    quint8 NextByte() override
    {
        ++FCount;
        return FInner.NextByte();
    }
    qint64 Count() const { return FCount; }

private:
    TSecureRandom FInner;
    qint64 FCount = 0;
};

} // namespace generatortest
