// Custom fields and TANs.
#include "crypto/ValueProtection.h"
#include "model/Info2Item.h"
#include "model/LwkFields.h"
#include "model/TANItems.h"

#include <gtest/gtest.h>

namespace {

// Adds the field through the collection's Add, so it belongs to that collection, then names it;
// returns the same pointer Add handed out.
TLwkField* addNamed(TLwkFields& fields, const QString& name)
{
    TLwkField* field = fields.Add();
    field->name = name;
    return field;
}

TEST(LwkFields, AddFindAndDefaults)
{
    TLwkFields fields;
    // A bare TLwkFields has no owning entry, so SetValue on its fields protects with the default
    // key, as the ProtectValue comparison below expects.
    EXPECT_EQ(fields.GetOwner(), nullptr);
    TLwkField* a = fields.Add();
    EXPECT_TRUE(a->Visible);
    EXPECT_EQ(a->TabOrder, 0);
    EXPECT_TRUE(a->name.isEmpty() && a->Value.isEmpty() && a->InputId.isEmpty());
    a->name = QStringLiteral("E-Mail");
    TLwkField* b = addNamed(fields, QStringLiteral("\u00DCber"));
    // Find matches the whole name regardless of ASCII case: "e-mail" and "E-MAIL" both find
    // "E-Mail", while a partial name such as "mail" finds nothing.
    EXPECT_EQ(fields.Find(QStringLiteral("e-mail")), a);
    EXPECT_EQ(fields.Find(QStringLiteral("E-MAIL")), a);
    // The upper-case Ü is the same code point in both names, so this matches; the lower-case ü
    // below is not folded to it.
    EXPECT_EQ(fields.Find(QStringLiteral("\u00DCBER")), b);
    EXPECT_EQ(fields.Find(QStringLiteral("\u00FCber")), nullptr) << "ASCII letters only";
    EXPECT_EQ(fields.Find(QStringLiteral("mail")), nullptr);
}

TEST(LwkFields, UniqueNames)
{
    struct TCase
    {
        QStringList existing;
        QString base;
        QString expected;
    };
    // Each case gives existing names, the requested base and the result. The base comes back as is
    // when no name equals it ignoring case; otherwise "base (n)" with the smallest free n from 2.
    // For example, {"Name", "Name (3)"} gives "Name (2)" because 2 is the first gap, and {"NAME",
    // "name (2)"} gives "Name (3)". The "%1" case expects the base back literally with its suffix.
    const TCase cases[] = {
        {{}, "Name", "Name"},
        {{"Other"}, "Name", "Name"},
        {{"name"}, "Name", "Name (2)"},
        {{"NAME", "name (2)"}, "Name", "Name (3)"},
        {{"Name", "Name (3)"}, "Name", "Name (2)"},
        {{"Name", "Name (2)", "Name (3)", "Name (4)"}, "Name", "Name (5)"},
        {{"%1", "%1 (2)"}, "%1", "%1 (3)"},
    };
    for (const TCase& c : cases) {
        TLwkFields fields;
        for (const QString& name : c.existing)
            addNamed(fields, name);
        // The joined existing names label the failing case.
        EXPECT_EQ(fields.GetUniqueItemName(c.base), c.expected) << c.existing.join(',').toStdString();
    }
}

TEST(LwkFields, IsThisNameExistsExcludesTheFieldItself)
{
    TLwkFields fields;
    TLwkField* a = addNamed(fields, QStringLiteral("Alpha"));
    TLwkField* b = addNamed(fields, QStringLiteral("Beta"));
    // A field does not clash with its own name, so "alpha" is free for Alpha; for Beta, "ALPHA" is
    // taken whatever its case.
    EXPECT_FALSE(a->IsThisNameExists(QStringLiteral("alpha")));
    EXPECT_TRUE(b->IsThisNameExists(QStringLiteral("ALPHA")));
    EXPECT_FALSE(b->IsThisNameExists(QStringLiteral("Gamma")));
    // A field outside any collection has no names to compare with, so every name counts as free.
    TLwkField loose;
    EXPECT_FALSE(loose.IsThisNameExists(QStringLiteral("Alpha")));
}

TEST(LwkFields, ValuesAreProtectedAndAssignSkipsTabOrder)
{
    TLwkFields fields;
    TLwkField* a = addNamed(fields, QStringLiteral("PIN"));
    // SetValue stores the protected form, here equal to ProtectValue with the default key;
    // GetValue turns it back into plain text.
    a->SetValue(QStringLiteral("0815"));
    EXPECT_EQ(a->Value, ProtectValue(QStringLiteral("0815")));
    EXPECT_EQ(a->GetValue(), QStringLiteral("0815"));
    // Empty plain text is stored as empty bytes, not as a protected empty string.
    a->SetValue(QString());
    EXPECT_TRUE(a->Value.isEmpty());
    EXPECT_TRUE(a->GetValue().isEmpty());

    a->SetValue(QStringLiteral("0815"));
    a->Visible = false;
    a->TabOrder = 7;
    a->InputId = QStringLiteral("pin");
    TLwkFields copy;
    // The destination already holds a field, and after Assign only one remains, so Assign drops
    // the destination's old fields first.
    addNamed(copy, QStringLiteral("dropped"));
    copy.Assign(fields);
    ASSERT_EQ(copy.Count(), 1);
    const TLwkField* c = copy[0];
    // Assign builds new field objects, and each one reports the new collection as its own.
    EXPECT_NE(c, a);
    EXPECT_EQ(c->name, a->name);
    EXPECT_EQ(c->Value, a->Value);
    EXPECT_EQ(c->Visible, a->Visible);
    EXPECT_EQ(c->InputId, a->InputId);
    // The source's TabOrder of 7 is not carried over; the copy keeps the default 0.
    EXPECT_EQ(c->TabOrder, 0) << "TabOrder is not copied";
    EXPECT_EQ(c->Collection(), &copy);
}

TEST(LwkFields, OwnerEntryDecidesTheKey)
{
    TInfo2Item item;
    // The entry's fields report the entry as owner, so SetValue can follow the entry's SecondEye
    // setting and second key.
    EXPECT_EQ(item.Fields().GetOwner(), &item);
    TLwkField* field = item.Fields().Add();
    EXPECT_EQ(field->OwnerItem(), &item);
    // With SecondEye on and a second key set, SetValue protects under that key, so the stored
    // bytes differ from the default-key form and still read back.
    item.SecondEye = true;
    ASSERT_TRUE(item.ModifySecondKey(QStringLiteral("two")));
    field->SetValue(QStringLiteral("v"));
    EXPECT_NE(field->Value, ProtectValue(QStringLiteral("v")));
    EXPECT_EQ(field->Value, ProtectValue(QStringLiteral("v"), item.SecondKey()));
    EXPECT_EQ(field->GetValue(), QStringLiteral("v"));
}

// ---------------------------------------------------------------- TANs

TEST(TANItems, NumberingNeverReusesANumber)
{
    // The expected number is one more than the larger of the item count and the highest number
    // that parses. For example, {"5","x","2"} gives max(3,5)+1 = 6, and {"1","2","3","a","b"}
    // gives max(5,3)+1 = 6. {"-7"} gives max(1,-7)+1 = 2, and "99999999999" counts for no more
    // than the item count, which gives 2.
    struct TCase
    {
        QStringList numbers;
        QString expected;
    };
    const TCase cases[] = {
        {{}, "1"},     {{"5", "x", "2"}, "6"}, {{"1", "2", "3", "a", "b"}, "6"}, {{"1", "1", "1"}, "4"},
        {{"-7"}, "2"}, {{"100", ""}, "101"},   {{"99999999999"}, "2"},
    };
    for (const TCase& c : cases) {
        TTANItems tans;
        for (const QString& number : c.numbers)
            tans.Add()->sNumber = number;
        EXPECT_EQ(tans.GetLastNumber(), c.expected) << c.numbers.join(',').toStdString();
        // Add numbers the new TAN with the same value GetLastNumber reported.
        EXPECT_EQ(tans.Add()->sNumber, c.expected);
    }
    TTANItems fresh;
    // On an empty list, each Add takes the next number in turn.
    EXPECT_EQ(fresh.Add()->sNumber, QStringLiteral("1"));
    EXPECT_EQ(fresh.Add()->sNumber, QStringLiteral("2"));
}

TEST(TANItems, FirstAndActiveTan)
{
    TTANItems tans;
    TTANItem* a = tans.Add();
    TTANItem* b = tans.Add();
    TTANItem* c = tans.Add();
    // A new TAN starts with Used at 0.
    EXPECT_EQ(a->Used, 0.0);
    // GetFirstTAN gives the first TAN in list order that is not yet used. When no TAN is
    // remembered, ActiveTAN falls back to it.
    EXPECT_EQ(tans.GetFirstTAN(), a);
    EXPECT_EQ(tans.ActiveTAN(), a);

    a->Used = 46000.5;
    EXPECT_EQ(tans.GetFirstTAN(), b);
    tans.SetActiveTAN(c);
    EXPECT_EQ(tans.ActiveTAN(), c);
    c->Used = 1.0; // not above 1.0: still the active one, though GetFirstTAN would skip it
    EXPECT_EQ(tans.ActiveTAN(), c);
    c->Used = 1.5;
    // When the remembered TAN counts as used, ActiveTAN falls back to the first unused TAN. That
    // is b, because a is used.
    EXPECT_EQ(tans.ActiveTAN(), b) << "moves on once the remembered TAN is used";
    b->Used = 2;
    // Once every TAN is used, both the first and the active TAN are nullptr.
    EXPECT_EQ(tans.GetFirstTAN(), nullptr);
    EXPECT_EQ(tans.ActiveTAN(), nullptr);
}

TEST(TANItems, RemovingTheActiveTanForgetsIt)
{
    TTANItems tans;
    TTANItem* a = tans.Add();
    TTANItem* b = tans.Add();
    tans.SetActiveTAN(b);
    tans.Remove(b); // the sanitizer build catches any later use of the freed TAN
    // Removing the remembered TAN clears it, so ActiveTAN falls back to the first unused TAN, a.
    EXPECT_EQ(tans.ActiveTAN(), a);
    tans.SetActiveTAN(a);
    // Clear also forgets the remembered TAN.
    tans.Clear();
    EXPECT_EQ(tans.ActiveTAN(), nullptr);

    TTANItems other;
    TTANItem* foreign = other.Add();
    tans.Add();
    // SetActiveTAN does not keep a TAN from another list, so ActiveTAN uses the fallback to this
    // list's first unused TAN.
    tans.SetActiveTAN(foreign);
    EXPECT_EQ(tans.ActiveTAN(), tans[0]) << "a TAN of another list is not remembered";
}

TEST(TANItems, ValueAndAssign)
{
    TTANItems tans;
    TTANItem* a = tans.Add();
    a->SetValue(QStringLiteral("123456"));
    EXPECT_EQ(a->Value, ProtectValue(QStringLiteral("123456")));
    EXPECT_EQ(a->GetValue(), QStringLiteral("123456"));
    a->Used = 45000.25;
    // FromDouble keeps four decimal places in Scaled: 12.3456 becomes 123456.
    a->Amount = TCurrency::FromDouble(12.3456);
    a->Comment = QStringLiteral("rent");
    a->CCode = QStringLiteral("cc");
    TTANItems copy;
    // Assign gives the copy new items carrying number, protected value, Used, Amount, Comment and
    // CCode.
    copy.Assign(tans);
    ASSERT_EQ(copy.Count(), 1);
    const TTANItem* c = copy[0];
    EXPECT_EQ(c->sNumber, a->sNumber);
    EXPECT_EQ(c->Value, a->Value);
    EXPECT_EQ(c->Used, a->Used);
    EXPECT_EQ(c->Amount, a->Amount);
    EXPECT_EQ(c->Amount.Scaled, 123456);
    EXPECT_EQ(c->Comment, a->Comment);
    EXPECT_EQ(c->CCode, a->CCode);
}

} // namespace
