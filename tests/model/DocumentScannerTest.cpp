// The streaming scanner and its part trees must read any text exactly as the tree parser does, whatever the pieces
// the text arrives in.
#include "model/DocumentScanner.h"
#include "model/DocumentTree.h"
#include "model/XmlParser.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

// One line per element: name, attributes and text as values, children indented.
class TDump : public TDocumentScanner::IHandler
{
public:
    // The accumulated dump, in the format dumpXml writes, so the scanner's and the parser's
    // results compare as plain strings.
    QString out;

    // Writes the indented name and each attribute as name=value. The line is ended by a later Text
    // call, which writes the bracketed text and the newline.
    void StartElement(QByteArrayView name, const std::vector<TDocumentScanner::TAttribute>& attributes) override
    {
        out += QString(FDepth * 2, u' ') + QString::fromUtf8(name);
        for (const auto& a : attributes)
            out += u' ' + documentValue(a.name) + u'=' + documentValue(a.value);
        ++FDepth;
    }
    void Text(QByteArrayView piece, bool, bool) override
    {
        out += QStringLiteral(" [") + documentValue(piece) + QStringLiteral("]\n");
    }
    void EndElement() override { --FDepth; }

private:
    // Nesting depth, raised in StartElement and lowered in EndElement; it sets the indent of the
    // next element.
    int FDepth = 0;
};

// Writes the parser's node in the same layout, then each child one level deeper.
void dumpXml(const TXmlNode& node, int depth, QString& out)
{
    out += QString(depth * 2, u' ') + node.NodeName();
    for (const TXmlAttribute* a : node.Attributes())
        out += u' ' + a->Name() + u'=' + a->Value();
    out += QStringLiteral(" [") + node.Text() + QStringLiteral("]\n");
    for (const TXmlNode* child : node.ChildNodes())
        dumpXml(*child, depth + 1, out);
}

QString parserDump(const QByteArray& text)
{
    // Decoded as the document reader always decoded: a byte-order mark stays a character, so it is refused too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    TXmlParser parser;
    parser.LoadText(utf8.decode(text));
    QString out;
    dumpXml(*parser.Root(), 0, out);
    return out;
}

// Scans the text in pieces of random sizes into a part tree and dumps its first element.
QString scannerDump(const QByteArray& text, QRandomGenerator& rng)
{
    TDocumentTree tree;
    TDocumentScanner scanner(tree);
    for (qsizetype at = 0; at < text.size();) {
        // Pieces of 1 to 40 bytes drawn from the shared generator, so each call splits the same
        // text differently.
        const qsizetype n = std::min<qsizetype>(text.size() - at, 1 + rng.bounded(40));
        scanner.Feed(text.constData() + at, n);
        at += n;
    }
    scanner.Finish();
    // Without any element the tree parser's root stays an empty element.
    if (tree.Root() == TDocumentTree::NoNode)
        return QStringLiteral(" []\n");
    TDump dump;
    // Replays only the first element, matching the parser's single root.
    tree.Replay(tree.Root(), dump, false);
    return dump.out;
}

// Plain, escaped and attributed elements, a second top-level element, prologs, unterminated text
// and tags, a mismatched end tag, multi-byte UTF-8, malformed attributes, a byte-order mark, text
// without any element, and empty input.
const char* const Cases[] = {
    "<a>text</a>",
    "<a> spaced &amp; &lt;escaped&gt; &#65;&#x42; </a>",
    "<a x=\"1\" y = \" two \" z=\"a&quot;b\"><b/><c>c</c>tail</a>",
    "<a>first<b/>after self-closing<c>c</c>after end</a>",
    "<a><b><c>deep</c></b></a><second>ignored</second>",
    "<?xml version=\"1.0\"?><a><b>x</b></a>",
    "<a><?XML v=\"1\"?><b>after prolog</b></a>",
    "<a><b attr=\"has > inside\">q</b></a>",
    "<a x=\"unterminated><b>1</b></a>",
    "<a><b>text at the end",
    "<a><b>1</b><c",
    "<a></wrong><b>2</b>",
    "<A><B>Ünïcödé 🔑</B></A>",
    "<a &amp;x=\"1\" =\"2\" y=3 z=\"4\"/>",
    "\xEF\xBB\xBF<a>byte-order mark</a>",
    "no element",
    "",
};

TEST(DocumentScanner, ReadsLikeTheTreeParserInAnyPieces)
{
    QRandomGenerator rng(99);
    // Five rounds per text, each with its own random pieces.
    for (const char* text : Cases)
        for (int round = 0; round < 5; ++round)
            EXPECT_EQ(scannerDump(QByteArray(text), rng), parserDump(QByteArray(text))) << text;
}

TEST(DocumentScanner, ReadsMutatedDocumentsLikeTheTreeParser)
{
    const QByteArray base = "<?xml version=\"1.0\"?><root><header><x>1</x></header><data><passwords>"
                            "<group name=\"G &amp; H\" fingerprint=\"f\"><item><description> d </description>"
                            "<customfields><field name=\"n\" value=\"v\"/></customfields></item></group>"
                            "</passwords><favorites>a\nb</favorites></data></root>";
    const char alphabet[] = "<>/\"= &;?xa\n";
    QRandomGenerator rng(1234);
    for (int round = 0; round < 3000; ++round) {
        QByteArray text = base;
        // One to four edits, each deleting one to three bytes or inserting one character of
        // `alphabet`. sizeof alphabet - 1 leaves out the terminating NUL.
        for (int edits = 1 + rng.bounded(4); edits > 0; --edits) {
            const int at = rng.bounded(int(text.size()) + 1);
            if (rng.bounded(2) == 0 && at < text.size())
                text.remove(at, 1 + rng.bounded(3));
            else
                text.insert(at, alphabet[rng.bounded(int(sizeof alphabet) - 1)]);
        }
        // ASSERT stops at the first mismatch, so only the first failing text is printed.
        ASSERT_EQ(scannerDump(text, rng), parserDump(text)) << text.constData();
    }
}

TEST(DocumentScanner, LongTextArrivesInPiecesThatFormOneRun)
{
    struct TPieces : TDocumentScanner::IHandler
    {
        QByteArray run;
        int runs = 0;
        bool ended = false;
        void StartElement(QByteArrayView, const std::vector<TDocumentScanner::TAttribute>&) override {}
        void EndElement() override {}
        // `first` opens a new run and `last` marks its end. A second run, or a run without the
        // last flag, fails the checks below.
        void Text(QByteArrayView piece, bool first, bool last) override
        {
            if (first) {
                run.clear();
                ++runs;
            }
            run += piece.toByteArray();
            ended = last;
        }
    } pieces;
    TDocumentScanner scanner(pieces);
    const QByteArray body(1 << 20, 'B');
    const QByteArray text = "<data>" + body + "</data>";
    // A 1 MiB body fed in 4096-byte pieces, so the text spans hundreds of Feed calls.
    for (qsizetype at = 0; at < text.size(); at += 4096)
        scanner.Feed(text.constData() + at, std::min<qsizetype>(4096, text.size() - at));
    scanner.Finish();
    EXPECT_EQ(pieces.runs, 1);
    EXPECT_EQ(pieces.run, body);
    EXPECT_TRUE(pieces.ended);
}

} // namespace
