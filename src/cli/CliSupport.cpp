/*
 * Implements the buffered standard output and the error line declared in CliSupport.h. TOutput
 * collects UTF-8 bytes and writes them to stdout only on flush. flushAndWipe also overwrites the
 * written bytes. Out hands out the single instance, and PrintError bypasses the buffer to write to
 * stderr at once.
 */
#include "cli/CliSupport.h"

#include "cli/Printable.h"
#include "crypto/Wiping.h"
#include <cstdio>

void TOutput::flush()
{
    if (FBuffer.isEmpty())
        return;
    std::fwrite(FBuffer.constData(), 1, std::size_t(FBuffer.size()), stdout);
    std::fflush(stdout);
    FBuffer.resize(0);
}

void TOutput::flushAndWipe()
{
    if (FBuffer.isEmpty())
        return;
    std::fwrite(FBuffer.constData(), 1, std::size_t(FBuffer.size()), stdout);
    std::fflush(stdout);
    // The bytes are overwritten before the resize, so a generated password does not linger in the
    // buffer's memory after it has been written.
    WipeMemory(FBuffer.data(), std::size_t(FBuffer.size()));
    FBuffer.resize(0);
}

TOutput& Out()
{
    // A function-local static is built on the first call, and its destructor flushes whatever is
    // left when the process exits.
    static TOutput output;
    return output;
}

void PrintError(const QString& message)
{
    // Messages quote names from the database and from the command line.
    const QByteArray text = Printable(message).toUtf8();
    std::fprintf(stderr, "lockwell-cli: %s\n", text.constData());
    std::fflush(stderr);
}
