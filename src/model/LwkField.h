#pragma once

#include "model/RareValue.h"
#include <QString>

class TLwkFields;
class TInfo2Item;
template <class TItem, class TList> class TOwnedList;

// One custom field of an entry (or of the database's global fields). `Value` holds the protected form; GetValue
// and SetValue convert.
class TLwkField
{
public:
    TLwkField() = default;
    TLwkField(const TLwkField&) = delete;
    TLwkField& operator=(const TLwkField&) = delete;

    QString name;        // label, also the key the field is found by
    QByteArray Value;    // protected form
    bool Visible = true; // false: the value is shown as dots
    int TabOrder = 0;
    TRareText InputId; // web-form input this field fills

    // The plain value. Protected under the owner entry's second key when that entry has the second password on and
    // is of class icPassword, otherwise under the fixed protection key. A wrong key raises the cipher layer's error.
    QString GetValue() const;
    void SetValue(const QString& AValue);

    // True when another field of the same list has the name ANewName (ASCII case-insensitive).
    bool IsThisNameExists(const QString& ANewName) const;

    // Copies name, Value (protected form), Visible and InputId; TabOrder stays.
    void Assign(const TLwkField& source);

    TLwkFields* Collection() const { return FCollection; }
    // The entry owning the list, or none (global fields, or a field in no list).
    TInfo2Item* OwnerItem() const;

private:
    friend class TOwnedList<TLwkField, TLwkFields>;
    TLwkFields* FCollection = nullptr;
};
