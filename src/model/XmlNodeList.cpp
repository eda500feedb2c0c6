#include "model/XmlNodeList.h"

#include "model/XmlNode.h"
#include "model/XmlText.h"

#include <QHash>
#include <stdexcept>
#include <vector>

namespace {
// Lists up to this length are scanned; longer ones get a name index on their first lookup.
constexpr int kIndexThreshold = 24;
} // namespace

// First position of each name key. Different names may share a key; a lookup that lands on the wrong name
// scans on from there.
struct TXmlNodeList::NameIndex
{
    QHash<quint32, int> first;
};

TXmlNodeList::TXmlNodeList() = default;

TXmlNodeList::~TXmlNodeList()
{
    Clear();
}

void destroyXmlNode(TXmlNode* ANode)
{
    if (ANode->FInArena)
        ANode->~TXmlNode();
    else
        delete ANode;
}

void TXmlNodeList::append(TXmlNode* ANode)
{
    FItems.push_back(ANode);
    ANode->FCollection = this;
    if (FIndex && !FIndex->first.contains(ANode->FNameKey))
        FIndex->first.insert(ANode->FNameKey, FItems.size() - 1);
}

TXmlNode* TXmlNodeList::Add()
{
    FItems.reserve(FItems.size() + 1);
    if (FIndex)
        FIndex->first.reserve(FIndex->first.size() + 1);
    auto* node = new TXmlNode;
    append(node);
    return node;
}

TXmlNode* TXmlNodeList::Find(QAnyStringView ANodeName) const
{
    const int count = FItems.size();
    if (count == 0)
        return nullptr;
    const TXmlNameArg arg(ANodeName);
    const QStringView name = arg.view();
    const quint32 key = xmlNameKey(name);
    int start = 0;
    if (count > kIndexThreshold) {
        if (!FIndex) {
            auto index = std::make_unique<NameIndex>();
            index->first.reserve(count);
            // Walking backwards leaves the first position of each key in the index.
            for (int i = count; i-- > 0;)
                index->first.insert(FItems[i]->FNameKey, i);
            FIndex = std::move(index);
        }
        const auto it = FIndex->first.constFind(key);
        if (it == FIndex->first.cend())
            return nullptr;
        start = it.value();
    }
    for (int i = start; i < count; ++i) {
        TXmlNode* node = FItems[i];
        if (node->FNameKey == key && xmlSameNameAscii(node->FNodeName, name))
            return node;
    }
    return nullptr;
}

TXmlNode* TXmlNodeList::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("node index out of range");
    return FItems[Index];
}

void TXmlNodeList::Clear()
{
    FIndex.reset();
    if (FItems.empty())
        return;
    // Destroy the subtree without recursion: move each node's children onto a work list before destroying it.
    std::vector<TXmlNode*> pending;
    FItems.takeAll(pending);
    while (!pending.empty()) {
        TXmlNode* node = pending.back();
        pending.pop_back();
        node->FChildNodes.FIndex.reset();
        node->FChildNodes.FItems.takeAll(pending);
        node->FCollection = nullptr;
        destroyXmlNode(node);
    }
}

void TXmlNodeList::nameChanged()
{
    FIndex.reset();
}
