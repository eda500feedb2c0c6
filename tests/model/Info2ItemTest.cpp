// One entry: defaults, protected values, second password, copying, change dates, expiry and fingerprints.
#include "model/Info2Item.h"
#include "EntryTestSupport.h"
#include "crypto/LWException.h"
#include "crypto/Lmd.h"
#include "crypto/ValueProtection.h"
#include "model/Clock.h"
#include "model/Fingerprint.h"

#include <QSet>
#include <cstring>
#include <gtest/gtest.h>

using entrytest::AddEntry;
using entrytest::AddFolder;
using entrytest::TTestDatabase;

namespace {

// Derives the second key independently of the entry: the first 16 bytes of LmdDeriveKey for the
// password. The tests compare SecondKey with it and unprotect stored bytes with it.
TKey128 secondKeyOf(const QString& password)
{
    const SecureBytes derived = LmdDeriveKey(16, password);
    TKey128 key;
    std::memcpy(key.data(), derived.data(), 16);
    return key;
}

// ---------------------------------------------------------------- defaults

TEST(Info2Item, DefaultsOfEveryPublishedField)
{
    const TDateTime now = EncodeDateTime(2026, 12, 14, 9, 30);
    // Fixes the clock so that Created can be compared exactly with now.
    TClockOverride clock(now);
    TInfo2Items list;
    // Add puts the item in the list and gives it a fingerprint; a bare item, as below, has
    // neither.
    TInfo2Item* item = list.Add();

    EXPECT_TRUE(item->ID.isEmpty());
    EXPECT_FALSE(item->IsGroup);
    EXPECT_TRUE(item->Pass.isEmpty());
    EXPECT_EQ(item->CDate(), 0.0);
    EXPECT_EQ(item->EDate, 2147483647.0);
    EXPECT_TRUE(item->Login.isEmpty() && item->URL.isEmpty() && item->Comment.isEmpty());
    EXPECT_EQ(item->Importance, 1);
    EXPECT_TRUE(item->Template.isEmpty());
    // Every child list starts empty.
    EXPECT_TRUE(item->Fields().IsEmpty() && item->SubItems().IsEmpty() && item->TANs().IsEmpty());
    EXPECT_TRUE(item->Attachments().IsEmpty() && item->HistoryItems().IsEmpty() && item->URLs().IsEmpty());
    EXPECT_FALSE(item->Expired());
    EXPECT_EQ(item->Group, 0);
    EXPECT_FALSE(item->UseCustomImage || item->UseCustomImageFile);
    EXPECT_EQ(item->CustomImageIndex, 0);
    EXPECT_TRUE(item->CustomImageData.isEmpty());
    EXPECT_TRUE(item->URLMask.isEmpty());
    EXPECT_EQ(item->ACM, acDefault);
    EXPECT_EQ(item->ImageIndex, -1);
    EXPECT_FALSE(item->ImageCustom);
    EXPECT_EQ(item->ImageCRC, 0u);
    EXPECT_TRUE(item->ParamStr.isEmpty() && item->Category.isEmpty() && item->CustomBrowser.isEmpty());
    EXPECT_EQ(item->KeepHistory, 2);
    EXPECT_TRUE(item->WebFormData.isEmpty());
    EXPECT_EQ(item->Created, now);
    EXPECT_EQ(item->LastAccessed, 0.0);
    EXPECT_EQ(item->UsageCount, 0);
    // The fingerprint that Add assigns must be text that IsFingerPrintText accepts.
    EXPECT_TRUE(IsFingerPrintText(item->FingerPrint()));
    EXPECT_EQ(item->InfoClass(), icPassword);
    EXPECT_FALSE(item->DoNotAddon || item->MarkAsSafe || item->SafeMode || item->SecondEye);
    EXPECT_EQ(item->RndType, 1);
    EXPECT_TRUE(item->RndCustom.isEmpty() && item->SourceID.isEmpty());
    EXPECT_EQ(item->AccessAllowFlag, 0u);
    EXPECT_EQ(item->AccessDenyFlag, 0u);
    EXPECT_TRUE(item->LoginId.isEmpty() && item->PassId.isEmpty() && item->Tags.isEmpty());
    EXPECT_TRUE(item->Author.isEmpty() && item->DeletedBy.isEmpty());
    EXPECT_EQ(item->SecondKey(), nullptr);
    EXPECT_EQ(item->Collection(), &list);
    EXPECT_EQ(item->ParentItem(), nullptr);

    TInfo2Item bare;
    EXPECT_TRUE(bare.FingerPrint().isEmpty()) << "only TInfo2Items::Add gives a fingerprint";
}

// ---------------------------------------------------------------- protected values

struct TProtectedValue
{
    const char* name;
    const QByteArray& (*stored)(const TInfo2Item&); // the protected form as held
    QString (TInfo2Item::*get)() const;
    void (TInfo2Item::*set)(const QString&);
    // Only Pass sets this. With SecondEye on, Pass is protected under the second key, while Login,
    // URL, Comment and WebFormData keep the default key.
    bool followsSecondKey;
};

const TProtectedValue protectedValues[] = {
    {"Pass", [](const TInfo2Item& i) -> const QByteArray& { return i.Pass; }, &TInfo2Item::GetPass,
     &TInfo2Item::SetPass, true},
    {"Login", [](const TInfo2Item& i) -> const QByteArray& { return i.Login; }, &TInfo2Item::GetLogin,
     &TInfo2Item::SetLogin, false},
    {"URL", [](const TInfo2Item& i) -> const QByteArray& { return i.URL; }, &TInfo2Item::GetURL, &TInfo2Item::SetURL,
     false},
    {"Comment", [](const TInfo2Item& i) -> const QByteArray& { return i.Comment; }, &TInfo2Item::GetComment,
     &TInfo2Item::SetComment, false},
    {"WebFormData", [](const TInfo2Item& i) -> const QByteArray& { return i.WebFormData.value(); },
     &TInfo2Item::GetWebForm, &TInfo2Item::SetWebForm, false},
};

TEST(Info2Item, ProtectedValuesAreHeldInProtectedForm)
{
    // Uses non-ASCII characters from several scripts, so the round trip is checked beyond ASCII.
    const QString plain = QStringLiteral("s\u00E9cr\u00EBt \u65E5\u672C");
    for (const TProtectedValue& value : protectedValues) {
        for (bool secondEye : {false, true}) {
            TInfo2Item item;
            item.SecondEye = secondEye;
            if (secondEye) {
                ASSERT_TRUE(item.ModifySecondKey(QStringLiteral("second")));
            }
            (item.*value.set)(plain);
            const QByteArray& stored = value.stored(item);
            // "cr" occurs in the plain text, so finding it in the stored bytes would mean the
            // value is held unprotected.
            EXPECT_FALSE(stored.contains("cr")) << value.name;
            const TKey128 key = secondKeyOf(QStringLiteral("second"));
            // Only a value that follows the second key, on an item with SecondEye on, is
            // unprotected with the derived key; every other combination uses the default key
            // (nullptr).
            const bool underSecond = secondEye && value.followsSecondKey;
            EXPECT_EQ(UnprotectValue(stored, underSecond ? &key : nullptr), plain) << value.name << secondEye;
            EXPECT_EQ((item.*value.get)(), plain) << value.name;
            (item.*value.set)(QString());
            // An empty value is stored as empty bytes and reads back empty in both modes.
            EXPECT_TRUE(value.stored(item).isEmpty()) << value.name;
            EXPECT_TRUE((item.*value.get)().isEmpty()) << value.name;
        }
    }
}

// Failures while unprotecting reach the caller as ELWException rather than as empty text.
TEST(Info2Item, WrongKeyErrorsReachTheCaller)
{
    TInfo2Item item;
    item.SecondEye = true;
    ASSERT_TRUE(item.ModifySecondKey(QStringLiteral("second")));
    item.SetPass(QStringLiteral("password"));
    // Pass stays under the second key while the entry no longer holds that key, so GetPass fails.
    item.ForgetSecondKey();
    EXPECT_THROW((void)item.GetPass(), ELWException);
    // Stored bytes that cannot be decoded make GetLogin throw as well.
    item.Login = "not base64 at all!";
    EXPECT_THROW((void)item.GetLogin(), ELWException);
}

// ---------------------------------------------------------------- second password

class SecondPassword : public ::testing::Test
{
protected:
    // Builds an entry with a password, a field "PIN" with a value, an empty field, an unnamed
    // field with a value, and a login. It then turns SecondEye on and sets the second key, which
    // moves the existing values under it.
    void SetUp() override
    {
        item.SetPass(QStringLiteral("main password"));
        TLwkField* a = item.Fields().Add();
        a->name = QStringLiteral("PIN");
        a->SetValue(QStringLiteral("1234"));
        item.Fields().Add()->name = QStringLiteral("empty");
        TLwkField* c = item.Fields().Add();
        c->SetValue(QStringLiteral("third"));
        item.SetLogin(QStringLiteral("user"));
        item.SecondEye = true;
        ASSERT_TRUE(item.ModifySecondKey(QStringLiteral("right one")));
    }

    // Every value must read back as first set; this needs the right key in place.
    void expectPlainValues()
    {
        EXPECT_EQ(item.GetPass(), QStringLiteral("main password"));
        EXPECT_EQ(item.Fields()[0]->GetValue(), QStringLiteral("1234"));
        EXPECT_EQ(item.Fields()[1]->GetValue(), QString());
        EXPECT_EQ(item.Fields()[2]->GetValue(), QStringLiteral("third"));
        EXPECT_EQ(item.GetLogin(), QStringLiteral("user"));
    }

    TInfo2Item item;
};

// ModifySecondKey keeps the derived key and reprotects Pass and the filled fields under it. The
// empty field stays empty, and the login keeps the default key.
TEST_F(SecondPassword, SetMovesPasswordAndFieldsToTheSecondKey)
{
    ASSERT_NE(item.SecondKey(), nullptr);
    EXPECT_EQ(*item.SecondKey(), secondKeyOf(QStringLiteral("right one")));
    const TKey128 key = secondKeyOf(QStringLiteral("right one"));
    EXPECT_EQ(UnprotectValue(item.Pass, &key), QStringLiteral("main password"));
    EXPECT_EQ(UnprotectValue(item.Fields()[0]->Value, &key), QStringLiteral("1234"));
    EXPECT_TRUE(item.Fields()[1]->Value.isEmpty());
    EXPECT_EQ(UnprotectValue(item.Login), QStringLiteral("user")) << "the user name keeps the fixed key";
    expectPlainValues();
}

TEST_F(SecondPassword, CheckedWithWrongPasswordsKeepsNothing)
{
    item.ForgetSecondKey();
    // Near misses in case, spacing, length and line break, the empty string, a long string and a
    // field's own value must all be refused.
    const QStringList wrong = {"",           "right",      "Right one",
                               "right one ", " right one", "right onE",
                               "right two",  "x",          QString(200, QLatin1Char('r')),
                               "\u00FC",     "right\none", "1234"};
    for (const QString& attempt : wrong) {
        EXPECT_FALSE(item.CheckSecondKey(attempt)) << attempt.toStdString();
        // A refused password leaves no key behind.
        EXPECT_EQ(item.SecondKey(), nullptr) << attempt.toStdString();
    }
    // The right password brings the key back, and every value reads normally again.
    EXPECT_TRUE(item.CheckSecondKey(QStringLiteral("right one")));
    ASSERT_NE(item.SecondKey(), nullptr);
    expectPlainValues();
    // a wrong attempt afterwards leaves the good key in place
    EXPECT_FALSE(item.CheckSecondKey(QStringLiteral("wrong")));
    EXPECT_EQ(*item.SecondKey(), secondKeyOf(QStringLiteral("right one")));
}

// Many wrong passwords against a one-character password: a wrong key that leaves valid-looking text must still
// be refused.
TEST_F(SecondPassword, ShortSamplesRefuseManyWrongKeys)
{
    // Setting Pass while the key is held puts the one-character sample under the second key.
    item.SetPass(QStringLiteral("a"));
    int accepted = 0;
    for (int k = 0; k < 3000; ++k) {
        // Each probe carries only the protected password with SecondEye on, so every guess is
        // tested against that sample alone; all 3000 guesses must fail.
        TInfo2Item probe;
        probe.Pass = item.Pass;
        probe.SecondEye = true;
        if (probe.CheckSecondKey(QStringLiteral("guess %1").arg(k)))
            ++accepted;
    }
    EXPECT_EQ(accepted, 0);
}

TEST_F(SecondPassword, ChangedThenRemoved)
{
    // Changing the password moves every value from the old key to the new one, and all of them
    // still read back.
    ASSERT_TRUE(item.ModifySecondKey(QStringLiteral("new one")));
    expectPlainValues();
    item.ForgetSecondKey();
    // After the change the old password no longer opens the entry.
    EXPECT_FALSE(item.CheckSecondKey(QStringLiteral("right one")));
    EXPECT_TRUE(item.CheckSecondKey(QStringLiteral("new one")));

    // An empty password removes the second key and returns Pass and the fields to the default-key
    // form, byte for byte equal to ProtectValue without a key.
    ASSERT_TRUE(item.ModifySecondKey(QString()));
    EXPECT_EQ(item.SecondKey(), nullptr);
    EXPECT_EQ(item.Pass, ProtectValue(QStringLiteral("main password")));
    EXPECT_EQ(item.Fields()[0]->Value, ProtectValue(QStringLiteral("1234")));
    EXPECT_EQ(item.Fields()[2]->Value, ProtectValue(QStringLiteral("third")));
    // The values are now under the default key, so they read back with SecondEye off.
    item.SecondEye = false;
    expectPlainValues();
}

TEST_F(SecondPassword, SampleFallsBackToTheFirstFilledField)
{
    // With Pass emptied, CheckSecondKey must test the password against a field value. A wrong
    // password is still refused there, and the right one restores the key.
    item.SetPass(QString());
    item.ForgetSecondKey();
    EXPECT_FALSE(item.CheckSecondKey(QStringLiteral("wrong")));
    EXPECT_TRUE(item.CheckSecondKey(QStringLiteral("right one")));
    EXPECT_EQ(item.Fields()[2]->GetValue(), QStringLiteral("third"));
}

// With no protected value to test against, or with SecondEye off, CheckSecondKey reports success
// but stores no key.
TEST_F(SecondPassword, NothingToCheckSucceedsWithoutKeepingAKey)
{
    TInfo2Item empty;
    empty.SecondEye = true;
    EXPECT_TRUE(empty.CheckSecondKey(QStringLiteral("anything")));
    EXPECT_EQ(empty.SecondKey(), nullptr);

    item.SecondEye = false;
    item.ForgetSecondKey();
    EXPECT_TRUE(item.CheckSecondKey(QStringLiteral("wrong"))) << "without SecondEye there is nothing to check";
    EXPECT_EQ(item.SecondKey(), nullptr);
}

TEST_F(SecondPassword, ModifyWithAWrongCurrentKeyChangesNothing)
{
    item.ForgetSecondKey(); // values are under the second key, the current key is now the fixed one
    // Keeps the stored forms so they can be compared after the failed call.
    const QString pass = item.Pass;
    const QString field = item.Fields()[0]->Value;
    // ModifySecondKey has to read the values with the current key, which here is the wrong one. It
    // throws ELWException and leaves Pass, the field and the missing key as they were.
    EXPECT_THROW(item.ModifySecondKey(QStringLiteral("other")), ELWException);
    EXPECT_EQ(item.Pass, pass);
    EXPECT_EQ(item.Fields()[0]->Value, field);
    EXPECT_EQ(item.SecondKey(), nullptr);
}

// Outside icPassword the custom fields are read with the fixed key; the second password covers the password only.
TEST(SecondPasswordOtherClasses, FieldsStayUnderTheFixedKey)
{
    TInfo2Item card;
    // SetInfoClass creates that class's fields, so index 2 exists without any Add.
    card.SetInfoClass(icCreditCard);
    card.Fields()[2]->SetValue(QStringLiteral("4111"));
    card.SecondEye = true;
    ASSERT_TRUE(card.ModifySecondKey(QStringLiteral("pw")));
    // The card's field keeps the default-key form even with a second key set.
    EXPECT_EQ(card.Fields()[2]->Value, ProtectValue(QStringLiteral("4111")));
    EXPECT_EQ(card.Fields()[2]->GetValue(), QStringLiteral("4111"));
    card.ForgetSecondKey();
    EXPECT_EQ(card.Fields()[2]->GetValue(), QStringLiteral("4111"));
    // Pass is empty, and fields are not used as a sample outside icPassword, so any password
    // passes.
    EXPECT_TRUE(card.CheckSecondKey(QStringLiteral("any"))) << "no password set, and fields are no sample here";
    // Clears the password and key, then sets Pass with SecondEye off, so the next ModifySecondKey
    // moves it under the second key.
    card.SetPass(QString());
    card.ForgetSecondKey();
    card.SecondEye = false;
    card.SetPass(QStringLiteral("p"));
    card.SecondEye = true;
    ASSERT_TRUE(card.ModifySecondKey(QStringLiteral("pw")));
    card.ForgetSecondKey();
    // Pass is now the sample, so a wrong password is refused.
    EXPECT_FALSE(card.CheckSecondKey(QStringLiteral("other")));
    EXPECT_TRUE(card.CheckSecondKey(QStringLiteral("pw")));
}

// ---------------------------------------------------------------- copying

// Gives every published value a value different from its default.
void fillEverything(TInfo2Item& item)
{
    item.ID = "id";
    item.IsGroup = true;
    item.SetPass("pass");
    item.SetCDate(45000.5);
    item.EDate = 46000;
    item.SetLogin("login");
    item.SetURL("https://example.invalid");
    item.SetComment("comment");
    item.Importance = 2;
    item.Template = "<USER>";
    item.Group = 3;
    item.UseCustomImage = true;
    item.UseCustomImageFile = true;
    item.CustomImageIndex = 4;
    item.CustomImageData = QByteArray("picture");
    item.URLMask = "*.invalid";
    item.ACM = acObf;
    item.ImageIndex = 5;
    item.ImageCustom = true;
    item.ImageCRC = 0x80123456u;
    item.ParamStr = "param";
    item.Category = "cat";
    item.CustomBrowser = "browser";
    item.KeepHistory = 9;
    item.SetWebForm("<form/>");
    item.Created = 44000.25;
    item.LastAccessed = 44500.75;
    item.UsageCount = 17;
    item.SetFingerPrint("11111111-2222-3333-4444-555555555555");
    // Together with the field added next, this gives the source the 11 fields that the CopyPropsTo
    // test expects.
    item.SetInfoClass(icCreditCard);
    item.Fields().Add()->name = "eleventh";
    item.DoNotAddon = true;
    item.MarkAsSafe = true;
    item.RndType = 3;
    item.RndCustom = "template";
    item.SourceID = "source";
    item.URLs().Add("b.invalid");
    item.URLs().Add("a.invalid");
    item.AccessAllowFlag = 0xFFFFFFFFu;
    item.AccessDenyFlag = 8;
    item.SafeMode = true;
    item.LoginId = "user";
    item.PassId = "pwd";
    item.Tags = "t1 t2";
    item.Author = "me";
    item.DeletedBy = "you";
    item.TANs().Add()->SetValue("tan");
    item.Attachments().Add()->FileName = "file.txt";
    AddEntry(item.SubItems(), "child");
    AddEntry(item.HistoryItems(), "old");
}

// Compares protected values as stored bytes, so a copy must keep the same key form, not only the
// same plain text.
void expectSameValues(const TInfo2Item& a, const TInfo2Item& b)
{
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.IsGroup, b.IsGroup);
    EXPECT_EQ(a.Pass, b.Pass);
    EXPECT_EQ(a.CDate(), b.CDate());
    EXPECT_EQ(a.EDate, b.EDate);
    EXPECT_EQ(a.Login, b.Login);
    EXPECT_EQ(a.URL, b.URL);
    EXPECT_EQ(a.Comment, b.Comment);
    EXPECT_EQ(a.Importance, b.Importance);
    EXPECT_EQ(a.Template, b.Template);
    EXPECT_EQ(a.Group, b.Group);
    EXPECT_EQ(a.UseCustomImage, b.UseCustomImage);
    EXPECT_EQ(a.UseCustomImageFile, b.UseCustomImageFile);
    EXPECT_EQ(a.CustomImageIndex, b.CustomImageIndex);
    EXPECT_EQ(a.URLMask, b.URLMask);
    EXPECT_EQ(a.ACM, b.ACM);
    EXPECT_EQ(a.ImageIndex, b.ImageIndex);
    EXPECT_EQ(a.ImageCustom, b.ImageCustom);
    EXPECT_EQ(a.ImageCRC, b.ImageCRC);
    EXPECT_EQ(a.ParamStr, b.ParamStr);
    EXPECT_EQ(a.Category, b.Category);
    EXPECT_EQ(a.CustomBrowser, b.CustomBrowser);
    EXPECT_EQ(a.KeepHistory, b.KeepHistory);
    EXPECT_EQ(a.WebFormData, b.WebFormData);
    EXPECT_EQ(a.Created, b.Created);
    EXPECT_EQ(a.LastAccessed, b.LastAccessed);
    EXPECT_EQ(a.UsageCount, b.UsageCount);
    EXPECT_EQ(a.FingerPrint(), b.FingerPrint());
    EXPECT_EQ(a.InfoClass(), b.InfoClass());
    EXPECT_EQ(a.DoNotAddon, b.DoNotAddon);
    EXPECT_EQ(a.MarkAsSafe, b.MarkAsSafe);
    EXPECT_EQ(a.RndType, b.RndType);
    EXPECT_EQ(a.RndCustom, b.RndCustom);
    EXPECT_EQ(a.SourceID, b.SourceID);
    EXPECT_EQ(a.AccessAllowFlag, b.AccessAllowFlag);
    EXPECT_EQ(a.AccessDenyFlag, b.AccessDenyFlag);
    EXPECT_EQ(a.SafeMode, b.SafeMode);
    EXPECT_EQ(a.SecondEye, b.SecondEye);
    EXPECT_EQ(a.LoginId, b.LoginId);
    EXPECT_EQ(a.PassId, b.PassId);
    EXPECT_EQ(a.Tags, b.Tags);
    EXPECT_EQ(a.Author, b.Author);
    EXPECT_EQ(a.DeletedBy, b.DeletedBy);
    EXPECT_EQ(a.URLs(), b.URLs());
    ASSERT_EQ(a.Fields().Count(), b.Fields().Count());
    for (int k = 0; k < a.Fields().Count(); ++k) {
        EXPECT_EQ(a.Fields()[k]->name, b.Fields()[k]->name);
        EXPECT_EQ(a.Fields()[k]->Value, b.Fields()[k]->Value);
    }
    ASSERT_EQ(a.TANs().Count(), b.TANs().Count());
    for (int k = 0; k < a.TANs().Count(); ++k)
        EXPECT_EQ(a.TANs()[k]->Value, b.TANs()[k]->Value);
}

// CopyPropsTo overwrites values, fields, TANs and URLs. It keeps the destination's children,
// attachments, history, image data, place in its list and key state.
TEST(Copying, CopyPropsToCopiesValuesFieldsTansAndUrlsOnly)
{
    TInfo2Item source;
    fillEverything(source);
    source.SecondEye = true;
    // The source's Pass is under its second key. The destination gets the same bytes but no key.
    ASSERT_TRUE(source.ModifySecondKey("second"));

    TInfo2Items list;
    TInfo2Item* dest = list.Add();
    AddEntry(dest->SubItems(), "own child");
    dest->Attachments().Add()->FileName = "own.txt";
    AddEntry(dest->HistoryItems(), "own history");
    dest->CustomImageData = QByteArray("own picture");

    source.CopyPropsTo(*dest);
    expectSameValues(source, *dest);
    EXPECT_EQ(dest->Fields().Count(), 11) << "the class travels without reshaping the copied fields";
    ASSERT_EQ(dest->SubItems().Count(), 1);
    EXPECT_EQ(dest->SubItems()[0]->ID, QStringLiteral("own child"));
    ASSERT_EQ(dest->Attachments().Count(), 1);
    EXPECT_EQ(dest->Attachments()[0]->FileName, QStringLiteral("own.txt"));
    ASSERT_EQ(dest->HistoryItems().Count(), 1);
    EXPECT_EQ(dest->HistoryItems()[0]->ID, QStringLiteral("own history"));
    EXPECT_EQ(dest->SecondKey(), nullptr);
    EXPECT_EQ(dest->CustomImageData, QByteArray("own picture"));
    EXPECT_EQ(dest->Collection(), &list) << "the copy stays where it is";
    // The destination's list finds dest by the copied fingerprint.
    EXPECT_EQ(list.FindByFinger("11111111-2222-3333-4444-555555555555", false), dest);
    EXPECT_NE(dest->Fields()[0], source.Fields()[0]) << "copies, not shared fields";
}

// Assign replaces everything: values, children down to grandchildren, history, attachments, image
// data and the second key.
TEST(Copying, AssignCopiesEverythingIncludingSubtreeAndSecondKey)
{
    TInfo2Item source;
    fillEverything(source);
    AddEntry(source.SubItems()[0]->SubItems(), "grandchild");
    source.SecondEye = true;
    ASSERT_TRUE(source.ModifySecondKey("second"));

    TInfo2Item dest;
    // The destination's own child must be dropped.
    AddEntry(dest.SubItems(), "dropped");
    dest.Assign(source);
    expectSameValues(source, dest);
    EXPECT_EQ(dest.CustomImageData, source.CustomImageData);
    ASSERT_EQ(dest.SubItems().Count(), 1);
    EXPECT_NE(dest.SubItems()[0], source.SubItems()[0]);
    // Copied children report the destination as their parent.
    EXPECT_EQ(dest.SubItems()[0]->ParentItem(), &dest);
    EXPECT_EQ(dest.SubItems()[0]->SubItems()[0]->ID, QStringLiteral("grandchild"));
    ASSERT_EQ(dest.HistoryItems().Count(), 1);
    EXPECT_EQ(dest.HistoryItems()[0]->ID, QStringLiteral("old"));
    ASSERT_EQ(dest.Attachments().Count(), 1);
    EXPECT_EQ(dest.Attachments()[0]->FileName, QStringLiteral("file.txt"));
    ASSERT_NE(dest.SecondKey(), nullptr);
    // The key is copied into a separate object with the same value.
    EXPECT_NE(dest.SecondKey(), source.SecondKey());
    EXPECT_EQ(*dest.SecondKey(), *source.SecondKey());
    EXPECT_EQ(dest.GetPass(), QStringLiteral("pass"));

    TInfo2Item plain;
    dest.Assign(plain);
    EXPECT_EQ(dest.SecondKey(), nullptr) << "a source without key removes the destination's";
    // `plain` never made any of its lists; the destination's must still be emptied.
    const TInfo2Item& emptied = dest;
    EXPECT_TRUE(emptied.SubItems().IsEmpty());
    EXPECT_TRUE(emptied.Fields().IsEmpty());
    EXPECT_TRUE(emptied.TANs().IsEmpty());
    EXPECT_TRUE(emptied.Attachments().IsEmpty());
    EXPECT_TRUE(emptied.HistoryItems().IsEmpty());
    EXPECT_TRUE(emptied.URLs().IsEmpty());
}

// Assign must work when the source and the destination lie in the same subtree.
TEST(Copying, AssignBetweenAFolderAndItsOwnDescendants)
{
    TInfo2Items list;
    TInfo2Item* top = AddFolder(list, "top");
    TInfo2Item* mid = AddFolder(top->SubItems(), "mid");
    AddEntry(mid->SubItems(), "leaf");

    top->Assign(*mid); // the source lives inside what is replaced
    // top takes mid's ID and mid's child, although mid itself was among the children being
    // replaced.
    EXPECT_EQ(top->ID, QStringLiteral("mid"));
    ASSERT_EQ(top->SubItems().Count(), 1);
    EXPECT_EQ(top->SubItems()[0]->ID, QStringLiteral("leaf"));

    TInfo2Item* leaf = top->SubItems()[0];
    AddEntry(leaf->SubItems(), "x");
    leaf->Assign(*top); // the destination lives inside the source
    // leaf takes top's values, including a new copy of itself as the only child.
    EXPECT_EQ(leaf->ID, QStringLiteral("mid"));
    ASSERT_EQ(leaf->SubItems().Count(), 1);
    EXPECT_EQ(leaf->SubItems()[0]->ID, QStringLiteral("leaf"));
}

// ---------------------------------------------------------------- change dates

TEST(ChangeDates, RaiseEnclosingFoldersUntilOneIsAsLate)
{
    struct TCase
    {
        const char* name;
        double a, b, c; // folder dates, outermost first
        double set;
        double expectA, expectB, expectC;
    };
    // Setting an entry's date raises each enclosing folder to it, innermost first, and stops at
    // the first folder that is already as late. For example, in StopsAtLaterFolder C is 30, which
    // is not below 20, so C, B and A keep 30, 5 and 10. In OnlyInnerRaised, C and B rise to 20 and
    // A keeps 50.
    const TCase cases[] = {
        {"AllEarlier", 10, 10, 10, 20, 20, 20, 20},
        {"StopsAtLaterFolder", 10, 5, 30, 20, 10, 5, 30},
        {"StopsAtEqualFolder", 5, 5, 20, 20, 5, 5, 20},
        {"OnlyInnerRaised", 50, 10, 10, 20, 50, 20, 20},
        {"EarlierValueRaisesNothing", 10, 10, 10, 5, 10, 10, 10},
    };
    for (const TCase& c : cases) {
        TInfo2Items top;
        TInfo2Item* a = AddFolder(top, "A");
        TInfo2Item* b = AddFolder(a->SubItems(), "B");
        TInfo2Item* cc = AddFolder(b->SubItems(), "C");
        TInfo2Item* entry = AddEntry(cc->SubItems(), "e");
        // innermost first: each setter stores its own value exactly, whatever the inner one raised it to
        cc->SetCDate(c.c);
        b->SetCDate(c.b);
        a->SetCDate(c.a);
        entry->SetCDate(c.set);
        // The entry stores exactly the value it was given.
        EXPECT_EQ(entry->CDate(), c.set) << c.name;
        EXPECT_EQ(cc->CDate(), c.expectC) << c.name;
        EXPECT_EQ(b->CDate(), c.expectB) << c.name;
        EXPECT_EQ(a->CDate(), c.expectA) << c.name;
    }
}

// ---------------------------------------------------------------- expiry

TEST(Expiry, LaterThanTodayMeansExpired)
{
    const TDateTime today = EncodeDateTime(2026, 12, 14);
    TClockOverride clock(today + 0.75); // evening
    struct TCase
    {
        double eDate;
        bool expired;
    };
    // Expired is true only when EDate falls before the start of today. With the clock at today
    // plus 0.75, EDate of today or today plus 0.5 is still valid. Today minus 0.25, minus 1, and 0
    // are expired, and NoExpiryDate never expires.
    const TCase cases[] = {
        {NoExpiryDate, false}, {today + 1, false}, {today + 0.5, false}, {today, false}, {today - 0.25, true},
        {today - 1, true},     {0, true},
    };
    TInfo2Item item;
    for (const TCase& c : cases) {
        item.EDate = c.eDate;
        EXPECT_EQ(item.Expired(), c.expired) << c.eDate;
    }
    item.EDate = today;
    // Advance(1) moves the clock a whole day, so EDate is now before today.
    clock.Advance(1);
    EXPECT_TRUE(item.Expired()) << "the next day";
}

// ---------------------------------------------------------------- fingerprints

TEST(FingerPrints, SystemUuidsAreVersionOneUpperCaseAndUnique)
{
    // All 2000 fingerprints must be valid text, upper case and distinct.
    QSet<QString> seen;
    for (int k = 0; k < 2000; ++k) {
        const QString fp = NewFingerPrint();
        ASSERT_TRUE(IsFingerPrintText(fp)) << fp.toStdString();
        EXPECT_EQ(fp, fp.toUpper());
        // Index 14 is the first character of the third group, where a UUID holds its version; 1
        // marks a time-based UUID.
        EXPECT_EQ(fp[14], QLatin1Char('1')) << "time-based version";
        seen.insert(fp);
    }
    EXPECT_EQ(seen.size(), 2000);
}

// A source that always fails, which forces NewFingerPrint onto its fallback.
bool failingSource(TUuidBytes&)
{
    return false;
}

TEST(FingerPrints, FallbackFromClockAndRandom)
{
    const TDateTime now = EncodeDateTime(2026, 12, 14, 13, 45, 30, 250);
    TClockOverride clock(now);
    SetTimeUuidSource(&failingSource);
    const QString a = NewFingerPrint();
    const QString b = NewFingerPrint();
    // Restores the system source before any check runs, so later tests get it back.
    SetTimeUuidSource(nullptr);

    // The fallback starts with the milliseconds since midnight in 8 hex digits: 13:45:30.250 gives
    // ((13*60+45)*60+30)*1000+250 = 49530250. The whole day number of now follows in 4 hex digits,
    // with the fraction cut off by qint64.
    const qint64 ms = ((13 * 60 + 45) * 60 + 30) * 1000 + 250;
    const QString expectedStart =
        QStringLiteral("%1-%2-").arg(ms, 8, 16, QLatin1Char('0')).arg(qint64(now), 4, 16, QLatin1Char('0')).toUpper();
    for (const QString& fp : {a, b}) {
        EXPECT_TRUE(IsFingerPrintText(fp)) << fp.toStdString();
        EXPECT_TRUE(fp.startsWith(expectedStart)) << fp.toStdString() << " vs " << expectedStart.toStdString();
        EXPECT_EQ(fp, fp.toUpper());
    }
    // The random part differs, so two fingerprints made within the same millisecond are still
    // unequal.
    EXPECT_NE(a.mid(14), b.mid(14)) << "the random part differs";
    EXPECT_EQ(NewFingerPrint()[14], QLatin1Char('1')) << "system source restored";
}

TEST(FingerPrints, FormatAndDocumentName)
{
    // The first three values are written as 8, 4 and 4 zero-padded upper-case hex digits. The
    // eight bytes follow as groups of 2 and 6 bytes.
    EXPECT_EQ(FormatFingerPrint(0x0123ABCD, 0x00EF, 0xA, {0, 1, 2, 3, 0xFA, 0xFB, 0xFC, 0xFD}),
              QStringLiteral("0123ABCD-00EF-000A-0001-0203FAFBFCFD"));
    TInfo2Item item;
    item.SetFingerPrint(QStringLiteral("0123ABCD-00EF-000A-0001-0203FAFBFCFD"));
    // The document name is the fingerprint in lower case with the hyphens removed.
    EXPECT_EQ(item.GetDocumentNameInDB(), QStringLiteral("0123abcd00ef000a00010203fafbfcfd"));
    // Surrounding braces or a non-hex character make the text invalid.
    EXPECT_FALSE(IsFingerPrintText(QStringLiteral("{0123ABCD-00EF-000A-0001-0203FAFBFCFD}")));
    EXPECT_FALSE(IsFingerPrintText(QStringLiteral("0123ABCD-00EF-000A-0001-0203FAFBFCFG")));
}

} // namespace
