// Feeds arbitrary bytes to the XML reader through both entry points (a stream of UTF-8 bytes and a text), renders
// what it read, reads the rendering again and renders that once more; wipes at the end. A stream that hands out
// its bytes in small pieces must give the same source text as decoding all bytes at once.

#include "model/XmlParser.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A pipe-like device: no size, at most piece bytes per read.
class PieceDevice : public QIODevice
{
public:
    PieceDevice(const QByteArray& data, qint64 piece) : FData(data), FPiece(piece) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = std::min({maxSize, FPiece, qint64(FData.size()) - FAt});
        std::copy_n(FData.constData() + FAt, n, data);
        FAt += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray& FData;
    qint64 FPiece;
    qint64 FAt = 0;
};

QByteArray savedSource(const TXmlParser& parser)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    parser.SaveToStream(out);
    return out.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    TXmlParser fromStream;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // The first byte, when there is one, also picks a size limit to exercise the partial read.
        const qint64 limit = size > 0 ? qint64(data[0] % 4 == 0 ? size / 2 : 0) : 0;
        fromStream.LoadFromStream(buffer, limit);
    }
    const QString rendered = fromStream.GetText();

    // The same bytes as text, in case the decoder and the stream path disagree.
    TXmlParser fromText;
    fromText.LoadText(QString::fromUtf8(bytes));
    fromText.GetText();

    TXmlParser fromPieces;
    {
        PieceDevice device(bytes, size > 1 ? 1 + data[1] % 7 : 1);
        fromPieces.LoadFromStream(device);
    }
    if (savedSource(fromPieces) != QString::fromUtf8(bytes).toUtf8())
        std::abort();

    TXmlParser again;
    again.LoadText(rendered);
    again.GetText();
    // Reuse a parser that already holds a document.
    again.LoadText(fromText.GetText());
    again.Root()->Find(u"a");
    again.Root()->GetAttribute(u"x");
    again.SecureClear();
    fromStream.SecureClear();
    fromPieces.SecureClear();
    return 0;
}
