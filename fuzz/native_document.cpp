// The database document reader on outside input, two ways: the input as a whole document (plain, or encrypted
// with whatever data section it carries), and the input as the plaintext of an encrypted data section, which is
// compressed or not and encrypted under a fixed key first, so that the decrypting, decompressing and fragment-reading
// path sees arbitrary content.
#include "crypto/CipherStreams.h"
#include "crypto/LWException.h"
#include "model/Compression.h"
#include "model/PassFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

namespace {

const TKey256& fuzzKey()
{
    static const TKey256 key = [] {
        TKey256 k;
        for (size_t i = 0; i < k.size(); ++i)
            k.data()[i] = quint8(i * 7 + 3);
        return k;
    }();
    return key;
}

void readDocument(const QByteArray& bytes)
{
    TPassFile file;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        file.LoadFromStream(buffer, fuzzKey());
    } catch (const ELWException&) {
    }
}

// A document whose encrypted data section holds `plain`.
QByteArray encryptedDocument(const QByteArray& plain, bool cbc, bool compressed)
{
    QByteArray packed = compressed ? compression::zlibCompress(plain, 1) : plain;
    QBuffer source(&packed);
    source.open(QIODevice::ReadOnly);
    QByteArray cipher;
    QBuffer target(&cipher);
    target.open(QIODevice::WriteOnly);
    if (cbc)
        CipherStreamCBC(source, target, fuzzKey().data(), 32, true);
    else
        CipherStreamECB(source, target, fuzzKey().data(), 32, true);
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><passwordfile><header><encrypted>1</encrypted>"
                      "<compressed>") +
           (compressed ? "1" : "0") + "</compressed><enctype>" + (cbc ? "1" : "0") + "</enctype></header><data>" +
           cipher.toBase64() + "</data></passwordfile>";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_native_document";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (size > (1 << 20))
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    readDocument(input);
    if (size >= 1) {
        const int mode = data[0];
        readDocument(encryptedDocument(input.mid(1), (mode & 1) != 0, (mode & 2) != 0));
    }
    return 0;
}
