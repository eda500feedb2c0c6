/*
 * Stores a field's value in protected form and converts it on each GetValue and SetValue, using
 * the key of the entry that owns the field's list, or a null key when the field has no list or the
 * list has no owner.
 */
#include "model/LwkField.h"

#include "crypto/ValueProtection.h"
#include "model/Info2Item.h"
#include "model/LwkFields.h"
#include "model/TextUtils.h"

TInfo2Item* TLwkField::OwnerItem() const
{
    return FCollection ? FCollection->GetOwner() : nullptr;
}

QString TLwkField::GetValue() const
{
    // Empty maps to empty in both directions without calling the cipher layer.
    if (Value.isEmpty())
        return QString();
    const TInfo2Item* owner = OwnerItem();
    return UnprotectValue(Value, owner ? owner->CustomFieldKey() : nullptr);
}

void TLwkField::SetValue(const QString& AValue)
{
    if (AValue.isEmpty()) {
        Value.clear();
        return;
    }
    const TInfo2Item* owner = OwnerItem();
    Value = ProtectValue(AValue, owner ? owner->CustomFieldKey() : nullptr);
}

bool TLwkField::IsThisNameExists(const QString& ANewName) const
{
    if (!FCollection)
        return false;
    for (const TLwkField* other : *FCollection) {
        // Skipping the field itself lets it keep its own name in any case.
        if (other != this && SameTextAscii(other->name, ANewName))
            return true;
    }
    return false;
}

void TLwkField::Assign(const TLwkField& source)
{
    if (&source == this)
        return;
    name = source.name;
    Value = source.Value;
    Visible = source.Visible;
    InputId = source.InputId;
}
