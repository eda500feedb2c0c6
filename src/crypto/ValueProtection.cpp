#include "crypto/ValueProtection.h"

#include "crypto/Base64.h"

#include "crypto/BuiltInKeys.h"
#include "crypto/LWException.h"
#include "crypto/SecureBytes.h"
#include "crypto/Wiping.h"

#include <cstring>
#include <openssl/evp.h>

// Protected values are short (a user name, a URL, a note) and a search unprotects hundreds of thousands of them, so
// this works on memory directly: no stream objects, one buffer on the stack for the common sizes, and the cipher
// context of the built-in key set up once per thread. The byte format is that of CipherStreamECB with Base64 on top,
// and every failure raises what the stream routines raise for the same input.

namespace {

constexpr int kBlock = 16;
// Values up to this many cipher bytes stay on the stack.
constexpr qsizetype kStackBytes = 512;

[[noreturn]] void throwInvalidFormat()
{
    throw ECipherException(LwTr("Invalid file format."));
}

[[noreturn]] void throwCipherFailed()
{
    throw ECipherException(LwTr("The AES cipher failed."));
}

// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF, no cut-off sequences.
// A wrong key decrypts to random bytes, which almost never pass this.
bool isValidUtf8(const quint8* p, qsizetype size)
{
    const quint8* const end = p + size;
    while (p < end) {
        const quint8 c = *p++;
        if (c < 0x80)
            continue;
        int follow;
        quint8 low = 0x80, high = 0xBF; // allowed range of the first continuation byte
        if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (end - p < follow || *p < low || *p > high)
            return false;
        for (int i = 1; i < follow; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += follow;
    }
    return true;
}

// A working buffer that lives on the stack when the value is short and is wiped on every exit path.
class ScratchBuffer
{
public:
    explicit ScratchBuffer(qsizetype size) : FSize(size)
    {
        if (size > kStackBytes) {
            FHeap = SecureBytes(size);
            FData = FHeap.data();
        } else {
            FData = FStack;
        }
    }
    ScratchBuffer(const ScratchBuffer&) = delete;
    ScratchBuffer& operator=(const ScratchBuffer&) = delete;
    ~ScratchBuffer()
    {
        if (FData == FStack)
            WipeMemory(FStack, std::size_t(FSize));
    }
    quint8* data() { return FData; }

private:
    quint8 FStack[kStackBytes];
    SecureBytes FHeap; // wipes itself
    quint8* FData;
    qsizetype FSize;
};

// One AES-128 context in one direction. The block-by-block framing keeps no state between blocks, so a context
// set up once serves any number of values.
class AesContext
{
public:
    AesContext(const TKey128& key, bool encrypt) : FCtx(EVP_CIPHER_CTX_new())
    {
        static EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
        if (FCtx == nullptr || cipher == nullptr ||
            EVP_CipherInit_ex2(FCtx, cipher, key.data(), nullptr, encrypt ? 1 : 0, nullptr) != 1 ||
            EVP_CIPHER_CTX_set_padding(FCtx, 0) != 1) {
            EVP_CIPHER_CTX_free(FCtx);
            throwCipherFailed();
        }
    }
    AesContext(const AesContext&) = delete;
    AesContext& operator=(const AesContext&) = delete;
    ~AesContext() { EVP_CIPHER_CTX_free(FCtx); } // also cleanses the key schedule

    // Enciphers a whole number of blocks in place.
    void process(quint8* data, qsizetype length)
    {
        int out = 0;
        if (EVP_CipherUpdate(FCtx, data, &out, data, int(length)) != 1 || out != length)
            throwCipherFailed();
    }

private:
    EVP_CIPHER_CTX* FCtx;
};

// Runs `work` with a context for `key`. The built-in key's contexts are kept per thread, since nearly every value
// is protected under it; a context for any other key (an entry's second password) is made for the call and
// cleansed afterwards, so that no such key schedule outlives its use.
template <class Work> void withContext(const TKey128* key, bool encrypt, Work&& work)
{
    if (key == nullptr || key == &ProtectionKey() || *key == ProtectionKey()) {
        thread_local AesContext decryptor(ProtectionKey(), false);
        thread_local AesContext encryptor(ProtectionKey(), true);
        work(encrypt ? encryptor : decryptor);
        return;
    }
    AesContext own(*key, encrypt);
    work(own);
}

} // namespace

QByteArray ProtectValue(const QString& text, const TKey128* key)
{
    if (text.isEmpty())
        return {};
    QByteArray plain = text.toUtf8();
    ScopedWipe wipePlain(plain);
    const qsizetype rest = plain.size() % kBlock;
    const qsizetype length = plain.size() - rest + kBlock; // always a final block carrying the count
    ScratchBuffer buffer(length);
    quint8* data = buffer.data();
    std::memcpy(data, plain.constData(), std::size_t(plain.size()));
    std::memset(data + plain.size(), 0, std::size_t(length - plain.size()));
    data[length - 1] = quint8(rest);
    withContext(key, true, [&](AesContext& aes) { aes.process(data, length); });
    QByteArray encoded((length + 2) / 3 * 4, Qt::Uninitialized);
    Base64EncodeText(data, length, encoded.data());
    return encoded;
}

QString UnprotectValue(QByteArrayView protectedText, const TKey128* key)
{
    if (protectedText.isEmpty())
        return {};
    ScratchBuffer buffer((protectedText.size() + 3) / 4 * 3);
    quint8* data = buffer.data();
    const qsizetype decoded = Base64DecodeText(protectedText.data(), protectedText.size(), data);
    // Bytes after the last whole block are ignored; without a whole block there is no final block to read.
    const qsizetype length = decoded / kBlock * kBlock;
    if (length == 0)
        throwInvalidFormat();
    withContext(key, false, [&](AesContext& aes) { aes.process(data, length); });
    // The count byte of a wrong key's garbage may be anything; only 0..15 stays inside the block.
    const quint8 count = data[length - 1];
    if (count >= kBlock)
        throwInvalidFormat();
    const qsizetype plainLength = length - kBlock + count;
    if (!isValidUtf8(data, plainLength))
        throwInvalidFormat();
    return QString::fromUtf8(reinterpret_cast<const char*>(data), plainLength);
}

QString UnprotectValue(const QString& protectedText, const TKey128* key)
{
    // UTF-8 keeps every non-ASCII character outside the Base64 alphabet, so such text is refused as before.
    return UnprotectValue(QByteArrayView(protectedText.toUtf8()), key);
}
