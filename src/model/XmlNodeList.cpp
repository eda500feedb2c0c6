#include "model/XmlNodeList.h"

#include "model/XmlNode.h"
#include "model/XmlText.h"

#include <QHash>
#include <stdexcept>

namespace {
// Lists up to this length are scanned; longer ones get a name index on their first lookup.
constexpr std::size_t kIndexThreshold = 24;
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

void TXmlNodeList::append(TXmlNode* ANode)
{
    FItems.push_back(ANode);
    ANode->FCollection = this;
    if (FIndex && !FIndex->first.contains(ANode->FNameKey))
        FIndex->first.insert(ANode->FNameKey, int(FItems.size() - 1));
}

TXmlNode* TXmlNodeList::Add()
{
    auto* node = new TXmlNode;
    try {
        FItems.reserve(FItems.size() + 1);
    } catch (...) {
        delete node;
        throw;
    }
    if (FIndex)
        FIndex->first.reserve(FIndex->first.size() + 1);
    append(node);
    return node;
}

TXmlNode* TXmlNodeList::Find(QAnyStringView ANodeName) const
{
    const std::size_t count = FItems.size();
    if (count == 0)
        return nullptr;
    const TXmlNameArg arg(ANodeName);
    const QStringView name = arg.view();
    const quint32 key = xmlNameKey(name);
    std::size_t start = 0;
    if (count > kIndexThreshold) {
        if (!FIndex) {
            auto index = std::make_unique<NameIndex>();
            index->first.reserve(qsizetype(count));
            // Walking backwards leaves the first position of each key in the index.
            for (std::size_t i = count; i-- > 0;)
                index->first.insert(FItems[i]->FNameKey, int(i));
            FIndex = std::move(index);
        }
        const auto it = FIndex->first.constFind(key);
        if (it == FIndex->first.cend())
            return nullptr;
        start = std::size_t(it.value());
    }
    for (std::size_t i = start; i < count; ++i) {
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
    return FItems[std::size_t(Index)];
}

void TXmlNodeList::Clear()
{
    FIndex.reset();
    if (FItems.empty())
        return;
    // Destroy the subtree without recursion: move each node's children onto a work list before deleting it.
    std::vector<TXmlNode*> pending;
    pending.swap(FItems);
    while (!pending.empty()) {
        TXmlNode* node = pending.back();
        pending.pop_back();
        std::vector<TXmlNode*>& children = node->FChildNodes.FItems;
        if (!children.empty()) {
            pending.insert(pending.end(), children.begin(), children.end());
            children.clear();
        }
        node->FCollection = nullptr;
        delete node;
    }
}

void TXmlNodeList::nameChanged()
{
    FIndex.reset();
}
