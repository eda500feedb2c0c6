#include "model/XmlParser.h"

#include "crypto/LWException.h"
#include "model/XmlArena.h"
#include "model/XmlText.h"

#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstring>
#include <string.h>
#include <utility>
#include <vector>

namespace {

constexpr QStringView kProlog = u"<?xml version=\"1.0\"?>\r\n";
constexpr qint64 kChunkSize = 256 * 1024;
constexpr qint64 kMinSequentialChunk = 64 * 1024;
// The longest start of a UTF-8 sequence that still needs more bytes.
constexpr qsizetype kMaxCarry = 3;

// Visits a subtree in document order without recursion: open(node) before its children, close(node) after.
template <class Node, class Open, class Close> void walkTree(Node* top, Open&& open, Close&& close)
{
    std::vector<std::pair<Node*, int>> stack;
    open(top);
    stack.emplace_back(top, 0);
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next < node->ChildNodes().Count()) {
            Node* child = node->ChildNodes().GetItem(next++);
            open(child);
            stack.emplace_back(child, 0);
        } else {
            close(node);
            stack.pop_back();
        }
    }
}

// A value read from the source: trimmed, a view of the source when it holds no entity, otherwise unescaped into
// the arena and a view of that. Either way no heap allocation per value: small allocations come on fresh 4 KiB
// pages, one slow page fault each, while the arena sits on huge pages.
QString sourceValue(QStringView raw, TXmlArena& arena)
{
    const QStringView trimmed = xmlTrimmed(raw);
    if (trimmed.isEmpty())
        return QString();
    if (trimmed.indexOf(u'&') < 0)
        return QString::fromRawData(trimmed.data(), trimmed.size());
    QChar* out = arena.array<QChar>(std::size_t(trimmed.size()));
    const QChar* end = writeXmlUnescaped(out, trimmed);
    return QString::fromRawData(out, end - out);
}

// Names repeat thousands of times in a document; each distinct name is stored once and shared.
class NamePool
{
public:
    struct Entry
    {
        QString name;
        quint32 key;
    };

    // Element names are taken as written.
    const Entry& element(QStringView name) { return intern(name, false); }
    // Attribute names are trimmed and unescaped.
    const Entry& attribute(QStringView raw) { return intern(xmlTrimmed(raw), true); }

private:
    const Entry& intern(QStringView name, bool unescape)
    {
        const auto it = FEntries.constFind(name);
        if (it != FEntries.cend())
            return it.value();
        QString owned = (unescape && name.indexOf(u'&') >= 0) ? xmlUnescape(name) : name.toString();
        // The key stays valid: it views the source text, which outlives the pool.
        return FEntries.insert(name, Entry{owned, xmlNameKey(owned)}).value();
    }

    QHash<QStringView, Entry> FEntries;
};

void giveOwnTexts(TXmlNode& node)
{
    // Text() and Value() copy a view and share anything else.
    node.SetText(node.Text());
    for (TXmlAttribute* attribute : node.Attributes())
        attribute->SetValue(attribute->Value());
}

void wipeText(QString& text, char16_t fill)
{
    if (isXmlTextView(text)) {
        // A view in the tree points into FText or into the arena: both are buffers of the parser alone.
        auto* chars = const_cast<QChar*>(text.constData());
        std::fill_n(chars, text.size(), QChar(fill));
        __asm__ __volatile__("" : : "r"(chars) : "memory");
    } else {
        overwriteXmlText(text, fill);
    }
    text = QString();
}

// Number of bytes at the end that begin a UTF-8 sequence but stop before its last byte.
qsizetype incompleteUtf8Tail(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    for (qsizetype back = 1; back <= std::min(n, kMaxCarry); ++back) {
        const auto byte = uchar(bytes[n - back]);
        if (byte < 0x80)
            return 0;
        if (byte < 0xC0)
            continue; // a continuation byte: look further back for the lead
        const qsizetype sequence = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        return back < sequence ? back : 0;
    }
    return 0;
}

// Gives text room for size characters keeping the first length. The decoded document may hold secrets, so
// the buffer it outgrows is overwritten rather than left to a reallocation.
void growWiping(QString& text, qsizetype length, qsizetype size)
{
    QString larger(size, Qt::Uninitialized);
    prefaultXmlMemory(larger.data(), std::size_t(size) * sizeof(QChar));
    std::copy(text.constData(), text.constData() + length, larger.data());
    overwriteXmlText(text, 0);
    text = std::move(larger);
}

} // namespace

TXmlParser::TXmlParser() : FRoot(new TXmlNode), FHeader(new TXmlNode)
{
    FHeader->SetNodeName(QStringLiteral("?xml"));
    FHeader->SetAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
}

TXmlParser::~TXmlParser()
{
    // The tree may view FText and lives in the arenas: let it go first.
    FRoot.reset();
    FHeader.reset();
    FRootArena.reset();
    FHeaderArena.reset();
}

void TXmlParser::Clear()
{
    FRoot->ChildNodes().Clear();
    FHeader->ChildNodes().Clear();
    // Root and Header outlive the source text they were read from.
    giveOwnTexts(*FRoot);
    giveOwnTexts(*FHeader);
}

void TXmlParser::LoadText(QString AText)
{
    Clear();
    FText = std::move(AText);
    FText.detach();
    parse();
}

void TXmlParser::LoadFromStream(QIODevice& AStream, qint64 ASize)
{
    Clear();
    FText = QString();

    qint64 toRead = -1; // unknown: read to the end
    if (!AStream.isSequential())
        toRead = std::max<qint64>(0, AStream.size() - AStream.pos());
    if (ASize > 0 && (toRead < 0 || ASize < toRead))
        toRead = ASize;

    // Each piece is decoded on its own, so the text is the same as from decoding all bytes at once: a sequence
    // cut by the end of a piece waits at the front of the chunk for the rest, and only a sequence cut off at the
    // very end is decoded as invalid input.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    // A device of unknown size gets a chunk for what it has ready, within bounds.
    const qint64 expected =
        toRead >= 0 ? std::max<qint64>(toRead, 1) : std::max(AStream.bytesAvailable(), kMinSequentialChunk);
    QByteArray chunk(int(std::min(expected, kChunkSize) + kMaxCarry), Qt::Uninitialized);
    qsizetype used = 0; // how much of the chunk ever held input, and has to be wiped
    QString text;
    qsizetype length = 0;
    try {
        if (toRead >= 0) {
            text.resize(decoder.requiredSpace(toRead));
            prefaultXmlMemory(text.data(), std::size_t(text.size()) * sizeof(QChar));
        }
        auto decode = [&](qsizetype bytes) {
            const qsizetype needed = length + decoder.requiredSpace(bytes);
            if (needed > text.size())
                growWiping(text, length, std::max(needed, text.size() * 2));
            QChar* end = decoder.appendToBuffer(text.data() + length, QByteArrayView(chunk.constData(), bytes));
            length = end - text.constData();
        };
        const qsizetype room = chunk.size() - kMaxCarry;
        qsizetype carried = 0;
        qint64 done = 0;
        while (toRead < 0 || done < toRead) {
            const qint64 want = toRead < 0 ? room : std::min<qint64>(room, toRead - done);
            used = std::max(used, carried + qsizetype(want));
            const qint64 got = AStream.read(chunk.data() + carried, want);
            if (got <= 0)
                break;
            done += got;
            const qsizetype filled = carried + qsizetype(got);
            const qsizetype complete = filled - incompleteUtf8Tail(QByteArrayView(chunk.constData(), filled));
            decode(complete);
            carried = filled - complete;
            std::copy(chunk.constData() + complete, chunk.constData() + filled, chunk.data());
        }
        if (carried > 0)
            decode(carried);
    } catch (...) {
        explicit_bzero(chunk.data(), std::size_t(used));
        overwriteXmlText(text, 0);
        throw;
    }
    explicit_bzero(chunk.data(), std::size_t(used));
    text.truncate(length);
    FText = std::move(text);
    parse();
}

void TXmlParser::LoadFromFile(const QString& AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ELWException(LwTr("Cannot open file \"%1\".").arg(AFileName));
    LoadFromStream(file, 0);
}

void TXmlParser::parse()
{
    const auto arena = std::make_shared<TXmlArena>();
    parseInto(arena);
    // A Root or Header left from an earlier text would keep that text's whole arena alive: give it heap memory.
    auto moveToHeap = [&arena](NodePtr& node, std::shared_ptr<TXmlArena>& nodeArena) {
        if (!nodeArena || nodeArena == arena)
            return;
        NodePtr copy(new TXmlNode);
        copy->SetNodeName(node->NodeName());
        copy->SetText(node->Text());
        for (const TXmlAttribute* attribute : node->Attributes())
            copy->Attributes().Add()->Assign(*attribute);
        node = std::move(copy);
        nodeArena.reset();
    };
    moveToHeap(FRoot, FRootArena);
    moveToHeap(FHeader, FHeaderArena);
}

void TXmlParser::parseInto(const std::shared_ptr<TXmlArena>& arena)
{
    const QStringView source(FText);
    const qsizetype n = source.size();
    if (n == 0 || source[0] != u'<')
        return;
    const char16_t* s = source.utf16();

    NamePool names;
    qsizetype pos = 0;
    bool inTag = false;
    bool inText = false;
    bool foundTop = false;

    // The open elements, innermost last: the current node and its ancestors. Children of open elements wait in
    // pending until their parent closes and get one array of the right size then.
    struct Open
    {
        TXmlNode* node;
        std::size_t firstChild;
    };
    std::vector<Open> open;
    std::vector<TXmlNode*> pending;
    std::vector<TXmlAttribute*> attributes;

    auto close = [&] {
        const Open top = open.back();
        open.pop_back();
        const std::size_t count = pending.size() - top.firstChild;
        if (count == 0)
            return;
        TXmlNode** items = arena->array<TXmlNode*>(count);
        std::copy(pending.begin() + std::ptrdiff_t(top.firstChild), pending.end(), items);
        pending.resize(top.firstChild);
        TXmlNodeList& list = top.node->FChildNodes;
        list.FItems.adoptArena(items, int(count));
        for (std::size_t i = 0; i < count; ++i)
            items[i]->FCollection = &list;
    };
    auto closeAll = [&] {
        while (!open.empty())
            close();
    };
    auto newNode = [&] {
        TXmlNode* node = arena->make<TXmlNode>();
        node->FInArena = true;
        return node;
    };

    TXmlNode* loose = nullptr; // made but not yet linked
    try {
        while (pos < n) {
            if (!inTag && !inText) {
                const qsizetype lt = source.indexOf(u'<', pos);
                if (lt < 0)
                    break;
                pos = lt + 1;
                inTag = true;
                continue;
            }
            if (inText) {
                // Text runs up to the next "<"; text at the very end of the input is dropped.
                const qsizetype lt = source.indexOf(u'<', pos);
                if (lt < 0)
                    break;
                const QStringView text = source.sliced(pos, lt - pos);
                pos = lt;
                inText = false;
                if (!open.empty())
                    open.back().node->FText = sourceValue(text, *arena);
                continue;
            }

            // In a tag: it ends at the first ">" outside double quotes.
            bool quoted = false;
            qsizetype i = pos;
            for (; i < n; ++i) {
                const char16_t c = s[i];
                if (c == u'"')
                    quoted = !quoted;
                else if (c == u'>' && !quoted)
                    break;
            }
            if (i >= n)
                break; // unterminated tag
            QStringView tag = source.sliced(pos, i - pos);
            pos = i + 1;
            inTag = false;

            if (tag.startsWith(u'/')) {
                // The name of an end tag is not compared with the open element.
                if (!open.empty())
                    close();
                continue;
            }

            const bool isHeader = tag.size() >= 4 && tag[0] == u'?' && (tag[1] == u'x' || tag[1] == u'X') &&
                                  (tag[2] == u'm' || tag[2] == u'M') && (tag[3] == u'l' || tag[3] == u'L');
            const bool selfClosing = tag.endsWith(u'/');
            if (selfClosing)
                tag.chop(1);

            TXmlNode* node = newNode();
            loose = node;

            // Attributes: a name between a space and the next "=", a value between the next two double quotes.
            attributes.clear();
            qsizetype from = 0;
            for (;;) {
                const qsizetype space = tag.indexOf(u' ', from);
                if (space < 0)
                    break;
                const qsizetype eq = tag.indexOf(u'=', space + 1);
                if (eq < 0)
                    break; // no "=" after this space means none after any later one either
                const qsizetype quote = tag.indexOf(u'"', eq + 1);
                const qsizetype endQuote = quote < 0 ? -1 : tag.indexOf(u'"', quote + 1);
                QStringView value;
                if (quote >= 0)
                    value = endQuote >= 0 ? tag.sliced(quote + 1, endQuote - quote - 1) : tag.sliced(quote + 1);
                const NamePool::Entry& name = names.attribute(tag.sliced(space + 1, eq - space - 1));
                auto* attribute = arena->make<TXmlAttribute>();
                attribute->FInArena = true;
                attributes.push_back(attribute);
                attribute->FName = name.name;
                attribute->FNameKey = name.key;
                attribute->FValue = sourceValue(value, *arena);
                if (endQuote < 0)
                    break;
                from = endQuote;
            }
            if (!attributes.empty()) {
                TXmlAttribute** items = arena->array<TXmlAttribute*>(attributes.size());
                std::copy(attributes.begin(), attributes.end(), items);
                node->FAttributes.FItems.adoptArena(items, int(attributes.size()));
                for (TXmlAttribute* attribute : attributes)
                    attribute->FCollection = &node->FAttributes;
                attributes.clear();
            }

            const qsizetype space = tag.indexOf(u' ');
            const NamePool::Entry& name = names.element(xmlTrimmed(space < 0 ? tag : tag.first(space)));
            node->FNodeName = name.name;
            node->FNameKey = name.key;

            if (isHeader) {
                // The prolog takes no content and leaves no current node. It is never linked into the tree, even
                // when it stands inside an element: the Header owns it.
                closeAll();
                loose = nullptr;
                FHeader.reset(node);
                FHeaderArena = arena;
                inText = false;
                continue;
            }
            if (!open.empty()) {
                node->FParent = open.back().node;
                pending.push_back(node);
            } else if (foundTop) {
                loose = nullptr;
                destroyXmlNode(node);
                break; // everything after the first top-level element is ignored
            } else {
                FRoot.reset(node);
                FRootArena = arena;
                foundTop = true;
            }
            loose = nullptr;
            inText = true;
            if (!selfClosing)
                open.push_back({node, pending.size()});
        }
        closeAll();
    } catch (...) {
        // Nodes still waiting for their parent's array belong to no list yet.
        for (TXmlAttribute* attribute : attributes)
            attribute->~TXmlAttribute();
        for (TXmlNode* node : pending)
            destroyXmlNode(node);
        if (loose)
            destroyXmlNode(loose);
        throw;
    }
}

QString TXmlParser::GetText() const
{
    if (!FRoot)
        throw EAbort();

    qsizetype total = kProlog.size();
    walkTree(
        static_cast<const TXmlNode*>(FRoot.get()),
        [&total](const TXmlNode* node) {
            total += 2 + node->NodeName().size() + xmlEscapedLength(xmlTrimmed(node->TextView()));
            for (const TXmlAttribute* attribute : node->Attributes())
                total += 4 + attribute->Name().size() + xmlEscapedLength(xmlTrimmed(attribute->ValueView()));
        },
        [&total](const TXmlNode* node) { total += 3 + node->NodeName().size(); });

    QString result(total, Qt::Uninitialized);
    QChar* out = result.data();
    prefaultXmlMemory(out, std::size_t(total) * sizeof(QChar));
    auto put = [&out](QStringView text) {
        std::copy(text.begin(), text.end(), out);
        out += text.size();
    };
    put(kProlog);
    walkTree(
        static_cast<const TXmlNode*>(FRoot.get()),
        [&](const TXmlNode* node) {
            *out++ = u'<';
            put(node->NodeName());
            for (const TXmlAttribute* attribute : node->Attributes()) {
                *out++ = u' ';
                put(attribute->Name());
                *out++ = u'=';
                *out++ = u'"';
                out = writeXmlEscaped(out, xmlTrimmed(attribute->ValueView()));
                *out++ = u'"';
            }
            *out++ = u'>';
            out = writeXmlEscaped(out, xmlTrimmed(node->TextView()));
        },
        [&](const TXmlNode* node) {
            *out++ = u'<';
            *out++ = u'/';
            put(node->NodeName());
            *out++ = u'>';
        });
    Q_ASSERT(out == result.constData() + total);
    return result;
}

void TXmlParser::SaveToStream(QIODevice& AStream) const
{
    QStringEncoder encoder(QStringEncoder::Utf8);
    constexpr qsizetype kChars = 64 * 1024;
    QByteArray chunk(encoder.requiredSpace(std::min(kChars, FText.size())), Qt::Uninitialized);
    qint64 used = 0; // how much of the chunk ever held text, and has to be wiped
    bool ok = true;
    for (qsizetype done = 0; ok && done < FText.size(); done += kChars) {
        const QStringView part = QStringView(FText).sliced(done, std::min(kChars, FText.size() - done));
        char* end = encoder.appendToBuffer(chunk.data(), part);
        const qint64 length = end - chunk.constData();
        used = std::max(used, length);
        ok = AStream.write(chunk.constData(), length) == length;
    }
    explicit_bzero(chunk.data(), std::size_t(used));
    if (!ok)
        throw ELWException(LwTr("Cannot write the document."));
}

void TXmlParser::SaveToFile(const QString& AFileName) const
{
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ELWException(LwTr("Cannot create file \"%1\".").arg(AFileName));
    SaveToStream(file);
    if (!file.commit())
        throw ELWException(LwTr("Cannot create file \"%1\".").arg(AFileName));
}

void TXmlParser::SecureClear()
{
    const auto fill = char16_t(QRandomGenerator::system()->generate());
    for (TXmlNode* top : {FRoot.get(), FHeader.get()}) {
        walkTree(
            top,
            [fill](TXmlNode* node) {
                wipeText(node->FText, fill);
                for (TXmlAttribute* attribute : node->Attributes())
                    wipeText(attribute->FValue, fill);
            },
            [](TXmlNode*) {});
    }
    // The views into FText were dropped above; now its characters go.
    wipeText(FText, fill);
}
