/*
 * Owns attributes in a pointer array; attributes from Add live on the heap, those flagged FInArena
 * only have their destructor run, since their memory goes back with the arena. Find and indexed
 * access hand out pointers the list still owns.
 */
#include "model/XmlAttributeList.h"

#include "model/XmlText.h"

#include <stdexcept>

TXmlAttributeList::~TXmlAttributeList()
{
    Clear();
}

void TXmlAttributeList::append(TXmlAttribute* AItem)
{
    AItem->FCollection = this;
    FItems.push_back(AItem);
}

TXmlAttribute* TXmlAttributeList::Add()
{
    // Reserving before the allocation means a failing reserve throws before any attribute exists,
    // and the push_back in append has room already.
    FItems.reserve(FItems.size() + 1);
    auto* item = new TXmlAttribute;
    append(item);
    return item;
}

TXmlAttribute* TXmlAttributeList::Find(QAnyStringView AttrName) const
{
    if (FItems.empty())
        return nullptr;
    const TXmlNameArg name(AttrName);
    const TXmlAttrSearch search(name.view());
    for (TXmlAttribute* item : FItems)
        if (item->FNameKey == search.key && search.matches(item->FName))
            return item;
    return nullptr;
}

TXmlAttribute* TXmlAttributeList::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("attribute index out of range");
    return FItems[Index];
}

void TXmlAttributeList::SetItem(int Index, const TXmlAttribute& AValue)
{
    GetItem(Index)->Assign(AValue);
}

void TXmlAttributeList::Clear()
{
    for (TXmlAttribute* item : FItems) {
        if (item->FInArena)
            item->~TXmlAttribute();
        else
            delete item;
    }
    FItems.clear();
}
