#pragma once

#include "model/LwkField.h"
#include "model/OwnedList.h"

class TInfo2Item;

// The custom fields of one entry (owner: that entry), or the database's global fields (no owner).
class TLwkFields : public TOwnedList<TLwkField, TLwkFields>
{
public:
    explicit TLwkFields(TInfo2Item* AOwner = nullptr) : FOwner(AOwner) {}

    TInfo2Item* GetOwner() const { return FOwner; }

    // Appends a new, visible field.
    TLwkField* Add();
    // First field named AName (ASCII case-insensitive), or nullptr.
    TLwkField* Find(const QString& AName) const;
    // ABaseName if no field has that name, else the first free "ABaseName (n)" for n = 2, 3, ...
    QString GetUniqueItemName(const QString& ABaseName) const;

    // Replaces the fields by copies of ASource's fields.
    void Assign(const TLwkFields& ASource) { AssignItems(ASource); }

private:
    TInfo2Item* FOwner;
};
