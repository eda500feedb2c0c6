#pragma once

#include "model/OwnedList.h"
#include "model/TANItem.h"

// The TANs of one entry, with the TAN currently offered.
class TTANItems : public TOwnedList<TTANItem, TTANItems>
{
public:
    TTANItems() = default;

    // Appends a TAN numbered GetLastNumber().
    TTANItem* Add();
    // One above both the count of TANs and the highest number in use (non-numbers count as 0), as decimal text.
    QString GetLastNumber() const;
    // The first TAN not used yet, or nullptr.
    TTANItem* GetFirstTAN() const;

    // The remembered TAN while it is not used (Used not above 1.0), otherwise GetFirstTAN().
    TTANItem* ActiveTAN() const;
    // Remembers ATAN (a TAN of this list, or nullptr). The reference never outlives the TAN: removing the TAN
    // from the list forgets it.
    void SetActiveTAN(TTANItem* ATAN);

    void Assign(const TTANItems& ASource) { AssignItems(ASource); }

protected:
    void ItemRemoved(TTANItem* item) override;

private:
    TTANItem* FActiveTAN = nullptr;
};
