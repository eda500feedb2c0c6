#pragma once

#include "model/XmlArena.h"
#include "model/XmlAttribute.h"

#include <QAnyStringView>

// The attributes of one element in document order. The list owns its attributes.
class TXmlAttributeList
{
public:
    TXmlAttributeList() = default;
    ~TXmlAttributeList();
    TXmlAttributeList(const TXmlAttributeList&) = delete;
    TXmlAttributeList& operator=(const TXmlAttributeList&) = delete;

    // Appends an empty attribute and returns it; the list owns it.
    TXmlAttribute* Add();
    // The first attribute whose name matches (the searched name lower-cased with Unicode rules, the stored name
    // with ASCII rules), or nullptr.
    TXmlAttribute* Find(QAnyStringView AttrName) const;

    int Count() const { return FItems.size(); }
    // Indexed access; an index outside 0..Count()-1 throws std::out_of_range.
    TXmlAttribute* GetItem(int Index) const;
    // Copies name and value of AValue into the attribute at Index.
    void SetItem(int Index, const TXmlAttribute& AValue);
    TXmlAttribute* operator[](int Index) const { return GetItem(Index); }

    void Clear();

    TXmlAttribute* const* begin() const { return FItems.begin(); }
    TXmlAttribute* const* end() const { return FItems.end(); }

private:
    friend class TXmlNode;
    friend class TXmlParser;

    void append(TXmlAttribute* AItem);

    TXmlPtrArray<TXmlAttribute> FItems;
};
