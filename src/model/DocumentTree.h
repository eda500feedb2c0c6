#pragma once

#include "model/DocumentNumbers.h"
#include "model/DocumentScanner.h"
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

// A small tree of one part of a document (the header, an entry with its history, a list of the data section), built
// from the scanner's events into storage that is reused from one part to the next, so that reading a large document
// part by part allocates almost nothing per part. Texts and attribute values stay raw UTF-8 until asked for.
class TDocumentTree : public TDocumentScanner::IHandler
{
public:
    using TNode = int; // index of a node; NoNode for none
    static constexpr TNode NoNode = -1;

    ~TDocumentTree() override;

    // Forgets every node; the storage stays for the next part.
    void Clear();
    // True while an element of the part is still open.
    bool IsOpen() const { return !FOpen.empty(); }
    // The first top-level element of the part, or NoNode.
    TNode Root() const { return FNodes.empty() ? NoNode : 0; }
    // The element started last, or NoNode.
    TNode Last() const { return TNode(FNodes.size()) - 1; }
    // A number the builder may note on an element (what it stands for), so that readers need not work it out from
    // the name again; -1 until set.
    void SetTag(TNode node, int tag) { FNodes[size_t(node)].tag = tag; }
    int Tag(TNode node) const { return FNodes[size_t(node)].tag; }

    // ---- building
    void StartElement(QByteArrayView name, const std::vector<TDocumentScanner::TAttribute>& attributes) override;
    void EndElement() override;
    void Text(QByteArrayView piece, bool first, bool last) override;

    // ---- reading (a node may be NoNode: it has no name, text, children or attributes)
    QByteArrayView Name(TNode node) const;
    // Raw text, trimmed.
    QByteArrayView RawText(TNode node) const;
    // The text as a value: trimmed, entities replaced.
    QString Text(TNode node) const;
    TNode FirstChild(TNode node) const { return node == NoNode ? NoNode : FNodes[size_t(node)].firstChild; }
    TNode Next(TNode node) const { return FNodes[size_t(node)].next; }
    // Top-level elements follow the root as its siblings.
    bool HasChildren(TNode node) const { return FirstChild(node) != NoNode; }
    // The first child of that name (ASCII letters without case), or NoNode.
    TNode Find(TNode node, QByteArrayView name) const;
    bool HasAttribute(TNode node, QByteArrayView name) const { return attribute(node, name) >= 0; }
    QByteArrayView RawAttribute(TNode node, QByteArrayView name) const;
    QString Attribute(TNode node, QByteArrayView name) const;

    // Replays the subtree of `node` (with the following top-level siblings when `siblings`) as scanner events.
    void Replay(TNode node, TDocumentScanner::IHandler& handler, bool siblings) const;

private:
    struct TRange
    {
        qsizetype at = 0;
        qsizetype size = 0;
    };
    struct TNodeData
    {
        TRange name;
        TRange text;
        int firstAttribute = 0;
        int attributeCount = 0;
        TNode firstChild = NoNode;
        TNode lastChild = NoNode;
        TNode next = NoNode;
        int tag = -1;
    };
    struct TAttributeData
    {
        TRange name; // trimmed and unescaped
        TRange value;
    };

    TRange store(QByteArrayView bytes);
    QByteArrayView view(TRange range) const { return QByteArrayView(FBytes.constData() + range.at, range.size); }
    int attribute(TNode node, QByteArrayView name) const;

    QByteArray FBytes;
    qsizetype FLength = 0;
    std::vector<TNodeData> FNodes;
    std::vector<TAttributeData> FAttributes;
    std::vector<TNode> FOpen;
    TNode FLastTop = NoNode;
    qsizetype FRunStart = 0; // where the text run being read began in FBytes
};

// A value read from raw document text, kept as valid UTF-8 bytes (protected forms, which are ASCII in every
// document this program writes): trimmed, entities replaced.
QByteArray documentBytes(QByteArrayView raw);

// A node of a TDocumentTree with the reads a document's elements need. It refers to the tree, which outlives it.
class TDocumentPart
{
public:
    TDocumentPart(const TDocumentTree& tree, TDocumentTree::TNode node) : T(tree), N(node) {}
    bool exists() const { return N != TDocumentTree::NoNode; }
    TDocumentPart child(QByteArrayView name) const { return TDocumentPart(T, T.Find(N, name)); }
    QByteArrayView raw() const { return T.RawText(N); }
    QString string() const { return T.Text(N); }
    QByteArrayView rawChild(QByteArrayView name) const { return T.RawText(T.Find(N, name)); }
    QString childString(QByteArrayView name) const { return T.Text(T.Find(N, name)); }
    QByteArray childBytes(QByteArrayView name) const { return documentBytes(T.RawText(T.Find(N, name))); }
    QByteArrayView rawAttr(QByteArrayView name) const { return T.RawAttribute(N, name); }
    QString attr(QByteArrayView name) const { return T.Attribute(N, name); }
    QByteArray attrBytes(QByteArrayView name) const { return documentBytes(T.RawAttribute(N, name)); }
    bool hasAttr(QByteArrayView name) const { return T.HasAttribute(N, name); }
    template <class F> void forEachChild(F&& f) const
    {
        for (TDocumentTree::TNode c = T.FirstChild(N); c != TDocumentTree::NoNode; c = T.Next(c))
            f(TDocumentPart(T, c));
    }
    int childCount() const
    {
        int n = 0;
        for (TDocumentTree::TNode c = T.FirstChild(N); c != TDocumentTree::NoNode; c = T.Next(c))
            ++n;
        return n;
    }
    TDocumentTree::TNode node() const { return N; }
    const TDocumentTree& tree() const { return T; }

private:
    const TDocumentTree& T;
    TDocumentTree::TNode N;
};

// A value read from raw document text: trimmed, entities replaced, decoded from UTF-8.
QString documentValue(QByteArrayView raw);

// Calls f with the trimmed value as a QStringView, without allocating for short plain texts (numbers, dates, flags).
template <class F> auto withDocumentValue(QByteArrayView raw, F&& f)
{
    const QByteArrayView text = scantext::trimmed(raw);
    char16_t local[64];
    if (text.size() <= qsizetype(std::size(local)) && !text.contains('&')) {
        bool ascii = true;
        for (qsizetype i = 0; i < text.size(); ++i) {
            ascii = ascii && quint8(text[i]) < 0x80;
            local[i] = char16_t(quint8(text[i]));
        }
        if (ascii)
            return f(QStringView(local, text.size()));
    }
    const QString value = documentValue(text);
    return f(QStringView(value));
}

// Numbers, flags and dates of raw document text; the default when the value is missing or unreadable.
namespace docraw {
inline qint32 readInt(QByteArrayView raw, qint32 fallback)
{
    return withDocumentValue(raw, [&](QStringView v) { return docnum::readInt(v, fallback); });
}
inline quint32 readUInt(QByteArrayView raw, quint32 fallback)
{
    return withDocumentValue(raw, [&](QStringView v) { return docnum::readUInt(v, fallback); });
}
inline bool readBool(QByteArrayView raw, bool fallback)
{
    return withDocumentValue(raw, [&](QStringView v) { return docnum::readBool(v, fallback); });
}
inline double readDate(QByteArrayView raw, double fallback)
{
    return withDocumentValue(raw, [&](QStringView v) { return docnum::readDate(v, fallback); });
}
inline qint64 readCurrency(QByteArrayView raw, qint64 fallback)
{
    return withDocumentValue(raw, [&](QStringView v) { return docnum::readCurrency(v, fallback); });
}
} // namespace docraw
