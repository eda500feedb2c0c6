// Decrypts arbitrary bytes in both framings: a clean "Invalid file format." or output no longer than the input,
// never a read or write outside a buffer. Whatever decrypts also encrypts and decrypts back to itself.
#include "crypto/CipherStreams.h"
#include "crypto/LWException.h"
#include <cstdlib>

namespace {

QByteArray run(bool chained, const QByteArray& input, const quint8* key, int keyLength, bool encrypt)
{
    return chained ? CipherBytesCBC(input, key, keyLength, encrypt) : CipherBytesECB(input, key, keyLength, encrypt);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const quint8 key[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                   17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    if (size == 0)
        return 0;
    const int keyLength = 16 + 8 * (data[0] % 3);
    const QByteArray input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    for (bool chained : {false, true}) {
        QByteArray plain;
        try {
            plain = run(chained, input, key, keyLength, false);
        } catch (const ECipherException&) {
            continue;
        }
        if (plain.size() > input.size())
            std::abort();
        if (run(chained, run(chained, plain, key, keyLength, true), key, keyLength, false) != plain)
            std::abort();
    }
    return 0;
}
