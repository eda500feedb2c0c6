#include "formats/CurFile.h"

#include "crypto/LWException.h"
#include "formats/Container.h"
#include "model/DocumentNumbers.h"
#include "model/XmlParser.h"
#include <QBuffer>
#include <QFile>

namespace {

// Element values of the header; missing elements give the default.
struct HeaderReader
{
    const TXmlNode& header;

    QString text(const char* name) const { return header.GetChildValue(QString::fromLatin1(name)); }
    qint32 integer(const char* name, qint32 fallback) const { return docnum::readInt(text(name), fallback); }
    bool boolean(const char* name) const { return docnum::readBool(text(name), false); }
    double date(const char* name) const { return docnum::readDate(text(name), 0); }
};

template <typename Enum> Enum enumValue(qint32 ordinal, Enum fallback, qint32 count)
{
    return ordinal >= 0 && ordinal < count ? Enum(ordinal) : fallback;
}

} // namespace

void ReadHeader(QIODevice& stream, TCurFile& file)
{
    // The header must lie within the first 8192 bytes; the tolerant parser closes what the cut leaves open.
    TXmlParser parser;
    parser.LoadFromStream(stream, HeaderProbeSize);
    const TXmlNode* root = parser.Root();
    const TXmlNode* header = root && root->HasChildNodes() ? root->GetChildNode(u"header") : nullptr;
    if (!header)
        throw EInvalidFileFormat(LwTr("Invalid file format."));

    const HeaderReader values{*header};
    // Unknown ordinals are kept out of the enumerations; key making refuses an unknown derivation by itself.
    file.AuthType = enumValue(values.integer("authtype", 0), atPasswordOnly, 4);
    file.EncType = enumValue(values.integer("enctype", 0), etAES_ECB, 2);
    file.KDFType = TKDFType(values.integer("kdftype", 0));
    file.KDFSalt = values.text("fingerprint");
    file.KDFIterations = values.integer("kdfiterations", 4096);
    file.Offline = values.boolean("offline");
    file.Comments = values.text("comments");
    file.Hint = values.text("hint");
    file.LWServer = values.text("lwserver");
    file.ServerPort = values.integer("serverport", 0);
    file.ServerTime = values.date("servertime");
    file.ServerUser = values.text("serveruser");
}

std::unique_ptr<QIODevice> OpenDocumentStream(const TCurFile& file)
{
    if (file.FileType == ftLWKE) {
        std::optional<QByteArray> document = TContainer::readMember(file.LocalFileName, TContainer::DatabaseMember);
        if (!document)
            throw EInvalidFileFormat(LwTr("Invalid file format."));
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(*document);
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }
    auto stream = std::make_unique<QFile>(file.LocalFileName);
    if (!stream->open(QIODevice::ReadOnly))
        throw ELWException(LwTr("Cannot open file \"%1\". Error: %2").arg(file.LocalFileName, stream->errorString()));
    return stream;
}

void ReadFileHeader(TCurFile& file)
{
    file.FileType = FileTypeOfFile(file.LocalFileName);
    if (file.FileType == ftLWKD || file.FileType == ftLWKE)
        ReadHeader(*OpenDocumentStream(file), file);
}
