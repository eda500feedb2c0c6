/*
 * An item is listed when either its read right or its use right holds.
 */
#include "policy/ItemVisibility.h"

#include "model/Info2Item.h"

bool IsListed(const TInfo2Item& item)
{
    return item.CanRead() || item.CanUse();
}
