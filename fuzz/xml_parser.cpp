// Feeds arbitrary bytes to the XML reader through both entry points (a stream of UTF-8 bytes and a text), renders
// what it read, reads the rendering again and renders that once more; wipes at the end.

#include "model/XmlParser.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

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

    TXmlParser again;
    again.LoadText(rendered);
    again.GetText();
    // Reuse a parser that already holds a document.
    again.LoadText(fromText.GetText());
    again.Root()->Find(u"a");
    again.Root()->GetAttribute(u"x");
    again.SecureClear();
    fromStream.SecureClear();
    return 0;
}
