/*
 * Numbers, picks and remembers the TANs of one list. A TAN is remembered only if this list holds
 * it, and it is forgotten when the list reports its removal through ItemRemoved.
 */
#include "model/TANItems.h"

#include <algorithm>

TTANItem* TTANItems::Add()
{
    // Taken before Append so that the new TAN is not counted yet: on an empty list it gets "1";
    // taken after, it would get "2".
    const QString number = GetLastNumber();
    TTANItem* tan = Append(std::make_unique<TTANItem>());
    tan->sNumber = number;
    return tan;
}

QString TTANItems::GetLastNumber() const
{
    // Starting from Count() keeps the number above the list size even when stored numbers are
    // lower or not numeric, e.g. numbers "1", "7" and "x" in three TANs give max(3, 7) + 1 = "8".
    qint64 highest = Count();
    for (const TTANItem* tan : *this) {
        bool ok = false;
        const qint64 number = tan->sNumber.toInt(&ok);
        if (ok)
            highest = std::max(highest, number);
    }
    return QString::number(highest + 1);
}

TTANItem* TTANItems::GetFirstTAN() const
{
    for (TTANItem* tan : *this) {
        if (tan->Used < 1.0)
            return tan;
    }
    return nullptr;
}

TTANItem* TTANItems::ActiveTAN() const
{
    if (FActiveTAN && !(FActiveTAN->Used > 1.0))
        return FActiveTAN;
    return GetFirstTAN();
}

void TTANItems::SetActiveTAN(TTANItem* ATAN)
{
    // only a TAN of this list can be remembered; anything else would outlive its owner unnoticed
    FActiveTAN = (ATAN && ATAN->Collection() == this) ? ATAN : nullptr;
}

void TTANItems::ItemRemoved(TTANItem* item)
{
    if (item == FActiveTAN)
        FActiveTAN = nullptr;
}
