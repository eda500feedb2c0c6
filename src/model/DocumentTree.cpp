/*
 * Builds a small tree from scanner events and reads it back, keeping every name, text and
 * attribute value in one reusable byte buffer. Nodes and attributes hold offset ranges into that
 * buffer rather than pointers, so the buffer can grow without disturbing them. Children hang off a
 * parent through firstChild, lastChild and next, and top-level elements chain through next from
 * the root. Clear wipes the stored bytes before the next part is built, and Replay feeds a stored
 * subtree to another handler as events. Values stay raw until Text or Attribute trims and
 * unescapes them.
 */
#include "model/DocumentTree.h"

#include "crypto/Wiping.h"
#include "model/XmlText.h"
#include <cstring>

QString documentValue(QByteArrayView raw)
{
    const QByteArrayView text = scantext::trimmed(raw);
    // Text that is empty after trimming gives a null QString.
    if (text.isEmpty())
        return QString();
    QString value = QString::fromUtf8(text);
    if (text.contains('&')) {
        QString unescaped = xmlUnescape(value);
        // The decoded copy may hold secret text, so it is wiped once the unescaped value exists.
        WipeString(value);
        return unescaped;
    }
    return value;
}

QByteArray documentBytes(QByteArrayView raw)
{
    const QByteArrayView text = scantext::trimmed(raw);
    for (const char c : text) {
        // Anything beyond plain ASCII goes the long way, which unescapes and repairs broken UTF-8.
        if (c == '&' || quint8(c) >= 0x80) {
            QString value = documentValue(text);
            QByteArray bytes = value.toUtf8();
            WipeString(value);
            return bytes;
        }
    }
    // Plain ASCII without entities needs no decoding, so the trimmed bytes are copied as they are.
    return text.toByteArray();
}

TDocumentTree::~TDocumentTree()
{
    WipeBytes(FBytes);
}

void TDocumentTree::Clear()
{
    // The texts may be secret: what was stored goes before the storage is reused.
    if (FLength > 0)
        WipeMemory(FBytes.data(), std::size_t(FLength));
    // Only the length goes back to zero; FBytes keeps its capacity for the next part.
    FLength = 0;
    FNodes.clear();
    FAttributes.clear();
    FOpen.clear();
    // Without this reset, the next part's first top-level element would be linked after a node
    // that no longer exists.
    FLastTop = NoNode;
}

TDocumentTree::TRange TDocumentTree::store(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return TRange{FLength, 0};
    if (FBytes.size() - FLength < bytes.size())
        ResizeWiping(FBytes, FLength, std::max({FBytes.size() * 2, FLength + bytes.size(), qsizetype(4096)}));
    std::memcpy(FBytes.data() + FLength, bytes.data(), std::size_t(bytes.size()));
    const TRange range{FLength, bytes.size()};
    FLength += bytes.size();
    return range;
}

void TDocumentTree::StartElement(QByteArrayView name, const std::vector<TDocumentScanner::TAttribute>& attributes)
{
    // A node's index is its position in FNodes, so node 0 is always Root.
    const TNode node = TNode(FNodes.size());
    TNodeData data;
    data.name = store(name);
    // A node's attributes take one unbroken run of FAttributes, starting at firstAttribute.
    data.firstAttribute = int(FAttributes.size());
    data.attributeCount = int(attributes.size());
    FNodes.push_back(data);
    for (const TDocumentScanner::TAttribute& a : attributes) {
        // Attribute names are compared trimmed and unescaped; they are short, so the unescaping goes through text.
        const QByteArrayView trimmedName = scantext::trimmed(a.name);
        TAttributeData stored;
        stored.name = trimmedName.contains('&') ? store(documentValue(trimmedName).toUtf8()) : store(trimmedName);
        // Values are stored untrimmed; RawAttribute trims them when read.
        stored.value = store(a.value);
        FAttributes.push_back(stored);
    }
    // With nothing open the element is top-level, so it is chained after the previous top-level
    // element.
    if (FOpen.empty()) {
        if (FLastTop != NoNode)
            FNodes[size_t(FLastTop)].next = node;
        FLastTop = node;
    } else {
        TNodeData& parent = FNodes[size_t(FOpen.back())];
        // lastChild lets a new child be appended without walking the sibling chain.
        if (parent.lastChild == NoNode)
            parent.firstChild = node;
        else
            FNodes[size_t(parent.lastChild)].next = node;
        parent.lastChild = node;
    }
    // Text and child elements that follow attach to this node until EndElement pops it.
    FOpen.push_back(node);
}

void TDocumentTree::EndElement()
{
    // An end with no open element is ignored.
    if (!FOpen.empty())
        FOpen.pop_back();
}

void TDocumentTree::Text(QByteArrayView piece, bool first, bool last)
{
    // Text outside any element is dropped before anything is stored.
    if (FOpen.empty())
        return;
    if (first)
        FRunStart = FLength;
    store(piece);
    if (!last)
        return;
    // Only a whole run replaces the element's text. When the run it replaces was stored right before it (text
    // broken up by elements that were not kept), the new run takes its place, so that such text costs only its
    // final run.
    TRange& text = FNodes[size_t(FOpen.back())].text;
    qsizetype at = FRunStart;
    // Example: the element's text is {100, 5} and a new run spans 105 to 112; the 7 bytes move to
    // 100, bytes 107 to 111 are wiped, FLength becomes 107, and the text becomes {100, 7}.
    if (text.size > 0 && text.at + text.size == FRunStart) {
        const qsizetype size = FLength - FRunStart;
        std::memmove(FBytes.data() + text.at, FBytes.constData() + FRunStart, std::size_t(size));
        WipeMemory(FBytes.data() + text.at + size, std::size_t(FLength - text.at - size));
        at = text.at;
        FLength = at + size;
    }
    text = TRange{at, FLength - at};
}

QByteArrayView TDocumentTree::Name(TNode node) const
{
    return node == NoNode ? QByteArrayView() : view(FNodes[size_t(node)].name);
}

QByteArrayView TDocumentTree::RawText(TNode node) const
{
    return node == NoNode ? QByteArrayView() : scantext::trimmed(view(FNodes[size_t(node)].text));
}

QString TDocumentTree::Text(TNode node) const
{
    return documentValue(RawText(node));
}

TDocumentTree::TNode TDocumentTree::Find(TNode node, QByteArrayView name) const
{
    for (TNode child = FirstChild(node); child != NoNode; child = Next(child))
        if (scantext::sameName(view(FNodes[size_t(child)].name), name))
            return child;
    return NoNode;
}

int TDocumentTree::attribute(TNode node, QByteArrayView name) const
{
    if (node == NoNode)
        return -1;
    const TNodeData& data = FNodes[size_t(node)];
    for (int i = data.firstAttribute; i < data.firstAttribute + data.attributeCount; ++i)
        if (scantext::sameName(view(FAttributes[size_t(i)].name), name))
            return i;
    return -1;
}

QByteArrayView TDocumentTree::RawAttribute(TNode node, QByteArrayView name) const
{
    const int i = attribute(node, name);
    return i < 0 ? QByteArrayView() : scantext::trimmed(view(FAttributes[size_t(i)].value));
}

QString TDocumentTree::Attribute(TNode node, QByteArrayView name) const
{
    return documentValue(RawAttribute(node, name));
}

void TDocumentTree::Replay(TNode node, TDocumentScanner::IHandler& handler, bool siblings) const
{
    std::vector<TDocumentScanner::TAttribute> attributes;
    std::vector<TNode> stack;
    // With siblings set, the loop moves to the next sibling of top after closing its subtree.
    for (TNode top = node; top != NoNode; top = siblings ? Next(top) : NoNode) {
        // Depth first without recursion: a node is opened, its children follow, then it closes.
        stack.push_back(top);
        bool opening = true;
        TNode current = top;
        while (!stack.empty()) {
            if (opening) {
                const TNodeData& data = FNodes[size_t(current)];
                attributes.clear();
                for (int i = data.firstAttribute; i < data.firstAttribute + data.attributeCount; ++i)
                    attributes.push_back({view(FAttributes[size_t(i)].name), view(FAttributes[size_t(i)].value)});
                handler.StartElement(view(data.name), attributes);
                // Each element's text goes out as one whole run, right after its start and before
                // its children.
                handler.Text(view(data.text), true, true);
                if (data.firstChild != NoNode) {
                    current = data.firstChild;
                    stack.push_back(current);
                    continue;
                }
            }
            handler.EndElement();
            const TNode done = stack.back();
            stack.pop_back();
            // The top node's own sibling is not followed here; the outer loop decides that.
            if (stack.empty())
                break;
            const TNode next = FNodes[size_t(done)].next;
            // If the closed node has no sibling, the next pass closes its parent.
            opening = next != NoNode;
            if (opening) {
                current = next;
                stack.push_back(current);
            }
        }
    }
}
