/*
 * Reads a document in growing chunks through TDocumentScanner and lets THeaderCollector pass only
 * the root's first "header" element on to the tree. Reading stops when that element has closed,
 * when the scanner has stopped or when the stream ends. Finish then closes whatever is still open,
 * so a cut-off header is ended as far as it goes.
 */
#include "model/DocumentHeader.h"

#include "crypto/LWException.h"
#include "model/DocumentTree.h"
#include <QIODevice>

namespace {

// First read: the size the header of most documents fits in; the reads after it grow, so that a long header costs
// few reads.
constexpr qint64 FirstRead = 8192;
constexpr qint64 LaterRead = 256 * 1024;

// Passes the root's first "header" element to the tree and notes when it has ended.
class THeaderCollector : public TDocumentScanner::IHandler
{
public:
    explicit THeaderCollector(TDocumentTree& header) : T(header) {}

    void StartElement(QByteArrayView name, const std::vector<TDocumentScanner::TAttribute>& attributes) override
    {
        // FDepth counts open elements, so the root is 1 and its children are 2.
        ++FDepth;
        if (FCollecting)
            T.StartElement(name, attributes);
        else if (FDepth == 2 && !FFound && scantext::sameName(name, "header")) {
            FFound = FCollecting = true;
            T.StartElement(name, attributes);
        }
    }
    void EndElement() override
    {
        --FDepth;
        if (FCollecting) {
            T.EndElement();
            // Collecting lasts as long as the tree reports itself open after an end tag, so the
            // header's own end tag ends it.
            FCollecting = T.IsOpen();
        }
    }
    void Text(QByteArrayView piece, bool first, bool last) override
    {
        if (FCollecting)
            T.Text(piece, first, last);
    }

    bool Found() const { return FFound; }
    bool Done() const { return FFound && !FCollecting; }

private:
    TDocumentTree& T;
    int FDepth = 0;
    bool FFound = false;
    bool FCollecting = false;
};

} // namespace

void HeaderOutOfReach()
{
    throw ELimitExceeded(LwTr("The header of the database does not end within %1 MiB.").arg(MaxHeaderScan >> 20));
}

bool ScanDocumentHeader(QIODevice& stream, TDocumentTree& header)
{
    header.Clear();
    THeaderCollector collector(header);
    TDocumentScanner scanner(collector);
    QByteArray chunk(FirstRead, Qt::Uninitialized);
    qint64 total = 0;
    while (!collector.Done() && !scanner.Stopped()) {
        // Checked before each read, so the total may pass MaxHeaderScan by up to one read before
        // the header is given up.
        if (total >= MaxHeaderScan)
            HeaderOutOfReach();
        const qint64 got = stream.read(chunk.data(), chunk.size());
        if (got < 0)
            throw ELWException(stream.errorString());
        if (got == 0)
            break;
        total += got;
        scanner.Feed(chunk.constData(), qsizetype(got));
        if (chunk.size() < LaterRead)
            chunk.resize(LaterRead);
    }
    scanner.Finish();
    return collector.Found();
}
