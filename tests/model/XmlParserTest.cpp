/*
 * Tests TXmlParser, a tolerant reader that builds a TXmlNode tree under Root, together with its
 * renderer GetText, stream and file input and output, and SecureClear. describe and normalised
 * turn a tree into text that can be compared, and parameterised tables pin down how each kind of
 * unusual markup is read. The expectations show that Root and Header survive loads that find no
 * element, and that SaveToStream writes the loaded source rather than the tree. Decoding UTF-8 in
 * chunks must equal decoding the whole input at once. Random and mutated inputs check that
 * reading, rendering, reading again and SecureClear all finish.
 */
#include "model/XmlParser.h"

#include "crypto/LWException.h"
#include "model/XmlText.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A missing fixture adds a failure but does not stop the test; the caller carries on with what
// readAll returns.
QByteArray readFixture(const QString& name)
{
    QFile file(testsupport::dataPath(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name.toStdString();
    return file.readAll();
}

// The tree in a compact notation: name[attr=value,...]{text}(children...). Values are shown as held.
QString describe(const TXmlNode* node)
{
    QString out = node->NodeName();
    if (node->Attributes().Count() > 0) {
        out += u'[';
        for (const TXmlAttribute* attribute : node->Attributes())
            out += attribute->Name() + u'=' + attribute->Value() + u',';
        // Drops the comma after the last attribute.
        out.chop(1);
        out += u']';
    }
    if (!node->Text().isEmpty())
        out += u'{' + node->Text() + u'}';
    if (node->HasChildNodes()) {
        out += u'(';
        for (const TXmlNode* child : node->ChildNodes())
            out += describe(child) + u' ';
        out.chop(1);
        out += u')';
    }
    return out;
}

// Loads the text into a fresh parser and returns its Root in describe notation.
QString parsed(const QString& text)
{
    TXmlParser parser;
    parser.LoadText(text);
    return describe(parser.Root());
}

// ---- Parsing: the tolerant reader, case by case ----

struct ParseCase
{
    const char* name;
    const char16_t* input;
    const char16_t* tree; // describe(Root) after loading
};

// Names each parameter by its case name in gtest output instead of a byte dump.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

class XmlParseTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(XmlParseTest, BuildsTree)
{
    EXPECT_EQ(parsed(QStringView(GetParam().input).toString()), QStringView(GetParam().tree).toString());
}

// Each row's name states the rule it pins down. Only a space ends an element name, so a tab stays
// part of it. Text after a self-closing child replaces the parent's text, and text after an end
// tag is dropped. A second top-level element ends the parse. A comment, processing instruction or
// CDATA section becomes an element named by everything up to the first space; because nothing
// closes it, a later sibling such as b nests inside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlParseTest,
    ::testing::Values(
        ParseCase{"nested", u"<a><b>1</b><c><d>2</d></c></a>", u"a(b{1} c(d{2}))"},
        ParseCase{"quotedValueWithSpacesAndEntities", u"<a x=\"one two &lt;3&gt;\" y=\"z\"/>", u"a[x=one two <3>,y=z]"},
        ParseCase{"quotedGreaterThanDoesNotEndTag", u"<a x=\"1>2\" y=\"3\">t</a>", u"a[x=1>2,y=3]{t}"},
        ParseCase{"attributeNameAndValueTrimmedAndUnescaped", u"<a  x  =\"  v  \" &lt;n&gt;=\"&amp;\"/>",
                  u"a[x=v,<n>=&]"},
        ParseCase{"textTrimmedOfLineBreaks", u"<a>\r\n  some text\t\r\n</a>", u"a{some text}"},
        ParseCase{"textUnescaped", u"<a>&quot;&apos;&lt;&gt;&amp;amp;</a>", u"a{\"'<>&amp;}"},
        ParseCase{"numericReferencesKept", u"<a>&#65;</a>", u"a{&#65;}"},
        ParseCase{"textAfterSelfClosingChildReplacesParentText", u"<a>first<b/>second</a>", u"a{second}(b)"},
        ParseCase{"selfClosingChildThenEndLeavesEmptyText", u"<a>text<b/></a>", u"a(b)"},
        ParseCase{"textAfterEndTagIgnored", u"<a><b>x</b>tail</a>", u"a(b{x})"},
        ParseCase{"mismatchedEndTagClosesOpenElement", u"<a><b>x</c><d/></a>", u"a(b{x} d)"},
        ParseCase{"endTagWithoutOpenElement", u"</x><a>t</a>", u"a{t}"},
        ParseCase{"secondTopLevelElementEndsParse", u"<a>1</a><b>2</b>", u"a{1}"},
        ParseCase{"secondTopLevelAfterSelfClosingRoot", u"<a/>text<b/>", u"a"},
        ParseCase{"unclosedElements", u"<a><b><c>deep", u"a(b(c))"},
        ParseCase{"textAtEndOfInputDropped", u"<a>x</a", u"a{x}"}, ParseCase{"unterminatedTag", u"<a><b x=\"1", u"a"},
        ParseCase{"elementNameUpToFirstSpace", u"<a\tb c=\"1\">", u"a\tb[c=1]"},
        ParseCase{"singleQuotesNotRecognised", u"<a x='1' y=\"2\"/>", u"a[x=2]"},
        ParseCase{"attributeWithoutEqualsIgnored", u"<a flag other/>", u"a"},
        ParseCase{"attributeWithoutClosingQuote", u"<a x=\"1\" y=\"\">", u"a[x=1,y=]"},
        ParseCase{"emptyDocumentElement", u"<>", u""},
        ParseCase{"caseOfNamesKept", u"<PassWordFile><Item/></PassWordFile>", u"PassWordFile(Item)"},
        ParseCase{"commentBecomesElement", u"<a><!-- c --><b/></a>", u"a(!--(b))"},
        ParseCase{"processingInstructionBecomesElement", u"<a><?pi x=\"1\"?>t</a>", u"a(?pi[x=1]{t})"},
        ParseCase{"cdataIsNotSpecial", u"<a><![CDATA[x]]></a>", u"a(![CDATA[x]])"},
        ParseCase{"unicodeText", u"<a>\u00fcber \U0001F600</a>", u"a{\u00fcber \U0001F600}"}));

struct EmptyCase
{
    const char* name;
    const char16_t* input;
};

void PrintTo(const EmptyCase& c, std::ostream* os)
{
    *os << c.name;
}

class XmlNoElementTest : public ::testing::TestWithParam<EmptyCase>
{
};

// These leave the empty Root that the parser was created with.
TEST_P(XmlNoElementTest, LeavesRootWithoutChildren)
{
    TXmlParser parser;
    parser.LoadText(QStringView(GetParam().input).toString());
    EXPECT_FALSE(parser.Root()->HasChildNodes());
    EXPECT_TRUE(parser.Root()->NodeName().isEmpty());
}

// Each input either starts with something other than '<' (a byte-order mark, a space, a line
// break, plain text) or holds only a prolog or an end tag, so no element is read.
INSTANTIATE_TEST_SUITE_P(Cases, XmlNoElementTest,
                         ::testing::Values(EmptyCase{"empty", u""}, EmptyCase{"byteOrderMark", u"\ufeff<a><b/></a>"},
                                           EmptyCase{"leadingSpace", u" <a><b/></a>"},
                                           EmptyCase{"leadingLineBreak", u"\n<a><b/></a>"},
                                           EmptyCase{"noAngle", u"a b c"}, EmptyCase{"prologOnly", u"<?xml?>"},
                                           EmptyCase{"endTagOnly", u"</a>"}));

TEST(XmlParserTest, ByteOrderMarkInStreamIsKept)
{
    // The test expects the leading byte-order mark to stay in the decoded text, so, as with the
    // text case above, no element is found.
    QByteArray bytes = QByteArray("\xEF\xBB\xBF") + "<a><b/></a>";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TXmlParser parser;
    parser.LoadFromStream(buffer);
    EXPECT_FALSE(parser.Root()->HasChildNodes());
    EXPECT_TRUE(parser.Root()->NodeName().isEmpty());
}

TEST(XmlParserTest, DefaultHeaderAndProlog)
{
    TXmlParser parser;
    // A fresh parser has a Header named '?xml' with version 1.0, and an empty Root.
    EXPECT_EQ(parser.Header()->NodeName(), QStringLiteral("?xml"));
    ASSERT_EQ(parser.Header()->Attributes().Count(), 1);
    EXPECT_EQ(parser.Header()->GetAttribute(u"version"), QStringLiteral("1.0"));
    EXPECT_FALSE(parser.Root()->HasChildNodes());

    // Each row's header is in describe notation: case and attribute order are kept as loaded, and
    // '<?Xml?>' has no space, so its name keeps the closing question mark.
    struct Case
    {
        const char16_t* input;
        const char16_t* header;
    } cases[] = {
        {u"<?xml version=\"1.1\" encoding=\"utf-8\"?><r/>", u"?xml[version=1.1,encoding=utf-8]"},
        {u"<?XML Version=\"2\"?><r/>", u"?XML[Version=2]"},
        {u"<?Xml?><r/>", u"?Xml?"},
        // a prolog inside an element still replaces Header and is not linked into the tree; what follows it
        // stands at the top level, so the parse ends at the next element
        {u"<r><?xml version=\"9\"?><s/></r>", u"?xml[version=9]"},
    };
    for (const Case& c : cases) {
        // The same parser is reused, so each load replaces the Header left by the row before.
        parser.LoadText(QStringView(c.input).toString());
        EXPECT_EQ(describe(parser.Header()), QStringView(c.header).toString());
        EXPECT_EQ(parser.Root()->NodeName(), QStringLiteral("r"));
        EXPECT_FALSE(parser.Root()->HasChildNodes());
    }
    // After the loop the Header is the last row's, and its attributes are found without regard to
    // case.
    EXPECT_EQ(parser.Header()->GetAttribute(u"VERSION"), QStringLiteral("9"));
}

TEST(XmlParserTest, ClearKeepsRootAndHeaderButNotTheirChildren)
{
    TXmlParser parser;
    parser.LoadText(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><root id=\"7\">text<a></a>tail<b></b></root>"));
    parser.Header()->AddChild(QStringLiteral("extra"));
    // Clear drops the children of Root and Header but keeps their names, attributes and text.
    parser.Clear();
    EXPECT_EQ(describe(parser.Root()), QStringLiteral("root[id=7]{text}"));
    EXPECT_EQ(describe(parser.Header()), QStringLiteral("?xml[version=1.0,encoding=utf-8]"));

    // A later text without any element leaves both as they were, although their source text is gone.
    parser.LoadText(QStringLiteral("no xml at all"));
    EXPECT_EQ(describe(parser.Root()), QStringLiteral("root[id=7]{text}"));
    EXPECT_EQ(describe(parser.Header()), QStringLiteral("?xml[version=1.0,encoding=utf-8]"));
    // GetText renders the fixed prolog rather than the loaded Header, then Root with the text it
    // kept.
    EXPECT_EQ(parser.GetText(), QStringLiteral("<?xml version=\"1.0\"?>\r\n<root id=\"7\">text</root>"));
}

TEST(XmlParserTest, EscapedValuesOfRootAndHeaderSurviveTheNextLoad)
{
    TXmlParser parser;
    parser.LoadText(QStringLiteral("<?xml version=\"1.0\" note=\"a&amp;b\"?><root id=\"&lt;7&gt;\"> x &amp; y "
                                   "<a v=\"&quot;q&quot;\">&apos;s</a></root>"));
    // Entities are unescaped in attribute values and text, and the root's text is trimmed.
    EXPECT_EQ(describe(parser.Root()), QStringLiteral("root[id=<7>]{x & y}(a[v=\"q\"]{'s})"));
    // Without an element the old Root and Header stay, though the memory they were read into is gone.
    parser.LoadText(QStringLiteral("none"));
    // Only Root's own values stay; its child a is gone.
    EXPECT_EQ(describe(parser.Root()), QStringLiteral("root[id=<7>]{x & y}"));
    EXPECT_EQ(describe(parser.Header()), QStringLiteral("?xml[version=1.0,note=a&b]"));
    // A load that has an element but no prolog replaces Root and leaves the old Header.
    parser.LoadText(QStringLiteral("<other k=\"&gt;\">&lt;</other>"));
    EXPECT_EQ(describe(parser.Root()), QStringLiteral("other[k=>]{<}"));
    EXPECT_EQ(describe(parser.Header()), QStringLiteral("?xml[version=1.0,note=a&b]"));
}

TEST(XmlParserTest, ValuesCopiedOutSurviveTheParser)
{
    QString text;
    QString attribute;
    {
        TXmlParser parser;
        // The text of b is trimmed from the source; both copies must still read right after the
        // parser is destroyed at the end of the block.
        parser.LoadText(QStringLiteral("<a x=\"plain value\"><b> view of source </b></a>"));
        text = parser.Root()->GetChildValue(u"b");
        attribute = parser.Root()->GetAttribute(u"x");
    }
    EXPECT_EQ(text, QStringLiteral("view of source"));
    EXPECT_EQ(attribute, QStringLiteral("plain value"));
}

TEST(XmlParserTest, ParsedTreeCanBeEditedAndGrown)
{
    TXmlParser parser;
    parser.LoadText(QStringLiteral("<a k=\"1\"><b>x</b><c/></a>"));
    TXmlNode* root = parser.Root();
    // 40 more children named n0 to n39, which with b and c make 42.
    for (int i = 0; i < 40; ++i)
        root->AddChild(QStringLiteral("n%1").arg(i))->SetText(QString::number(i));
    // SetAttribute returns the node, so calls chain; 'K' replaces 'k' in place and takes the new
    // spelling.
    root->SetAttribute(QStringLiteral("K"), QStringLiteral("2"))
        ->SetAttribute(QStringLiteral("m"), QStringLiteral("3"));
    root->Find(u"b")->SetNodeName(QStringLiteral("n7"));
    root->Find(u"c")->AddChild(QStringLiteral("d"))->SetAttr(QStringLiteral("e"), QStringLiteral("f"));
    // The renamed b sits at index 0, ahead of the added n7 at index 9, so the first match for 'N7'
    // is the renamed b, with text 'x'.
    EXPECT_EQ(root->Find(u"N7")->Text(), QStringLiteral("x"));
    EXPECT_EQ(root->ChildNodes().Count(), 42);
    EXPECT_EQ(root->GetAttribute(u"k"), QStringLiteral("2"));
    const QString rendered = parser.GetText();
    // Empty elements render as an open and close pair, never self-closing, and the renamed child
    // keeps its place.
    EXPECT_TRUE(rendered.startsWith(
        QStringLiteral("<?xml version=\"1.0\"?>\r\n<a K=\"2\" m=\"3\"><n7>x</n7><c><d e=\"f\"></d></c><n0>0</n0>")));
    root->ChildNodes().Clear();
    EXPECT_FALSE(root->HasChildNodes());
    // Reading the rendered text back gives all 42 children again.
    parser.LoadText(rendered);
    EXPECT_EQ(parser.Root()->ChildNodes().Count(), 42);
}

// ---- Rendering ----

TEST(XmlParserTest, RendersFixtureExactly)
{
    TXmlParser parser;
    QByteArray source = readFixture(QStringLiteral("xml/sample.xml"));
    QBuffer buffer(&source);
    buffer.open(QIODevice::ReadOnly);
    parser.LoadFromStream(buffer);
    // The whole render, prolog and line break included, must equal the expected fixture byte for
    // byte.
    EXPECT_EQ(parser.GetText().toUtf8(), readFixture(QStringLiteral("xml/sample.rendered.xml")));

    // The lookups check that values holding entities are read back unescaped.
    const TXmlNode* group = parser.Root()->Find(u"DATA")->Find(u"passwords")->Find(u"group");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetAttribute(u"name"), QStringLiteral("Web \"sites\""));
    EXPECT_EQ(group->ChildNodes()[1]->Find(u"customfields")->Find(u"field")->GetAttribute(u"value"),
              QStringLiteral("12 34"));
    EXPECT_EQ(parser.Root()->Find(u"header")->GetChildValue(u"comments"), QStringLiteral("Tom & Jerry's <list>"));
}

TEST(XmlParserTest, RendersBuiltTree)
{
    TXmlParser parser;
    TXmlNode* root = parser.Root();
    root->SetNodeName(QStringLiteral("forms"));
    TXmlNode* field =
        root->AddChild(QStringLiteral("form"))->AddChild(QStringLiteral("fields"))->AddChild(QStringLiteral("field"));
    // In the render, attribute values and text are trimmed of spaces, tabs and line breaks at both
    // ends. Quote, apostrophe, ampersand and angle brackets become entities.
    field->SetAttribute(QStringLiteral("name"), QStringLiteral("  user<1>  "))
        ->SetAttribute(QStringLiteral("type"), QStringLiteral("a\"b'c&d"));
    field->SetText(QStringLiteral("\r\n  me & you \t"));
    root->AddChild(QStringLiteral("empty"));
    EXPECT_EQ(parser.GetText(),
              QStringLiteral("<?xml version=\"1.0\"?>\r\n<forms><form><fields><field name=\"user&lt;1&gt;\" "
                             "type=\"a&quot;b&apos;c&amp;d\">me &amp; you</field></fields></form>"
                             "<empty></empty></forms>"));
    // The prolog is fixed: a loaded Header does not change it.
    parser.Header()->SetAttribute(QStringLiteral("encoding"), QStringLiteral("utf-8"));
    EXPECT_TRUE(parser.GetText().startsWith(QStringLiteral("<?xml version=\"1.0\"?>\r\n<forms>")));
}

TEST(XmlParserTest, EmptyParserRendersEmptyRoot)
{
    TXmlParser parser;
    // Even with nothing loaded, Root renders as an element with an empty name.
    EXPECT_EQ(parser.GetText(), QStringLiteral("<?xml version=\"1.0\"?>\r\n<></>"));
}

// A random tree built through the API, with names the reader can read back and values with every special
// character, white space inside and outside, and non-ASCII text.
void buildRandomTree(TXmlNode* node, QRandomGenerator& random, int depth)
{
    // Names include non-ASCII letters, a colon, a dot, a dash and an underscore, all of which must
    // come back unchanged.
    static const QString names[] = {QStringLiteral("item"),
                                    QStringLiteral("Field"),
                                    QStringLiteral("tan"),
                                    QStringLiteral("x"),
                                    QStringLiteral("\u00e4\u00f6\u00fc"),
                                    QStringLiteral("ns:name"),
                                    QStringLiteral("a.b-c_d")};
    // The pieces cover every character that is escaped, white space, an entity that must be
    // escaped once more, and characters outside ASCII.
    static const QString pieces[] = {QStringLiteral("&"),      QStringLiteral("<"),          QStringLiteral(">"),
                                     QStringLiteral("'"),      QStringLiteral("\""),         QStringLiteral(" "),
                                     QStringLiteral("\n"),     QStringLiteral("abc"),        QStringLiteral("&amp;"),
                                     QStringLiteral("\u20ac"), QStringLiteral("\U0001F511"), QStringLiteral("=")};
    auto value = [&] {
        QString v;
        const int n = random.bounded(6);
        for (int i = 0; i < n; ++i)
            v += pieces[random.bounded(int(std::size(pieces)))];
        return v;
    };
    // At most two attributes. The index appended to each name keeps them distinct, because
    // SetAttribute would otherwise replace an attribute with the same name in any case.
    const int attributes = random.bounded(3);
    for (int i = 0; i < attributes; ++i)
        node->SetAttribute(names[random.bounded(int(std::size(names)))] + QString::number(i), value());
    node->SetText(value());
    // Up to three children a node, down to depth 0, gives at most five levels counting the
    // starting node.
    if (depth > 0) {
        const int children = random.bounded(4);
        for (int i = 0; i < children; ++i)
            buildRandomTree(node->AddChild(names[random.bounded(int(std::size(names)))]), random, depth - 1);
    }
}

// What the reader gives back for a value: trimmed, but otherwise the same.
QString normalised(const TXmlNode* node)
{
    // Values are trimmed with xmlTrimmed because the reader trims them; everything else must come
    // back unchanged.
    QString out = node->NodeName() + u'[';
    for (const TXmlAttribute* attribute : node->Attributes())
        out += attribute->Name() + u'=' + xmlTrimmed(attribute->Value()).toString() + u'|';
    out += u']' + xmlTrimmed(node->Text()).toString() + u'(';
    for (const TXmlNode* child : node->ChildNodes())
        out += normalised(child);
    return out + u')';
}

TEST(XmlParserTest, RoundTripOfRandomTreesIsStable)
{
    QRandomGenerator random(20261214);
    for (int round = 0; round < 300; ++round) {
        TXmlParser built;
        built.Root()->SetNodeName(QStringLiteral("root"));
        buildRandomTree(built.Root(), random, 4);
        const QString rendered = built.GetText();

        TXmlParser reread;
        reread.LoadText(rendered);
        // The reread tree must equal the built one up to trimming, and rendering it again must
        // give the same text, so one pass of rendering and reading is stable.
        ASSERT_EQ(normalised(reread.Root()), normalised(built.Root())) << rendered.toStdString();
        ASSERT_EQ(reread.GetText(), rendered);
    }
}

// ---- Streams and files ----

TEST(XmlParserTest, LoadFromStreamReadsFromPositionAndHonoursSize)
{
    // 'junk' takes the first four bytes, so offset 4 is where '<a>' begins.
    QByteArray bytes("junk<a>1</a><b>2</b>");
    // Each row seeks to start and loads size bytes. Sizes 0 and -1 read to the end, and a size
    // past the end stops there. A short size cuts inside a tag: 4 + 6 ends after '<a>1</'.
    struct Case
    {
        qint64 start;
        qint64 size;
        const char16_t* source; // what SaveToStream gives back
    } cases[] = {
        {4, 0, u"<a>1</a><b>2</b>"},    {4, 8, u"<a>1</a>"},   {4, 6, u"<a>1</"},
        {4, 1000, u"<a>1</a><b>2</b>"}, {12, -1, u"<b>2</b>"}, {0, 0, u"junk<a>1</a><b>2</b>"},
    };
    for (const Case& c : cases) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(c.start);
        TXmlParser parser;
        parser.LoadFromStream(buffer, c.size);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // SaveToStream writes the source text that was read, so it shows exactly which bytes the
        // load took.
        parser.SaveToStream(out);
        EXPECT_EQ(QString::fromUtf8(out.data()), QStringView(c.source).toString()) << c.start << " " << c.size;
    }
}

// A device that cannot tell its size, like a pipe; it hands out at most maxPiece bytes per read (0: no limit),
// of random size when randomPieces is set.
class SequentialSource : public QIODevice
{
public:
    // Opens itself read-only so the parser can read from it at once.
    explicit SequentialSource(QByteArray data, qint64 maxPiece = 0, bool randomPieces = false)
        : FData(std::move(data)), FMaxPiece(maxPiece), FRandomPieces(randomPieces)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    // Bytes not yet handed out, plus any that QIODevice has already buffered.
    qint64 bytesAvailable() const override { return FData.size() - FAt + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Capped by maxSize and the remaining data, then by the piece limit when one is set.
        // Random pieces are 1 to FMaxPiece bytes, never 0 while data remains, and 0 once all is
        // handed out.
        qint64 piece = std::min<qint64>(maxSize, FData.size() - FAt);
        if (FMaxPiece > 0)
            piece = std::min(piece, FRandomPieces ? 1 + QRandomGenerator::global()->bounded(FMaxPiece) : FMaxPiece);
        std::copy_n(FData.constData() + FAt, piece, data);
        FAt += piece;
        return piece;
    }
    // Writing is refused; the device only reads.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray FData;
    // Offset of the next byte to hand out.
    qint64 FAt = 0;
    qint64 FMaxPiece;
    bool FRandomPieces;
};

TEST(XmlParserTest, LoadFromStreamDecodesUtf8AcrossChunks)
{
    // Long enough to cross the reader's chunk boundaries at every offset of a multi-byte sequence, and for a
    // device of unknown size to make the reader grow its text several times.
    QString text = QStringLiteral("<r>");
    // The three characters take different numbers of UTF-8 bytes, so cycling through them places
    // sequence boundaries at every offset within a chunk.
    for (int i = 0; i < 300000; ++i)
        text += (i % 3 == 0)   ? QStringLiteral("\u00e4")
                : (i % 3 == 1) ? QStringLiteral("\u20ac")
                               : QStringLiteral("\U0001F511");
    text += QStringLiteral("</r>");
    QByteArray bytes = text.toUtf8();
    // Invalid bytes after the element, and a sequence cut off at the end, are decoded as replacement characters.
    bytes.append("\xff\xfe\xe2\x82");
    // The expected source is what a single decode and re-encode of all the bytes gives,
    // replacement characters included.
    const QByteArray expectedSource = QString::fromUtf8(bytes).toUtf8();
    ASSERT_TRUE(expectedSource.endsWith("\xef\xbf\xbd"));
    // Runs once with a QBuffer, whose size is known, and once with SequentialSource, whose size is
    // not.
    for (const bool sequential : {false, true}) {
        std::unique_ptr<QIODevice> buffer;
        if (sequential) {
            buffer = std::make_unique<SequentialSource>(bytes);
        } else {
            buffer = std::make_unique<QBuffer>(&bytes);
            buffer->open(QIODevice::ReadOnly);
        }
        TXmlParser parser;
        // Root's text must be what lies between '<r>' and '</r>': mid(3, size - 7) drops the 3
        // characters of the start tag and the 4 of the end tag, and the invalid tail follows the
        // end tag.
        parser.LoadFromStream(*buffer);
        // Compared as truth values: a failure message with both megabyte texts would not help.
        EXPECT_TRUE(parser.Root()->Text() == text.mid(3, text.size() - 7)) << sequential;

        QBuffer out;
        out.open(QIODevice::WriteOnly);
        parser.SaveToStream(out);
        EXPECT_TRUE(out.data() == expectedSource)
            << sequential << ": " << out.data().size() << " bytes, expected " << expectedSource.size() << ", ending "
            << out.data().right(8).toHex().constData();
    }
}

TEST(XmlParserTest, LoadFromStreamDecodesLikeTheWholeInputAtOnce)
{
    // Valid sequences of every length, stray continuation bytes, leads without their continuation and bytes
    // that never occur in UTF-8, cut into pieces at every kind of position.
    const QByteArray pieces[] = {"a",        "<",           "\xc3\xa4", "\xe2\x82\xac", "\xf0\x9f\x94\x91", "\x80",
                                 "\xbf",     "\xc3",        "\xe2\x82", "\xf0\x9f",     "\xf0\x9f\x94",     "\xff",
                                 "\xc0\xaf", "\xed\xa0\x80"};
    auto* random = QRandomGenerator::global();
    for (int round = 0; round < 200; ++round) {
        // Only '<r>' is fixed; the random tail may hold anything, and only the decoded source is
        // compared.
        QByteArray bytes("<r>");
        const int count = random->bounded(60);
        for (int i = 0; i < count; ++i)
            bytes += pieces[random->bounded(int(std::size(pieces)))];
        // Hands out pieces of 1 to 7 bytes, so the decoder sees the input split at random places,
        // also inside sequences.
        SequentialSource buffer(bytes, 7, true);
        TXmlParser parser;
        parser.LoadFromStream(buffer);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        parser.SaveToStream(out);
        // The source decoded in pieces must equal a decode of all the bytes at once.
        ASSERT_EQ(out.data(), QString::fromUtf8(bytes).toUtf8()) << bytes.toHex().constData();
    }
}

TEST(XmlParserTest, SaveToStreamWritesSourceNotTree)
{
    const QString source = QStringLiteral("<a>  \u00fcber  </a>");
    TXmlParser parser;
    parser.LoadText(source);
    // Changing the tree does not alter what SaveToStream writes.
    parser.Root()->SetText(QStringLiteral("changed"));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    parser.SaveToStream(out);
    EXPECT_EQ(out.data(), source.toUtf8()); // no byte-order mark
}

TEST(XmlParserTest, FilesRoundTrip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    TXmlParser parser;
    parser.LoadText(QStringLiteral("<a x=\"1\">\u00e9</a>"));
    parser.SaveToFile(path);
    parser.SaveToFile(path); // overwrites

    TXmlParser reread;
    reread.LoadFromFile(path);
    EXPECT_EQ(describe(reread.Root()), QStringLiteral("a[x=1]{\u00e9}"));
    // A missing file and a path in a folder that does not exist both throw ELWException.
    EXPECT_THROW(reread.LoadFromFile(dir.filePath(QStringLiteral("missing.xml"))), ELWException);
    EXPECT_THROW(parser.SaveToFile(dir.filePath(QStringLiteral("no/such/folder/doc.xml"))), ELWException);
    // A failed load leaves nothing half-read behind.
    EXPECT_EQ(describe(reread.Root()), QStringLiteral("a[x=1]{\u00e9}"));
}

// ---- SecureClear ----

TEST(XmlParserTest, SecureClearLeavesNoText)
{
    const QString source =
        QStringLiteral("<forms><form><fields><field name=\"pass\" type=\"password\">s3cr3t</field>"
                       "<field name=\"user\" type=\"text\">me&amp;you</field></fields></form></forms>");
    QString callerCopy = source;
    TXmlParser parser;
    parser.LoadText(callerCopy);
    // The second field's unescaped text, copied out before clearing.
    const QString sharedOut = parser.Root()->Find(u"form")->Find(u"fields")->ChildNodes()[1]->Text();
    // Wipes the loaded source and every value, leaving the nodes and their names.
    parser.SecureClear();

    // The caller's own string and a value copied out before are untouched.
    EXPECT_EQ(callerCopy, source);
    EXPECT_EQ(sharedOut, QStringLiteral("me&you"));

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    parser.SaveToStream(out);
    // The source is gone, so nothing is written.
    EXPECT_TRUE(out.data().isEmpty());
    const QString rendered = parser.GetText();
    EXPECT_FALSE(rendered.contains(QStringLiteral("s3cr3t")));
    EXPECT_FALSE(rendered.contains(QStringLiteral("you")));
    EXPECT_FALSE(rendered.contains(QStringLiteral("password")));
    // The structure and names stay.
    EXPECT_EQ(describe(parser.Root()), QStringLiteral("forms(form(fields(field[name=,type=] field[name=,type=])))"));
}

TEST(XmlParserTest, SecureClearOverwritesUnescapedValuesWhereTheyWereHeld)
{
    // Values with entities are unescaped into memory that lives as long as the nodes (values without entities
    // point into the source text, which SecureClear overwrites and releases).
    TXmlParser parser;
    parser.LoadText(QStringLiteral("<a p=\"pw&amp;1\" q=\"&lt;2\"><b>pw&lt;3</b><c> &quot;4&quot; </c></a>"));
    TXmlNode* root = parser.Root();
    // Views of the memory each value is held in, taken before clearing so that memory can be read
    // afterwards.
    const QStringView held[] = {root->Attributes()[0]->ValueView(), root->Attributes()[1]->ValueView(),
                                root->Find(u"b")->TextView(), root->Find(u"c")->TextView()};
    const QString expected[] = {QStringLiteral("pw&1"), QStringLiteral("<2"), QStringLiteral("pw<3"),
                                QStringLiteral("\"4\"")};
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(held[i], expected[i]);
    parser.SecureClear();
    // The nodes are still there, so the memory the values were held in still is; none of it shows them any more.
    for (int i = 0; i < 4; ++i) {
        // Reads that memory again through the kept pointer and size.
        const QString after(held[i].data(), held[i].size());
        EXPECT_NE(after, expected[i]) << i;
        // Every character equals the first, so the memory holds one repeated fill value.
        EXPECT_EQ(after.count(after.front()), after.size()) << "one fill value, entry " << i;
    }
}

// ---- Bad input ----

TEST(XmlParserTest, DeeplyNestedInputParsesRendersAndGoesAway)
{
    const int depth = 200000;
    QString text;
    // Each level takes 7 characters, '<n>' and '</n>'; the extra room covers 'x'.
    text.reserve(depth * 7 + 10);
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("<n>");
    text += QStringLiteral("x");
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("</n>");
    TXmlParser parser;
    parser.LoadText(std::move(text));
    const TXmlNode* node = parser.Root();
    // Root is itself the outermost n, so counting starts at 1 and must end at depth.
    int levels = 1;
    while (node->HasChildNodes()) {
        node = node->ChildNodes()[0];
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    EXPECT_EQ(node->Text(), QStringLiteral("x"));
    // The fixed prolog with its line break is 23 characters, each level renders as '<n></n>' for
    // 7, and 'x' adds 1.
    EXPECT_EQ(parser.GetText().size(), 23 + depth * 7 + 1);
}

TEST(XmlParserTest, RandomAndMutatedInputNeverBreaksTheReader)
{
    const QByteArray seed = readFixture(QStringLiteral("xml/sample.xml"));
    // Markup characters, letters, a line break and a few bytes outside ASCII; sizeof minus 1
    // leaves out the terminating NUL.
    const char alphabet[] = "<>/=\"' ?!-&;ax\n\xc3\xa4\xef\xbb\xbf";
    QRandomGenerator random(7);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        // Every third round reads up to 199 random alphabet bytes; the others read the fixture
        // after 1 to 8 random edits.
        if (round % 3 == 0) {
            const int n = random.bounded(200);
            for (int i = 0; i < n; ++i)
                bytes.append(alphabet[random.bounded(int(sizeof(alphabet) - 1))]);
        } else {
            bytes = seed;
            const int edits = 1 + random.bounded(8);
            for (int e = 0; e < edits; ++e) {
                // at may equal the size, so an insert can land at the end, a removal there takes
                // nothing and an overwrite is skipped.
                const int at = random.bounded(int(bytes.size()) + 1);
                switch (random.bounded(3)) {
                case 0:
                    bytes.insert(at, alphabet[random.bounded(int(sizeof(alphabet) - 1))]);
                    break;
                case 1:
                    bytes.remove(at, random.bounded(20));
                    break;
                default:
                    if (at < bytes.size())
                        bytes[at] = char(random.generate());
                }
            }
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TXmlParser parser;
        parser.LoadFromStream(buffer);
        const QString rendered = parser.GetText();
        // Whatever was read, the render must begin with the fixed prolog and an element.
        ASSERT_TRUE(rendered.startsWith(QStringLiteral("<?xml version=\"1.0\"?>\r\n<")));
        // Reading the render back, rendering again and clearing securely must all finish on any
        // input.
        TXmlParser again;
        again.LoadText(rendered);
        again.GetText();
        again.SecureClear();
    }
}

} // namespace
