// The portable document reader on outside input, two ways: the input bytes as a whole document as a file holds it
// (clear, or claiming to be encrypted with whatever sections it carries), and the input as the plaintext of the
// encrypted PASSWORDS section, protected under a fixed key first, so that the decrypting and group-reading path sees
// arbitrary content. What was read is written again and read back, which exercises the writer on odd values.
#include "crypto/LWException.h"
#include "formats/PortableReader.h"
#include "formats/PortableSections.h"
#include "formats/PortableWriter.h"
#include "model/PassFile.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

namespace {

const TKey256& fuzzKey()
{
    static const TKey256 key = [] {
        TKey256 k;
        for (size_t i = 0; i < k.size(); ++i)
            k.data()[i] = quint8(i * 11 + 5);
        return k;
    }();
    return key;
}

void readDocument(QByteArrayView document, bool withDatabase)
{
    TPassFile database;
    try {
        ReadPortableBytes(withDatabase ? &database : nullptr, database.Passwords, document, fuzzKey());
    } catch (const ELWException&) {
    }
    if (!withDatabase || database.Passwords.Count() == 0)
        return;
    const QByteArray again = BuildPortableBytes(database, database.Passwords, QStringLiteral("f"), fuzzKey(), true);
    TPassFile copy;
    ReadPortableBytes(&copy, copy.Passwords, again, fuzzKey());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_portable_reader";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (size > (1 << 20))
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    readDocument(bytes, size % 2 == 0);
    const QByteArray section = ProtectPortableSection(QString::fromUtf8(bytes), fuzzKey()).toLatin1();
    readDocument("<PASSWORDFILE><HEADER><ENCRYPTED>True</ENCRYPTED></HEADER><PASSWORDS>" + section +
                     "</PASSWORDS><FAVORITES>" + section + "</FAVORITES></PASSWORDFILE>",
                 true);
    return 0;
}
