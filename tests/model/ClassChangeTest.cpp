// Changing an entry's class reshapes its custom fields to the class's standard fields.
#include "EntryTestSupport.h"
#include "crypto/ValueProtection.h"
#include "model/Info2Item.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// One field as the tests compare it: its name, its plain value and its visibility.
struct TFieldState
{
    QString name;
    QString value; // plain
    bool visible;
};

// Reads each value through GetValue, so fields are compared by plain text whatever key protects
// them.
std::vector<TFieldState> snapshot(const TInfo2Item& item)
{
    std::vector<TFieldState> fields;
    for (const TLwkField* field : item.Fields())
        fields.push_back({field->name, field->GetValue(), field->Visible});
    return fields;
}

// Twelve fields with distinct names, values and alternating visibility.
void fillTwelve(TInfo2Item& item)
{
    // Clears the list first so that the item holds exactly these twelve fields.
    item.Fields().Clear();
    for (int k = 0; k < 12; ++k) {
        TLwkField* field = item.Fields().Add();
        field->name = QStringLiteral("f%1").arg(k);
        field->SetValue(QStringLiteral("value %1").arg(k));
        // Even positions are visible and odd ones hidden, so a kept visibility shows up either
        // way.
        field->Visible = (k % 2) == 0;
    }
}

// What the fields must look like after changing to `target`, computed from the state before.
std::vector<TFieldState> expectedAfter(const std::vector<TFieldState>& before, TInfoClass target)
{
    // Classes without standard fields keep the list exactly as it was.
    if (!ClassHasStandardFields(target))
        return before;
    std::vector<TFieldState> after;
    const auto standard = StandardFields(target);
    // One entry per table row: row k keeps old field k's value and visibility but takes the row's
    // name, old fields past the table are dropped, and rows past the old list become empty visible
    // fields. For example, twelve fields changed to a ten-row class keep the first ten values.
    for (std::size_t k = 0; k < standard.size(); ++k) {
        TFieldState field = k < before.size() ? before[k] : TFieldState{QString(), QString(), true};
        field.name = QString::fromLatin1(standard[k].name);
        // Hidden forces the field hidden and Shown forces it visible; any other rule keeps what
        // field k had.
        if (standard[k].visibility == TFieldVisibility::Hidden)
            field.visible = false;
        else if (standard[k].visibility == TFieldVisibility::Shown)
            field.visible = true;
        after.push_back(field);
    }
    return after;
}

void expectFields(const std::vector<TFieldState>& actual, const std::vector<TFieldState>& expected,
                  const std::string& context)
{
    // ASSERT stops here, so the loop never indexes past the shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << context;
    for (std::size_t k = 0; k < actual.size(); ++k) {
        EXPECT_EQ(actual[k].name, expected[k].name) << context << " field " << k;
        EXPECT_EQ(actual[k].value, expected[k].value) << context << " field " << k;
        EXPECT_EQ(actual[k].visible, expected[k].visible) << context << " field " << k;
    }
}

struct TClassPair
{
    TInfoClass from;
    TInfoClass to;
};

// Every ordered pair, including a class to itself, so the suite runs the square of the class
// count.
std::vector<TClassPair> allPairs()
{
    std::vector<TClassPair> pairs;
    for (TInfoClass from : AllInfoClasses)
        for (TInfoClass to : AllInfoClasses)
            pairs.push_back({from, to});
    return pairs;
}

class ClassChange : public ::testing::TestWithParam<TClassPair>
{
};

// Every pair of classes, starting from twelve fields reshaped to the first class (so the start differs per class,
// and the classes that keep the list keep all twelve).
TEST_P(ClassChange, ReshapesToTheTableKeepingValues)
{
    const auto [from, to] = GetParam();
    TInfo2Item item;
    fillTwelve(item);
    item.SetInfoClass(from);
    EXPECT_EQ(item.InfoClass(), from);
    const std::vector<TFieldState> before = snapshot(item);
    item.SetInfoClass(to);
    EXPECT_EQ(item.InfoClass(), to);
    // Setting the class the item already has is expected to leave the fields untouched, matching
    // the same-class test below.
    expectFields(snapshot(item), from == to ? before : expectedAfter(before, to),
                 "from " + std::to_string(from) + " to " + std::to_string(to));
}

INSTANTIATE_TEST_SUITE_P(AllClasses, ClassChange, ::testing::ValuesIn(allPairs()),
                         [](const ::testing::TestParamInfo<TClassPair>& info) {
                             // Test names are From, the first class's enum value as a number, To,
                             // and the second class's value.
                             return "From" + std::to_string(info.param.from) + "To" + std::to_string(info.param.to);
                         });

// The table itself, restated: counts per class and the names and visibility rules of a few rows.
TEST(ClassChangeTable, CountsNamesAndVisibility)
{
    // Row counts for each class that has a standard table.
    const std::vector<std::pair<TInfoClass, int>> counts = {
        {icCreditCard, 10}, {icLicense, 13}, {icIdentity, 17}, {icInformation, 1},
        {icECCard, 10},     {icDocument, 3}, {icPuTTy, 4},     {icTeamViewer, 1},
    };
    for (const auto& [infoClass, count] : counts) {
        EXPECT_TRUE(ClassHasStandardFields(infoClass)) << infoClass;
        EXPECT_EQ(static_cast<int>(StandardFields(infoClass).size()), count) << infoClass;
    }
    // These classes have no table and keep their fields on a change.
    for (TInfoClass keeper : {icPassword, icEncryptedFile, icRDP})
        EXPECT_FALSE(ClassHasStandardFields(keeper)) << keeper;

    // Start from twelve fields all hidden (so "keep" shows as false) and once all visible.
    for (bool startVisible : {false, true}) {
        TInfo2Item item;
        fillTwelve(item);
        for (TLwkField* field : item.Fields())
            field->Visible = startVisible;
        // Rows 0 and 5 always end hidden and row 3 always ends shown; the other rows keep the
        // starting visibility.
        item.SetInfoClass(icCreditCard);
        const QStringList names = {
            "IDS_CardType",  "IDS_CardHolder", "IDS_CardNumber",         "IDS_CardExpires",        "IDS_CardCode",
            "IDS_CardPhone", "IDS_CardURL",    "IDS_CardAdditionalCode", "IDS_CardAdditionalInfo", "IDS_CardPIN"};
        ASSERT_EQ(item.Fields().Count(), names.size());
        for (int k = 0; k < names.size(); ++k) {
            EXPECT_EQ(item.Fields()[k]->name, names[k]);
            bool expectedVisible = startVisible;
            if (k == 0 || k == 5)
                expectedVisible = false; // card type, service phone
            if (k == 3)
                expectedVisible = true; // expires on
            EXPECT_EQ(item.Fields()[k]->Visible, expectedVisible) << "field " << k << " start " << startVisible;
        }
    }

    TInfo2Item ec;
    // Checks a few rows of the EC card table, starting from a fresh item.
    ec.SetInfoClass(icECCard);
    ASSERT_EQ(ec.Fields().Count(), 10);
    EXPECT_EQ(ec.Fields()[2]->name, QStringLiteral("IDS_ECBLZ"));
    EXPECT_EQ(ec.Fields()[9]->name, QStringLiteral("IDS_ECPIN"));
    EXPECT_FALSE(ec.Fields()[9]->Visible);
    EXPECT_FALSE(ec.Fields()[7]->Visible);
    EXPECT_TRUE(ec.Fields()[8]->Visible) << "new fields start visible";

    TInfo2Item document;
    document.SetInfoClass(icDocument);
    for (const TLwkField* field : document.Fields())
        EXPECT_FALSE(field->Visible);
    EXPECT_EQ(document.Fields()[2]->name, QStringLiteral("IDS_DocumentFile"));

    // In the licence table the last row ends hidden and the row before it ends visible.
    TInfo2Item licence;
    licence.SetInfoClass(icLicense);
    EXPECT_EQ(licence.Fields()[12]->name, QStringLiteral("IDS_LicenseExpires"));
    EXPECT_FALSE(licence.Fields()[12]->Visible);
    EXPECT_TRUE(licence.Fields()[11]->Visible);
}

TEST(ClassChangeTable, CreditCardWithTwelveFieldsToInformation)
{
    TInfo2Item item;
    item.SetInfoClass(icCreditCard);
    // The ten card rows get distinct values and two extra fields follow, twelve in all.
    for (int k = 0; k < 10; ++k)
        item.Fields()[k]->SetValue(QStringLiteral("cc %1").arg(k));
    item.Fields().Add()->SetValue(QStringLiteral("extra 1"));
    item.Fields().Add()->SetValue(QStringLiteral("extra 2"));
    ASSERT_EQ(item.Fields().Count(), 12);

    // Information has one row: it takes the first field's value, and the other eleven fields are
    // dropped.
    item.SetInfoClass(icInformation);
    ASSERT_EQ(item.Fields().Count(), 1);
    EXPECT_EQ(item.Fields()[0]->name, QStringLiteral("IDS_InformationText"));
    EXPECT_EQ(item.Fields()[0]->GetValue(), QStringLiteral("cc 0"));
    EXPECT_FALSE(item.Fields()[0]->Visible);
}

TEST(ClassChangeTable, SettingTheSameClassChangesNothingButApplyClassFieldsReshapes)
{
    TInfo2Item item;
    item.SetInfoClass(icCreditCard);
    item.Fields().Add()->name = QStringLiteral("mine");
    // Setting the class the item already holds is a no-op, so the added field stays;
    // ApplyClassFields reshapes anyway and drops it.
    item.SetInfoClass(icCreditCard);
    EXPECT_EQ(item.Fields().Count(), 11);
    item.ApplyClassFields();
    EXPECT_EQ(item.Fields().Count(), 10);
}

// With the second password on, only an icPassword entry reads its fields with the second key: a class change
// across that line must move the values to the key they are read with.
TEST(ClassChangeTable, SecondPasswordValuesStayReadableAcrossClasses)
{
    // For each class: a field protected under the second key is moved to that class and then back
    // to icPassword.
    for (TInfoClass target : AllInfoClasses) {
        TInfo2Item item;
        TLwkField* field = item.Fields().Add();
        field->SetValue(QStringLiteral("hidden value"));
        item.SetPass(QStringLiteral("pw"));
        item.SecondEye = true;
        ASSERT_TRUE(item.ModifySecondKey(QStringLiteral("second")));
        // The stored form under the second key, kept to compare after the round trip.
        const QString underSecond = item.Fields()[0]->Value;
        EXPECT_NE(underSecond, ProtectValue(QStringLiteral("hidden value")));

        item.SetInfoClass(target);
        ASSERT_GE(item.Fields().Count(), 1) << target;
        EXPECT_EQ(item.Fields()[0]->GetValue(), QStringLiteral("hidden value")) << target;
        if (target != icPassword) {
            // Leaving icPassword re-protects the value with ProtectValue, the form that every
            // other class reads.
            EXPECT_EQ(item.Fields()[0]->Value, ProtectValue(QStringLiteral("hidden value"))) << target;
        }
        item.SetInfoClass(icPassword);
        // Back under icPassword, the stored text must equal the earlier second-key form exactly,
        // and the entry's password stays readable.
        EXPECT_EQ(item.Fields()[0]->Value, underSecond) << "back under the second key from " << target;
        EXPECT_EQ(item.GetPass(), QStringLiteral("pw"));
    }
}

} // namespace
