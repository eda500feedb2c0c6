#pragma once

#include "model/XmlArena.h"

#include <QAnyStringView>
#include <memory>

class TXmlNode;

// Destroys a node with its subtree, wherever its memory came from.
void destroyXmlNode(TXmlNode* ANode);

// The child elements of a node in document order. The list owns its nodes; destroying or clearing it destroys
// them with all their descendants (without recursion, so that deeply nested documents cannot exhaust the stack).
//
// Find returns the first node in document order whose name matches ignoring ASCII case. Short lists are scanned;
// a long list (a folder with thousands of entries) builds a small name index on its first lookup, kept up to date
// by Add and dropped when a node in it is renamed, so that repeated lookups do not make a reader quadratic.
class TXmlNodeList
{
public:
    TXmlNodeList();
    ~TXmlNodeList();
    TXmlNodeList(const TXmlNodeList&) = delete;
    TXmlNodeList& operator=(const TXmlNodeList&) = delete;

    // Appends a new empty node and returns it; the list owns it. Its Parent stays unset (TXmlNode::AddChild sets it).
    TXmlNode* Add();
    TXmlNode* Find(QAnyStringView ANodeName) const;

    int Count() const { return FItems.size(); }
    // Indexed access; an index outside 0..Count()-1 throws std::out_of_range.
    TXmlNode* GetItem(int Index) const;
    TXmlNode* operator[](int Index) const { return GetItem(Index); }

    void Clear();
    void Reserve(int ACount) { FItems.reserve(ACount); }

    TXmlNode* const* begin() const { return FItems.begin(); }
    TXmlNode* const* end() const { return FItems.end(); }

private:
    friend class TXmlNode;
    friend class TXmlParser;
    struct NameIndex;

    void append(TXmlNode* ANode);
    void nameChanged();

    TXmlPtrArray<TXmlNode> FItems;
    mutable std::unique_ptr<NameIndex> FIndex;
};
