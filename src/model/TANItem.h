#pragma once

#include "model/Currency.h"
#include "model/DateTimeUtils.h"
#include <QString>

class TTANItems;
template <class TItem, class TList> class TOwnedList;

// One transaction number. `Value` holds the protected form (always under the fixed protection key).
class TTANItem
{
public:
    TTANItem() = default;
    TTANItem(const TTANItem&) = delete;
    TTANItem& operator=(const TTANItem&) = delete;

    QString sNumber;    // running number, as text
    QByteArray Value;   // protected form
    TDateTime Used = 0; // below 1.0: not used yet
    TCurrency Amount;
    QString Comment;
    QString CCode; // confirmation code

    bool IsUsed() const { return Used >= 1.0; }

    QString GetValue() const;
    void SetValue(const QString& AValue);

    // Copies all six values.
    void Assign(const TTANItem& source);

    TTANItems* Collection() const { return FCollection; }

private:
    friend class TOwnedList<TTANItem, TTANItems>;
    TTANItems* FCollection = nullptr;
};
