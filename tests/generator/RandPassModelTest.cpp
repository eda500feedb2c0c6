/*
 * Exercises the model behind the password generator dialog: built from remembered options and an
 * optional random source, it draws a password when built and again on every control's event, holds
 * the length between 8 and 255, and lets a policy set the length and lock the classes it requires.
 * The remembered options change only through Confirm, which also hands back the password.
 * TCountingRandom shows that a draw happened because its count rises, and TScriptedRandom hands
 * out a fixed string so exact passwords can be compared.
 */
#include "generator/RandPassModel.h"
#include "FakeRandom.h"

#include <functional>
#include <gtest/gtest.h>

using generatortest::TCountingRandom;
using generatortest::TScriptedRandom;

namespace {

// The four classes a user can select; ccNone is left out because the model reports it as never
// enabled.
constexpr TCharClass kClasses[] = {ccLower, ccUpper, ccNumbers, ccSpecial};

// Returns true for an empty string as well, so callers must check the length separately, as the
// loop below does by asserting size 12 first.
bool onlyDigitsTwoToNine(const QString& s)
{
    for (QChar c : s)
        if (c < u'2' || c > u'9')
            return false;
    return true;
}

} // namespace

TEST(RandPassModel, OpensWithTheRememberedOptionsAndAFirstPassword)
{
    // Counts every draw, so the final check shows that the constructor already produced a
    // password.
    TCountingRandom random;
    const TGeneratorOptions remembered;
    TRandPassModel model(remembered, &random);
    EXPECT_EQ(model.Options(), remembered);
    EXPECT_FALSE(model.ConformPolicy());
    for (TCharClass k : kClasses)
        EXPECT_TRUE(model.IsClassEnabled(k));
    EXPECT_FALSE(model.IsClassEnabled(ccNone));
    // Twelve is the length the default options give.
    EXPECT_EQ(model.Password().size(), 12);
    EXPECT_TRUE(model.CanConfirm());
    EXPECT_GT(random.Count(), 0);
}

TEST(RandPassModel, RememberedLengthOutsideTheBoxLimitsIsHeldWithinThem)
{
    // 3 is raised to the box minimum 8 and 1000 is lowered to the maximum 255, and the first
    // password already has the held length.
    for (auto [in, out] : {std::pair{3, 8}, std::pair{1000, 255}}) {
        TGeneratorOptions remembered;
        remembered.MaxLength = in;
        TRandPassModel model(remembered);
        EXPECT_EQ(model.MaxLength(), out);
        EXPECT_EQ(model.Password().size(), out);
    }
}

TEST(RandPassModel, AllClassesUncheckedLeavesTheFieldEmptyAndConfirmDisabled)
{
    // Unchecking every class leaves nothing to draw from, so the password is empty; CanConfirm
    // depends only on whether the field holds text, whoever wrote it.
    TRandPassModel model(TGeneratorOptions{});
    for (TCharClass k : kClasses)
        model.SetClassChecked(k, false);
    EXPECT_TRUE(model.Password().isEmpty());
    EXPECT_FALSE(model.CanConfirm());
    model.SetPassword(QStringLiteral("typed"));
    EXPECT_TRUE(model.CanConfirm());
    model.SetPassword(QString()); // the field's clear button
    EXPECT_FALSE(model.CanConfirm());
}

TEST(RandPassModel, OnlyNumbersWithoutLookAlikesGivesDigitsTwoToNine)
{
    TRandPassModel model(TGeneratorOptions{});
    model.SetClassChecked(ccLower, false);
    model.SetClassChecked(ccUpper, false);
    model.SetClassChecked(ccSpecial, false);
    // Fifty draws of twelve characters make it likely that a 0, a 1 or a letter would show if the
    // look-alike exclusion or the unchecked classes were not applied; the index tells which draw
    // failed.
    for (int i = 0; i < 50; ++i) {
        model.Generate();
        ASSERT_EQ(model.Password().size(), 12);
        ASSERT_TRUE(onlyDigitsTwoToNine(model.Password())) << i;
    }
}

// Every control's event draws a new password.
TEST(RandPassModel, EveryOptionChangeRegenerates)
{
    // Each event has a name for SCOPED_TRACE; the policy events cover both a null policy (no open
    // database) and a default one.
    const std::pair<const char*, std::function<void(TRandPassModel&)>> events[] = {
        {"Generate", [](TRandPassModel& m) { m.Generate(); }},
        {"length", [](TRandPassModel& m) { m.SetMaxLength(20); }},
        {"class box", [](TRandPassModel& m) { m.SetClassChecked(ccSpecial, false); }},
        {"look-alike box", [](TRandPassModel& m) { m.SetExcludeBad(false); }},
        {"policy on", [](TRandPassModel& m) { m.SetConformPolicy(true, nullptr); }},
        {"policy off",
         [](TRandPassModel& m) {
             const TPasswordPolicy p;
             m.SetConformPolicy(false, &p);
         }},
    };
    for (const auto& [name, event] : events) {
        SCOPED_TRACE(name);
        // Each event gets a fresh source and model, and the count is taken after construction, so
        // only the event's own draws are measured.
        TCountingRandom random;
        TRandPassModel model(TGeneratorOptions{}, &random);
        const qint64 before = random.Count();
        event(model);
        EXPECT_GT(random.Count(), before);
        EXPECT_FALSE(model.Password().isEmpty());
    }
}

TEST(RandPassModel, LengthBoxHoldsItsLimits)
{
    TRandPassModel model(TGeneratorOptions{});
    // 8 and 255 are kept as they are, 4 is raised to 8 and 256 is lowered to 255; each accepted
    // change also redraws at the new length.
    for (auto [in, out] :
         {std::pair{4, 8}, std::pair{8, 8}, std::pair{33, 33}, std::pair{255, 255}, std::pair{256, 255}}) {
        model.SetMaxLength(in);
        EXPECT_EQ(model.MaxLength(), out);
        EXPECT_EQ(model.Password().size(), out);
    }
}

TEST(RandPassModel, PolicyOnSetsLengthAndLocksTheRequiredClasses)
{
    TRandPassModel model(TGeneratorOptions{});
    TPasswordPolicy policy;
    policy.PolicyMinLength = 10;
    // With this groups value the test expects upper case and numbers to be checked and locked,
    // lower case and special to be left unchecked and free, and look-alike exclusion to be on.
    policy.PolicySelectedGroups = 5;
    model.SetConformPolicy(true, &policy);

    EXPECT_TRUE(model.ConformPolicy());
    EXPECT_EQ(model.MaxLength(), 10);
    EXPECT_EQ(model.Password().size(), 10);
    EXPECT_TRUE(model.IsClassChecked(ccUpper));
    EXPECT_FALSE(model.IsClassEnabled(ccUpper));
    EXPECT_TRUE(model.IsClassChecked(ccNumbers));
    EXPECT_FALSE(model.IsClassEnabled(ccNumbers));
    EXPECT_FALSE(model.IsClassChecked(ccLower));
    EXPECT_TRUE(model.IsClassEnabled(ccLower));
    EXPECT_FALSE(model.IsClassChecked(ccSpecial));
    EXPECT_TRUE(model.IsClassEnabled(ccSpecial));
    EXPECT_TRUE(model.ExcludeBad());

    // A locked box does not change; a free one does.
    model.SetClassChecked(ccUpper, false);
    EXPECT_TRUE(model.IsClassChecked(ccUpper));
    model.SetClassChecked(ccLower, true);
    EXPECT_TRUE(model.IsClassChecked(ccLower));
    // The length stays free.
    model.SetMaxLength(14);
    EXPECT_EQ(model.MaxLength(), 14);

    // Released: length 8 (4 raised to the box's minimum), every box free again, checked states kept.
    model.SetConformPolicy(false, &policy);
    EXPECT_FALSE(model.ConformPolicy());
    EXPECT_EQ(model.MaxLength(), 8);
    EXPECT_EQ(model.Password().size(), 8);
    for (TCharClass k : kClasses)
        EXPECT_TRUE(model.IsClassEnabled(k)) << k;
    EXPECT_TRUE(model.IsClassChecked(ccUpper));
    EXPECT_TRUE(model.IsClassChecked(ccNumbers));
    EXPECT_TRUE(model.IsClassChecked(ccLower));
    EXPECT_FALSE(model.IsClassChecked(ccSpecial));
}

TEST(RandPassModel, PolicyWithoutGroupsGivesNoPassword)
{
    TRandPassModel model(TGeneratorOptions{});
    TPasswordPolicy policy;
    // A policy that requires no group leaves every class unchecked, so nothing is drawn and
    // confirming is off.
    policy.PolicySelectedGroups = 0;
    model.SetConformPolicy(true, &policy);
    EXPECT_TRUE(model.Password().isEmpty());
    EXPECT_FALSE(model.CanConfirm());
}

TEST(RandPassModel, PolicyBoxWithoutAnOpenDatabaseOnlyDrawsANewPassword)
{
    // First password: eight 'a' then one missing-class retry is not needed; only lower case is checked.
    TGeneratorOptions remembered;
    remembered.MaxLength = 8;
    remembered.Upper = remembered.Numbers = remembered.Special = false;
    TScriptedRandom random("aaaaaaaabbbbbbbbcccccccc");
    TRandPassModel model(remembered, &random);
    EXPECT_EQ(model.Password(), QStringLiteral("aaaaaaaa"));

    // A null policy only flips the flag and draws the next eight scripted characters; options and
    // locks stay as remembered.
    model.SetConformPolicy(true, nullptr);
    EXPECT_TRUE(model.ConformPolicy());
    EXPECT_EQ(model.Options(), remembered);
    for (TCharClass k : kClasses)
        EXPECT_TRUE(model.IsClassEnabled(k));
    EXPECT_EQ(model.Password(), QStringLiteral("bbbbbbbb"));

    model.SetConformPolicy(false, nullptr);
    EXPECT_EQ(model.Options(), remembered);
    EXPECT_EQ(model.Password(), QStringLiteral("cccccccc"));
    // Exactly three passwords were drawn, so neither toggle made an extra draw.
    EXPECT_EQ(random.Remaining(), 0);
}

TEST(RandPassModel, CancelKeepsTheRememberedOptionsAndConfirmStoresThem)
{
    TGeneratorOptions remembered;
    remembered.MaxLength = 16;
    const TGeneratorOptions before = remembered;
    {
        // The model does not write to the options it is built from; only Confirm does.
        TRandPassModel model(remembered);
        model.SetMaxLength(30);
        model.SetClassChecked(ccSpecial, false);
        model.SetExcludeBad(false);
        // cancelled: the model goes away without Confirm
    }
    EXPECT_EQ(remembered, before);
    EXPECT_EQ(TRandPassModel(remembered).Options(), before);

    QString password = QStringLiteral("old");
    TGeneratorOptions expected = before;
    {
        TRandPassModel model(remembered);
        model.SetMaxLength(30);
        model.SetClassChecked(ccSpecial, false);
        model.SetExcludeBad(false);
        expected.MaxLength = 30;
        expected.Special = false;
        expected.ExcludeBad = false;
        // Confirm writes the current password and options into its two arguments.
        model.Confirm(password, remembered);
        EXPECT_EQ(password, model.Password());
    }
    // Thirty, the length set before confirming.
    EXPECT_EQ(password.size(), 30);
    EXPECT_EQ(remembered, expected);
    EXPECT_EQ(TRandPassModel(remembered).Options(), expected);
}

TEST(RandPassModel, RunStartsFromTheDefaultOptions)
{
    // At the start of a run the remembered options equal the defaults.
    EXPECT_EQ(RememberedGeneratorOptions(), TGeneratorOptions{});
}
