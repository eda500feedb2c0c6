/*
 * Keeps a transaction number's value only in protected form; GetValue and SetValue convert on each
 * access.
 */
#include "model/TANItem.h"

#include "crypto/ValueProtection.h"

QString TTANItem::GetValue() const
{
    return UnprotectValue(Value);
}

void TTANItem::SetValue(const QString& AValue)
{
    Value = ProtectValue(AValue);
}

void TTANItem::Assign(const TTANItem& source)
{
    if (&source == this)
        return;
    sNumber = source.sNumber;
    // Copies the protected bytes as they are, without unprotecting them.
    Value = source.Value;
    Used = source.Used;
    Amount = source.Amount;
    Comment = source.Comment;
    CCode = source.CCode;
}
