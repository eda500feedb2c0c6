// Unprotects arbitrary input: it must fail with a cipher or Base64 error, or give a text that protects and
// unprotects back to itself. The first byte chooses whether the rest is taken as the protected text itself or as
// raw cipher bytes (Base64-encoded first, so that the decryption and the text check are reached).
#include "crypto/Base64.h"
#include "crypto/LWException.h"
#include "crypto/ValueProtection.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QString input = QString::fromLatin1(data[0] & 1 ? Base64Encode(rest) : rest);
    QString text;
    try {
        text = UnprotectValue(input);
    } catch (const ECipherException&) {
        return 0;
    } catch (const EBase64Exception&) {
        return 0;
    }
    if (UnprotectValue(ProtectValue(text)) != text)
        std::abort();
    return 0;
}
