// Decodes arbitrary text as Base64: it must either fail with the Base64 error or give bytes that encode and
// decode back to themselves.
#include "crypto/Base64.h"
#include "crypto/LWException.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray bytes;
    try {
        bytes = Base64Decode(text);
    } catch (const EBase64Exception&) {
        return 0;
    }
    if (bytes.size() > (text.size() + 3) / 4 * 3)
        std::abort();
    const QByteArray encoded = Base64Encode(bytes);
    if (encoded.size() % 4 != 0 || Base64Decode(encoded) != bytes)
        std::abort();
    return 0;
}
