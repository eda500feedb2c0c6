/*
 * Tests the row tables that EntryRows gives each info class, from the order, control name, kind
 * and bound standard field of every row to the extra entry values some rows also write. They also
 * cover the labels RowLabel builds, the fixed list contents, DayNumberOf's fallback, and whether
 * the detail rows still show secrets once an entry's second key is forgotten. rowsText flattens a
 * class's rows into one string, so each class is checked by a single comparison. Each test builds
 * its own items, and nothing is shared between tests.
 */
#include "model/Info2Item.h"
#include "ui/DetailsContent.h"
#include "ui/EntryLayout.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// "control/kind" (field rows add "#n") of each row, in order.
QString rowsText(TInfoClass infoClass)
{
    QStringList parts;
    for (const TEntryRow& row : EntryRows(infoClass)) {
        // For example, a row with control "edtUser" and kind 4 gives "edtUser/4", and a field row
        // bound to standard field 2 then gets "#2" appended.
        QString part = QStringLiteral("%1/%2").arg(QLatin1String(row.Control)).arg(row.Kind);
        if (row.Binding == TRowBinding::Field)
            part += QStringLiteral("#%1").arg(row.Field);
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

TEST(EntryLayout, RowsOfEachClass)
{
    // Four classes are expected to share this exact list, and none of its rows is bound to a
    // standard field, since no part carries a "#".
    const QString loginRows = "edtDescription/8 edtUser/4 edtPassword/11 edtURL/13 cbCategory/9 cbImportance/10 "
                              "dtExpiresOn/12 memComments/7";
    // Rows without "#" may sit between field rows, as the URL, user name and password rows of
    // icECCard do. icDocument expects no rows at all, and joining an empty list gives an empty
    // string.
    const struct
    {
        TInfoClass infoClass;
        QString rows;
    } cases[] = {
        {icPassword, loginRows},
        {icRDP, loginRows},
        {icPuTTy, loginRows},
        {icTeamViewer, loginRows},
        {icCreditCard, "edtDescription/8 cbCreditCard/10#0 edtCardHolder/1#1 edtCardNumber/1#2 dtCardExpires/6 "
                       "edtCardCode/2#4 edtCardPhone/1#5 edtCardURL/3#6 edtCardAdditionalCode/1#7 "
                       "edtCardAdditionalInfo/1#8 edtCardPIN/2#9 memComments/7"},
        {icLicense, "edtDescription/8 edtLicenseProduct/1#0 edtLicenseVersion/1#1 edtLicenseName/1#2 "
                    "edtLicenseEmail/1#11 edtLicenseKey/1#3 edtLicenseAdditionalKey/1#4 edtLicenseURL/3#5 "
                    "edtLicenseUserName/1#7 edtLicensePassword/2#8 dtLicensePurchaseDate/5#9 dtExpiresOn/12 "
                    "edtLicenseOrderNumber/1#10 cbCategory/9 memComments/7"},
        {icIdentity, "edtDescription/8 edtIdentityName/1#0 edtIdentityFirstName/1#2 edtIdentityLastName/1#3 "
                     "edtIdentityEmail/1#1 edtIdentityWebsite/3#12 dtIdentityBirthDate/5#13 edtIdentityCompany/1#4 "
                     "edtIdentityAddress1/1#5 edtIdentityHouseNumber/1#16 edtIdentityAddress2/1#6 "
                     "edtIdentityCity/1#7 edtIdentityState/1#8 edtIdentityZIP/1#9 edtIdentityCountry/1#10 "
                     "edtIdentityPhone/1#11 edtIdentityMobile/1#14 edtIdentityFax/1#15 cbCategory/9 memComments/7"},
        {icInformation, "edtDescription/8 cbCategory/9 edtInformationText/7#0"},
        {icECCard, "edtDescription/8 edtECHolder/1#0 edtECAccountNumber/1#1 edtECBLZ/1#2 edtECBankName/1#3 "
                   "edtECBIC/1#4 edtECIBAN/1#5 edtECURL/3 edtECUserName/1 edtECUserPassword/2 edtECCardNumber/1#6 "
                   "edtECServicePhone/1#7 edtECLegitimacyID/1#8 edtECPIN/2#9 dtECExpires/6 memComments/7"},
        {icEncryptedFile, "edtDescription/8 edtEncryptedFilePassword/2 cbCategory/9 cbImportance/10 memComments/7"},
        {icDocument, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowsText(c.infoClass), c.rows) << c.infoClass;
}

TEST(EntryLayout, FieldRowsAlsoWriteTheEntryValuesTheyStandFor)
{
    const struct
    {
        TInfoClass infoClass;
        const char* control;
        unsigned also;
    } cases[] = {
        {icCreditCard, "cbCreditCard", raCardImage}, {icCreditCard, "edtCardHolder", raUser},
        {icCreditCard, "edtCardNumber", raPassword}, {icCreditCard, "dtCardExpires", raMonthYearText},
        {icCreditCard, "edtCardURL", raURL},         {icLicense, "edtLicenseName", raUser},
        {icLicense, "edtLicenseKey", raPassword},    {icLicense, "edtLicenseURL", raURL},
        {icLicense, "dtExpiresOn", raExpiryText},    {icIdentity, "edtIdentityName", raUser},
        {icIdentity, "edtIdentityWebsite", raURL},   {icPassword, "dtExpiresOn", raNone},
    };
    for (const auto& c : cases) {
        // Starts at ~0u rather than raNone, so a control missing from the class cannot pass as a
        // row that writes nothing extra. When a control appears twice, the last row found wins.
        unsigned found = ~0u;
        for (const TEntryRow& row : EntryRows(c.infoClass))
            if (QLatin1String(row.Control) == QLatin1String(c.control))
                found = row.Also;
        EXPECT_EQ(found, c.also) << c.control;
    }
    // No other row writes anything beyond its own binding.
    int others = 0;
    for (TInfoClass infoClass : AllInfoClasses)
        for (const TEntryRow& row : EntryRows(infoClass))
            others += row.Also != raNone;
    // 11 is the number of cases above whose expected value is not raNone, so any further row
    // writing an extra value anywhere would raise the total.
    EXPECT_EQ(others, 11);
}

TEST(EntryLayout, EveryFieldRowNamesAStandardFieldOfItsClassAndControlsAreUnique)
{
    for (TInfoClass infoClass : AllInfoClasses) {
        // The set is rebuilt for each class, so names such as edtDescription and memComments may
        // recur across classes but not within one.
        QSet<QString> controls;
        // A fresh item set to the class supplies that class's standard fields, which bound the
        // Field index of every field row.
        TInfo2Item item;
        item.SetInfoClass(infoClass);
        for (const TEntryRow& row : EntryRows(infoClass)) {
            EXPECT_FALSE(controls.contains(QLatin1String(row.Control))) << row.Control;
            controls.insert(QLatin1String(row.Control));
            if (row.Binding == TRowBinding::Field) {
                EXPECT_LT(row.Field, item.Fields().Count()) << row.Control;
            }
            const QString label = RowLabel(row, item);
            EXPECT_TRUE(label.endsWith(QLatin1Char(':'))) << row.Control;
            // A size above 1 rules out a label made of the colon alone.
            EXPECT_GT(label.size(), 1) << row.Control;
        }
    }
}

TEST(EntryLayout, ListsAndDayNumbers)
{
    EXPECT_EQ(RowListItems(TRowList::CardTypes),
              (QStringList{"MasterCard", "Discover", "Visa", "American Express", "JCB", "Dinners Club"}));
    EXPECT_EQ(RowListItems(TRowList::Importance), (QStringList{"Low", "Medium", "High"}));
    // Surrounding spaces are trimmed before parsing, while text that is not a number or is empty
    // falls back to the default passed in, 7 here.
    EXPECT_EQ(DayNumberOf(QStringLiteral(" 45000 "), 7), 45000);
    EXPECT_EQ(DayNumberOf(QStringLiteral("soon"), 7), 7);
    EXPECT_EQ(DayNumberOf(QString(), 7), 7);
}

TEST(EntryLayout, DetailsOfAnEntryWhoseSecondPasswordIsNotEnteredShowNoSecrets)
{
    // Each of these classes has at least one password-like row in its layout.
    for (TInfoClass infoClass : {icPassword, icECCard, icEncryptedFile}) {
        TInfo2Item item;
        item.SetInfoClass(infoClass);
        item.ID = QStringLiteral("locked");
        item.SetPass(QStringLiteral("hunter2"));
        // The entry needs SecondEye set and a second key accepted by ModifySecondKey before its
        // details are guarded by that key.
        item.SecondEye = true;
        ASSERT_TRUE(item.ModifySecondKey(QStringLiteral("second")));
        const auto secretRows = [&] {
            int secrets = 0;
            // Details are built with no second pointer, an empty string and 0, and the rows of
            // kind 2 are counted as the secret ones.
            for (const TDetailRow& row : MakeDetailsContent(&item, nullptr, QString(), 0).Rows)
                secrets += row.Kind == 2;
            return secrets;
        };
        // The count must first be positive, so the later zero shows that forgetting the key hid
        // the secrets and not that the class had none.
        EXPECT_GT(secretRows(), 0) << infoClass;
        item.ForgetSecondKey();
        // Building details while the second key is unknown must neither throw nor yield any kind-2
        // row.
        EXPECT_NO_THROW(EXPECT_EQ(secretRows(), 0) << infoClass);
    }
}
