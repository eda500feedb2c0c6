/*
 * Reads the clear header of a database document into a TCurFile. ReadFileHeader finds the file's
 * type, and OpenDocumentStream hands over either a plain file or a container's member streamed
 * piece by piece. ReadHeader scans the header into a tree, and ReadHeaderValues copies its values,
 * checking both keying types before any field is assigned.
 */
#include "formats/CurFile.h"

#include "crypto/LWException.h"
#include "formats/Container.h"
#include "model/DocumentHeader.h"
#include "model/DocumentTree.h"
#include "model/KeyingValues.h"
#include <QFile>

void ReadHeaderValues(const TDocumentPart& header, TCurFile& file)
{
    // A missing element reads as 0.
    const qint32 authType = docraw::readInt(header.rawChild("authtype"), 0);
    const qint32 encType = docraw::readInt(header.rawChild("enctype"), 0);
    // Throws before any field changes, so an unknown type leaves `file` as it was.
    CheckKeyingTypes(authType, encType);
    file.AuthType = TAuthenticationType(authType);
    file.EncType = TEncryptionType(encType);
    // Key making refuses an unknown derivation and too many iterations by itself: the header stays readable.
    file.KDFType = TKDFType(docraw::readInt(header.rawChild("kdftype"), 0));
    file.KDFSalt = header.childString("fingerprint");
    // A header without an iteration count gets 4096.
    file.KDFIterations = docraw::readInt(header.rawChild("kdfiterations"), 4096);
    file.Offline = docraw::readBool(header.rawChild("offline"), false);
    file.Comments = header.childString("comments");
    file.Hint = header.childString("hint");
    file.LWServer = header.childString("lwserver");
    file.ServerPort = docraw::readInt(header.rawChild("serverport"), 0);
    file.ServerTime = docraw::readDate(header.rawChild("servertime"), 0);
    file.ServerUser = header.childString("serveruser");
}

void ReadHeader(QIODevice& stream, TCurFile& file)
{
    TDocumentTree header;
    if (!ScanDocumentHeader(stream, header))
        throw EInvalidFileFormat(LwTr("Invalid file format."));
    ReadHeaderValues(TDocumentPart(header, header.Root()), file);
}

std::unique_ptr<QIODevice> OpenDocumentStream(const TCurFile& file)
{
    if (file.FileType == ftLWKE) {
        std::unique_ptr<QIODevice> document = TContainer::openMember(file.LocalFileName, TContainer::DatabaseMember);
        // A container without the database member counts as an invalid file, not as an empty one.
        if (!document)
            throw EInvalidFileFormat(LwTr("Invalid file format."));
        return document;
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
