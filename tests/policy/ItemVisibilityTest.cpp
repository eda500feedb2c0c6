#include "policy/ItemVisibility.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"

#include <gtest/gtest.h>

namespace {

// Lists show what the user may read or use, whichever of the two rights the policy leaves.
TEST(ItemVisibility, ListedWithTheReadOrTheUseRight)
{
    constexpr quint32 All = 0xFFFFFFFFu;
    struct Case
    {
        quint32 databaseRights;
        quint32 denied;
        quint32 allowed;
        bool listed;
    };
    const Case cases[] = {
        {All, 0, 0, true},
        {All, arRead, 0, true}, // the use right falls back to the database's read default
        {All, arUse, 0, true},
        {All, arRead | arUse, 0, false},
        {All, arRead | arUse, arRead | arUse, false}, // a deny wins over an allow
        {All & ~quint32(arRead), 0, 0, false},
        {All & ~quint32(arRead), 0, arUse, true},
        {All & ~quint32(arRead), 0, arRead, true},
    };
    for (const Case& c : cases) {
        TPassFile database;
        TInfo2Item* entry = database.Passwords.Add();
        database.AccessPolicy = true;
        database.AccessRights = c.databaseRights;
        database.AccessDeny = {entry->FingerPrint() + QLatin1Char('=') + QString::number(c.denied)};
        database.AccessAllow = {entry->FingerPrint() + QLatin1Char('=') + QString::number(c.allowed)};
        database.ApplyAccessRights();
        EXPECT_EQ(IsListed(*entry), c.listed) << c.databaseRights << " " << c.denied << " " << c.allowed;
    }
}

} // namespace
