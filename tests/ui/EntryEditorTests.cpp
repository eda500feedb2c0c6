/*
 * Drives the entry editor (TfrmNewModPassword) through scripted dialogs and checks what it writes
 * back into a TInfo2Item of an in-memory TPassFile. Each test creates entries with newEntry and
 * opens the editor with edit, passing a lambda that works the form's controls by object name and
 * returns the dialog result. Nested dialogs, file choices and message boxes are answered in
 * advance by queueing handlers, fileAnswers and answers on dialogs before the click that opens
 * them. The fixture pins the clock, so creation, purchase and expiry dates are predictable, and
 * releases it again afterwards.
 */
#include "DialogDriver.h"
#include "crypto/LWException.h"
#include "formats/CurFile.h"
#include "model/Attachment.h"
#include "model/Clock.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "settings/DisplayNames.h"
#include "ui/EntryLayout.h"
#include "ui/EntryRowInput.h"
#include "ui/frmNewModPassword.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

using namespace dialogtest;

namespace {

// The second password used by the second-password tests.
const QString Second = QStringLiteral("second secret");

// A copy of `item` that has forgotten its second key, to see which password opens it.
bool opensWith(const TInfo2Item& item, const QString& password)
{
    // The copy drops its second key, so only CheckSecondKey with the right password can restore
    // it; comparing GetPass with the original's then shows the copy reads the same password once
    // the check passed.
    TInfo2Item copy;
    copy.Assign(item);
    copy.ForgetSecondKey();
    return copy.CheckSecondKey(password) && copy.GetPass() == item.GetPass();
}

// Answers the next dialog (a nested one of the editor) with `drive`.
template <class Drive> void thenDialog(TScriptedDialogs& dialogs, const char* name, Drive drive)
{
    // The handler is appended to the queue, so it must be in place before the click that opens the
    // nested dialog; the name check fails the test if a different dialog comes up.
    dialogs.dialogHandlers.push_back([name, drive](QDialog& form) {
        EXPECT_EQ(form.objectName(), QLatin1String(name));
        showActive(form);
        return drive(form);
    });
}

// Writes exactly size bytes of 'a' for the attachment size cases; ASSERT_TRUE in this void helper
// returns only from the helper, so the caller goes on after a failed open.
void writeFile(const QString& path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'a'));
}

// The pages the editor shows, by object name.
QStringList visiblePages(QWidget& form)
{
    // Hidden tabs are skipped with isTabVisible and the rest keep their tab order, so the tests
    // compare against ordered lists.
    auto& pages = control<QTabWidget>(form, "pcMain");
    QStringList names;
    for (int i = 0; i < pages.count(); ++i)
        if (pages.isTabVisible(i))
            names << pages.widget(i)->objectName();
    return names;
}

} // namespace

class EntryEditorTest : public DialogTest
{
protected:
    // Pinning the clock makes Today, Now and the dates derived from them the same on every run;
    // the destructor clears it so later tests see the real clock.
    EntryEditorTest() { TClock::SetTestTime(EncodeDateTime(2026, 3, 14, 10)); }
    ~EntryEditorTest() override { TClock::ClearTestTime(); }

    TInfo2Item& newEntry(TInfoClass infoClass)
    {
        // The entry is added to db itself, so the editor works on an entry that belongs to the
        // open database.
        TInfo2Item& item = *db.Passwords.Add();
        item.SetInfoClass(infoClass);
        return item;
    }

    bool edit(TInfo2Item& item, bool isNew, std::function<int(TfrmNewModPassword&)> drive, bool readOnly = false)
    {
        // runDialog opens the editor through the scripted dialogs and hands the form to drive; the
        // tests expect true after a save and false after a cancel, a read-only save or a refusal.
        return runDialog(drive, [&] { return dialogs.editEntry(context, item, isNew, readOnly); });
    }

    TPassFile db;
    TCurFile file;
    // Declared after db and file, because members are built in declaration order and the context
    // is built from both.
    TEntryEditContext context{db, file};
};

TEST_F(EntryEditorTest, EveryClassSavesWhatWasTypedAndShowsItAgain)
{
    // For each entry class, the pages the editor shows, in tab order.
    const struct
    {
        TInfoClass infoClass;
        QStringList pages;
    } cases[] = {
        {icPassword, {"tsGeneral", "tsAdditional", "tsFields", "tsTANs", "tsAttachments"}},
        {icCreditCard, {"tsGeneral", "tsAdditional"}},
        {icLicense, {"tsGeneral", "tsAdditional", "tsAttachments"}},
        {icIdentity, {"tsGeneral", "tsAttachments"}},
        {icInformation, {"tsGeneral", "tsAttachments"}},
        {icECCard, {"tsGeneral", "tsAdditional", "tsTANs"}},
        {icEncryptedFile, {"tsGeneral", "tsFiles"}},
        {icRDP, {"tsGeneral"}},
        {icPuTTy, {"tsGeneral"}},
        {icTeamViewer, {"tsGeneral"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.infoClass);
        TInfo2Item& item = newEntry(c.infoClass);
        // Each text input gets its own value: the control's name.
        EXPECT_TRUE(edit(item, true, [&](TfrmNewModPassword& form) {
            EXPECT_EQ(form.windowTitle(), "Add new " + InfoClassName(c.infoClass));
            EXPECT_EQ(visiblePages(form), c.pages);
            EXPECT_EQ(focusedName(form), QStringLiteral("edtDescription"));
            // Each text-like control gets its own object name as its value, so the checks after
            // Save can tell which control fed which part of the entry. Memos get a second line to
            // show that multi-line text survives, and only editable combos take free text.
            for (const TEntryRow& row : EntryRows(c.infoClass)) {
                const QString name = QLatin1String(row.Control);
                if (auto* edit = form.findChild<QLineEdit*>(name))
                    edit->setText(name);
                else if (auto* memo = form.findChild<QPlainTextEdit*>(name))
                    memo->setPlainText(name + "\nsecond line");
                else if (auto* combo = form.findChild<QComboBox*>(name); combo && combo->isEditable())
                    combo->setCurrentText(name);
            }
            return clickSave(form);
        }));
        // edtDescription feeds the entry's ID.
        EXPECT_EQ(item.ID, QStringLiteral("edtDescription"));
        for (const TEntryRow& row : EntryRows(c.infoClass)) {
            const QString name = QLatin1String(row.Control);
            // Only rows of text, secret and address kind are compared with the typed name.
            if (row.Binding == TRowBinding::Field &&
                (row.Kind == rkText || row.Kind == rkSecret || row.Kind == rkAddress)) {
                EXPECT_EQ(item.Fields()[row.Field]->GetValue(), name);
            }
            // A row can feed a second part of the entry through its Also flags, so both the
            // binding and the flag lead to the same check.
            if (row.Binding == TRowBinding::User || (row.Also & raUser)) {
                EXPECT_EQ(item.GetLogin(), name);
            }
            if (row.Binding == TRowBinding::Password || (row.Also & raPassword)) {
                EXPECT_EQ(item.GetPass(), name);
            }
            if (row.Binding == TRowBinding::URL || (row.Also & raURL)) {
                EXPECT_EQ(item.GetURL(), name);
            }
            if (row.Binding == TRowBinding::Category) {
                EXPECT_EQ(item.Category, name);
            }
            if (row.Binding == TRowBinding::Comment) {
                EXPECT_EQ(item.GetComment(), name + "\nsecond line");
            }
        }
        // Opened again, the inputs show the stored values; an unchanged Save keeps them.
        EXPECT_TRUE(edit(item, false, [&](TfrmNewModPassword& form) {
            EXPECT_EQ(form.windowTitle(), "Edit " + InfoClassName(c.infoClass));
            for (const TEntryRow& row : EntryRows(c.infoClass))
                if (auto* edit = form.findChild<QLineEdit*>(QLatin1String(row.Control))) {
                    EXPECT_EQ(edit->text(), QLatin1String(row.Control));
                }
            return clickSave(form);
        }));
        EXPECT_EQ(item.ID, QStringLiteral("edtDescription"));
        // Saving stamps the change date from the pinned clock, so CDate equals Now exactly.
        EXPECT_EQ(item.CDate(), TClock::Now());
    }
}

TEST_F(EntryEditorTest, ExpiryStartsUncheckedAYearAheadAndIsStoredOnlyWhenTicked)
{
    // Both runs show today plus 365 days with the date edit disabled; EDate takes the date only
    // when the box is ticked.
    const TDateTime today = TClock::Today();
    for (const bool tick : {false, true}) {
        TInfo2Item& item = newEntry(icPassword);
        edit(item, true, [&](TfrmNewModPassword& form) {
            auto& set = control<QCheckBox>(form, "dtExpiresOnSet");
            auto& date = control<QDateEdit>(form, "dtExpiresOn");
            EXPECT_FALSE(set.isChecked());
            EXPECT_FALSE(date.isEnabled());
            EXPECT_EQ(date.date(), QDateTimeFromDateTime(today).date().addDays(365));
            set.setChecked(tick);
            EXPECT_EQ(date.isEnabled(), tick);
            return clickSave(form);
        });
        EXPECT_EQ(item.EDate, tick ? today + 365 : NoExpiryDate) << tick;
    }
    // A stored date shows as it is and ticks the box.
    EXPECT_EQ(ShownExpiryDate(EncodeDateTime(2027, 1, 2)), QDate(2027, 1, 2));
    EXPECT_TRUE(ExpiryDateSet(EncodeDateTime(2027, 1, 2)));
    EXPECT_FALSE(ExpiryDateSet(1));
    EXPECT_FALSE(ExpiryDateSet(NoExpiryDate));
}

TEST_F(EntryEditorTest, CardTypeSetsTheFieldAndTheImageAndTheExpiryText)
{
    // Stored card type, the combo index shown for it, and the index then chosen: an empty type,
    // "x" and "9" all show index 0, while "4" shows 4. Choosing index 2 stores "2" and image 54 +
    // 2 = 56.
    const struct
    {
        const char* storedType;
        int shownIndex;
        int chosen;
    } cases[] = {{"", 0, 2}, {"4", 4, 0}, {"x", 0, 5}, {"9", 0, 3}};
    for (const auto& c : cases) {
        TInfo2Item& item = newEntry(icCreditCard);
        item.Fields()[0]->SetValue(QLatin1String(c.storedType));
        // A custom image is set first, so the test shows that choosing a type replaces it with the
        // type's built-in image.
        item.ImageIndex = 3;
        item.ImageCustom = true;
        edit(item, false, [&](TfrmNewModPassword& form) {
            auto& type = control<QComboBox>(form, "cbCreditCard");
            EXPECT_EQ(type.currentIndex(), c.shownIndex) << c.storedType;
            type.setCurrentIndex(c.chosen);
            control<QDateEdit>(form, "dtCardExpires").setDate(QDate(2028, 7, 1));
            return clickSave(form);
        });
        EXPECT_EQ(item.Fields()[0]->GetValue(), QString::number(c.chosen));
        EXPECT_EQ(item.ImageIndex, 54 + c.chosen);
        EXPECT_FALSE(item.ImageCustom);
        // Field 3 gets the card expiry as MM/YYYY, and EDate gets the first day of that month.
        EXPECT_EQ(item.Fields()[3]->GetValue(), QStringLiteral("07/2028"));
        EXPECT_EQ(item.EDate, EncodeDateTime(2028, 7, 1));
    }
}

TEST_F(EntryEditorTest, LicenceExpiryWritesNeverOrTheDateAndPurchaseDateIsADayNumber)
{
    for (const bool tick : {false, true}) {
        TInfo2Item& item = newEntry(icLicense);
        // Field 9 starts with text that is not a number, and the purchase date edit still opens on
        // today.
        item.Fields()[9]->SetValue(QStringLiteral("not a number"));
        edit(item, true, [&](TfrmNewModPassword& form) {
            auto& purchase = control<QDateEdit>(form, "dtLicensePurchaseDate");
            EXPECT_EQ(purchase.date(), QDateTimeFromDateTime(TClock::Today()).date());
            purchase.setDate(QDate(2025, 1, 1));
            control<QCheckBox>(form, "dtExpiresOnSet").setChecked(tick);
            control<QDateEdit>(form, "dtExpiresOn").setDate(QDate(2030, 5, 6));
            return clickSave(form);
        });
        // The purchase date is stored in field 9 as its day number, written as a decimal integer.
        EXPECT_EQ(item.Fields()[9]->GetValue(), QString::number(qint64(EncodeDateTime(2025, 1, 1))));
        EXPECT_EQ(item.EDate, tick ? EncodeDateTime(2030, 5, 6) : NoExpiryDate);
        // Field 12 holds the expiry as locale short-format text, or the translated "Never" when
        // the box is unticked.
        EXPECT_EQ(item.Fields()[12]->GetValue(),
                  tick ? QLocale().toString(QDate(2030, 5, 6), QLocale::ShortFormat) : LwTr("Never"));
    }
}

TEST_F(EntryEditorTest, AttachmentsUpTo256000BytesAreTaken)
{
    QTemporaryDir dir;
    // Boundary cases: an empty file and one of exactly 256000 bytes are taken; one byte more is
    // refused with a message.
    const struct
    {
        qint64 size;
        bool taken;
    } cases[] = {{0, true}, {256000, true}, {256001, false}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("file%1.bin").arg(c.size));
        writeFile(path, c.size);
        TInfo2Item& item = newEntry(icPassword);
        dialogs.messages.clear();
        // The file chosen for the attach button is queued before the editor opens; messages are
        // cleared so that only this case's messages are checked.
        dialogs.fileAnswers.push_back(path);
        edit(item, false, [&](TfrmNewModPassword& form) {
            control<QPushButton>(form, "acAttachAdd").click();
            EXPECT_EQ(control<QTreeWidget>(form, "lvAttachments").topLevelItemCount(), c.taken ? 1 : 0);
            return clickSave(form);
        });
        ASSERT_EQ(item.Attachments().Count(), c.taken ? 1 : 0) << c.size;
        if (c.taken) {
            EXPECT_EQ(item.Attachments()[0]->FileName, QFileInfo(path).fileName());
            // OriginalPath keeps the folder in native separators, and FileName keeps only the
            // file's name.
            EXPECT_EQ(item.Attachments()[0]->OriginalPath, QDir::toNativeSeparators(dir.path()));
            EXPECT_TRUE(dialogs.messages.isEmpty());
        } else {
            EXPECT_EQ(messageTexts(), QStringList{"Note: This attachment is too big.\nPlease use the new type "
                                                  "\"Document\" to store this file."});
        }
    }
}

TEST_F(EntryEditorTest, CancelLeavesTheEntryUntouchedAfterFieldsTANsAndAttachmentsWereAdded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.txt"));
    // A field, a TAN and an attachment are added through nested dialogs and the queued file, and
    // the description is changed, all before Cancel; afterwards the entry must still have one
    // field, no TANs or attachments and its old change date.
    writeFile(path, 10);
    TInfo2Item& item = newEntry(icPassword);
    item.ID = QStringLiteral("Mail");
    item.SetPass(QStringLiteral("old"));
    item.Fields().Add()->name = QStringLiteral("PIN");
    const TDateTime changed = item.CDate();
    dialogs.fileAnswers.push_back(path);
    EXPECT_FALSE(edit(item, false, [&](TfrmNewModPassword& form) {
        thenDialog(dialogs, "frmEditCustomField", [](QDialog& field) {
            control<QLineEdit>(field, "edtValue").setText(QStringLiteral("1234"));
            return clickSave(field);
        });
        control<QPushButton>(form, "acFieldAdd").click();
        thenDialog(dialogs, "frmTANEditor", [](QDialog& tan) {
            control<QLineEdit>(tan, "edtTAN").setText(QStringLiteral("777"));
            return clickSave(tan);
        });
        control<QPushButton>(form, "acTANAdd").click();
        control<QPushButton>(form, "acAttachAdd").click();
        control<QLineEdit>(form, "edtDescription").setText(QStringLiteral("changed"));
        EXPECT_EQ(control<QTreeWidget>(form, "lvFields").topLevelItemCount(), 2);
        EXPECT_EQ(control<QTreeWidget>(form, "lvTANs").topLevelItemCount(), 1);
        EXPECT_EQ(control<QTreeWidget>(form, "lvAttachments").topLevelItemCount(), 1);
        // tempItem is the editor's working copy; it has two fields while the real item keeps one,
        // which is how Cancel can drop every change.
        EXPECT_EQ(form.tempItem().Fields().Count(), 2);
        return cancel(form, control<QLineEdit>(form, "edtDescription"), false);
    }));
    EXPECT_EQ(item.ID, QStringLiteral("Mail"));
    EXPECT_EQ(item.GetPass(), QStringLiteral("old"));
    EXPECT_EQ(item.Fields().Count(), 1);
    EXPECT_EQ(item.TANs().Count(), 0);
    EXPECT_EQ(item.Attachments().Count(), 0);
    EXPECT_EQ(item.CDate(), changed);
}

TEST_F(EntryEditorTest, AFieldOrTANWhoseDialogIsCancelledIsNotAdded)
{
    TInfo2Item& item = newEntry(icPassword);
    edit(item, false, [&](TfrmNewModPassword& form) {
        for (const char* button : {"acFieldAdd", "acTANAdd"}) {
            // Each click's nested dialog is rejected, so neither list gets an item.
            dialogs.dialogHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); });
            control<QPushButton>(form, button).click();
        }
        EXPECT_EQ(form.tempItem().Fields().Count(), 0);
        EXPECT_EQ(form.tempItem().TANs().Count(), 0);
        return clickSave(form);
    });
    EXPECT_EQ(item.Fields().Count(), 0);
}

TEST_F(EntryEditorTest, ReadOnlyEntriesOfferOnlySaveAndCancelAndSaveChangesNothing)
{
    // Each class starts with a field, a TAN and an attachment, so the lists have items whose
    // buttons could be enabled.
    for (TInfoClass infoClass : {icPassword, icCreditCard, icLicense, icECCard, icEncryptedFile}) {
        TInfo2Item& item = newEntry(infoClass);
        item.ID = QStringLiteral("kept");
        item.Fields().Add();
        item.TANs().Add();
        item.Attachments().Add();
        EXPECT_FALSE(edit(
            item, false,
            [&](TfrmNewModPassword& form) {
                EXPECT_TRUE(form.windowTitle().endsWith(" [Read-Only]"));
                // Apart from the tab bar's own buttons, every enabled and visible button must be
                // OK or Cancel.
                for (QAbstractButton* button : form.findChildren<QAbstractButton*>())
                    if (button->isEnabled() && button->isVisibleTo(&form) && !button->parent()->inherits("QTabBar")) {
                        EXPECT_TRUE(button == form.FButtonOK || button == form.FButtonCancel)
                            << button->objectName().toStdString();
                    }
                // Line edits inside combos and spin boxes are skipped here; combos are checked
                // below by being disabled.
                for (QLineEdit* edit : form.findChildren<QLineEdit*>())
                    if (!edit->parent()->inherits("QComboBox") && !edit->parent()->inherits("QAbstractSpinBox")) {
                        EXPECT_TRUE(edit->isReadOnly()) << edit->objectName().toStdString();
                    }
                for (QComboBox* combo : form.findChildren<QComboBox*>()) {
                    EXPECT_FALSE(combo->isEnabled()) << combo->objectName().toStdString();
                }
                // Text typed anyway must not reach the entry: editEntry returns false and ID stays
                // "kept".
                form.findChild<QLineEdit*>(QStringLiteral("edtDescription"))->setText(QStringLiteral("typed"));
                return clickSave(form);
            },
            true))
            << infoClass;
        EXPECT_EQ(item.ID, QStringLiteral("kept"));
    }
}

TEST_F(EntryEditorTest, SecondPasswordIsSetChangedAndRemoved)
{
    TInfo2Item& item = newEntry(icPassword);
    item.SetPass(QStringLiteral("hunter2"));
    item.Fields().Add()->SetValue(QStringLiteral("field value"));
    // Queues the answer for the second-password dialog that ticking the box or pressing the button
    // opens; the current password is filled in only when one is already set.
    const auto newPassword = [this](const QString& current, const QString& password) {
        thenDialog(dialogs, "frmSecondPassword", [current, password](QDialog& form) {
            if (!current.isEmpty())
                control<QLineEdit>(form, "edtCurrentPassword").setText(current);
            control<QLineEdit>(form, "edtNewPassword").setText(password);
            control<QLineEdit>(form, "edtConfirmPassword").setText(password);
            return clickSave(form);
        });
    };
    // Set.
    edit(item, false, [&](TfrmNewModPassword& form) {
        // The button is disabled until the box is ticked and the queued password dialog is
        // accepted.
        auto& eye = control<QCheckBox>(form, "chkSecondEye");
        EXPECT_FALSE(control<QPushButton>(form, "btnSecondEye").isEnabled());
        newPassword(QString(), Second);
        eye.setChecked(true);
        EXPECT_TRUE(control<QPushButton>(form, "btnSecondEye").isEnabled());
        return clickSave(form);
    });
    EXPECT_TRUE(item.SecondEye);
    EXPECT_TRUE(opensWith(item, Second));
    EXPECT_FALSE(opensWith(item, QStringLiteral("other")));
    // Setting a second password leaves the main password and the field value readable as before.
    EXPECT_EQ(item.GetPass(), QStringLiteral("hunter2"));
    EXPECT_EQ(item.Fields()[0]->GetValue(), QStringLiteral("field value"));

    // Changed.
    edit(item, false, [&](TfrmNewModPassword& form) {
        newPassword(Second, QStringLiteral("newer"));
        control<QPushButton>(form, "btnSecondEye").click();
        return clickSave(form);
    });
    EXPECT_TRUE(opensWith(item, QStringLiteral("newer")));
    EXPECT_FALSE(opensWith(item, Second));

    // Removal asks first; Cancel keeps it, OK removes it.
    dialogs.messages.clear();
    // The first unticking is answered Cancel, so the box stays ticked; the second is answered OK
    // and removes the key. Two messages are shown, and the first defaults to Cancel.
    dialogs.answers = {mrCancel, mrOk};
    edit(item, false, [&](TfrmNewModPassword& form) {
        auto& eye = control<QCheckBox>(form, "chkSecondEye");
        eye.setChecked(false);
        EXPECT_TRUE(eye.isChecked());
        EXPECT_TRUE(form.tempItem().SecondEye);
        eye.setChecked(false);
        EXPECT_FALSE(eye.isChecked());
        return clickSave(form);
    });
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[0].defaultButton, mbCancel);
    EXPECT_FALSE(item.SecondEye);
    EXPECT_EQ(item.SecondKey(), nullptr);
    EXPECT_EQ(item.GetPass(), QStringLiteral("hunter2"));
    EXPECT_EQ(item.Fields()[0]->GetValue(), QStringLiteral("field value"));

    // Ticking and then cancelling the password dialog leaves the box unticked.
    edit(item, false, [&](TfrmNewModPassword& form) {
        // Ticking opens the password dialog; rejecting it puts the box back to unticked.
        dialogs.dialogHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); });
        auto& eye = control<QCheckBox>(form, "chkSecondEye");
        eye.setChecked(true);
        EXPECT_FALSE(eye.isChecked());
        return clickSave(form);
    });
    EXPECT_FALSE(item.SecondEye);
}

TEST_F(EntryEditorTest, AnEntryWithASecondPasswordOpensOnlyOnceItIsEntered)
{
    TInfo2Item& item = newEntry(icPassword);
    item.SetPass(QStringLiteral("hunter2"));
    item.SecondEye = true;
    // After ModifySecondKey, forgetting the key leaves an entry that needs the second password
    // before it can be read.
    ASSERT_TRUE(item.ModifySecondKey(Second));
    item.ForgetSecondKey();
    // Cancelled: the editor does not open.
    dialogs.dialogHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); });
    // Rejecting the prompt aborts with EAbort before the editor is created; only the prompt was
    // shown and depth is back to 0.
    EXPECT_THROW(dialogs.editEntry(context, item, false, false), EAbort);
    EXPECT_EQ(dialogs.dialogNames, QStringList{"frmAskSecondPassword"});
    EXPECT_EQ(depth.value(), 0);
    // Entered: the editor shows the password.
    thenDialog(dialogs, "frmAskSecondPassword", [](QDialog& form) {
        control<QLineEdit>(form, "edtPassword").setText(Second);
        return clickSave(form);
    });
    // The editor is rejected once the test sees its password field holding the real password.
    dialogs.dialogHandlers.push_back([](QDialog& form) {
        EXPECT_EQ(control<QLineEdit>(form, "edtPassword").text(), QStringLiteral("hunter2"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(dialogs.editEntry(context, item, false, false));
    EXPECT_EQ(dialogs.dialogNames.last(), QStringLiteral("frmNewModPassword"));
}

TEST_F(EntryEditorTest, NewEntriesAtTheTopLevelNeedTheInsertRight)
{
    TInfo2Item& item = newEntry(icPassword);
    // Without the insert right, a new entry is refused before any dialog is shown.
    db.CanInsert = false;
    EXPECT_FALSE(dialogs.editEntry(context, item, true, false));
    EXPECT_TRUE(dialogs.dialogNames.isEmpty());
}

TEST_F(EntryEditorTest, ServerDatabasesLockUpdateAndUnlockAndARefusalKeepsTheEntry)
{
    // On a server file the editor needs context.Server; every lock, update, create and unlock call
    // is recorded in calls so that their order can be checked, and agree sets what lock, update
    // and create return.
    file.Location = TFileLocation::flLWServer;
    QStringList calls;
    bool agree = true;
    TEntryServerCalls server;
    server.LockItem = [&](TInfo2Item&) {
        calls << "lock";
        return agree;
    };
    server.UnlockItem = [&](TInfo2Item&) { calls << "unlock"; };
    server.UpdateItem = [&](TInfo2Item& temp) {
        calls << "update " + temp.ID;
        return agree;
    };
    server.CreateItem = [&](TInfo2Item& temp) {
        calls << "create " + temp.ID;
        return agree;
    };
    TInfo2Item& item = newEntry(icPassword);
    item.ID = QStringLiteral("old");
    // Without the server's calls nothing opens.
    EXPECT_FALSE(dialogs.editEntry(context, item, false, false));
    context.Server = &server;
    const auto typeAndSave = [](TfrmNewModPassword& form) {
        EXPECT_FALSE(form.findChild<QTabWidget*>()->isTabVisible(4)); // no attachments on the server
        control<QLineEdit>(form, "edtDescription").setText(QStringLiteral("new"));
        return clickSave(form);
    };
    // A refused lock stops the editor before it opens, and no unlock follows.
    agree = false;
    EXPECT_FALSE(dialogs.editEntry(context, item, false, false));
    EXPECT_EQ(calls, QStringList{"lock"});
    agree = true;
    calls.clear();
    dialogs.answers.clear();
    // Editing an existing entry locks it, updates it with the typed ID, then unlocks it.
    EXPECT_TRUE(edit(item, false, typeAndSave));
    EXPECT_EQ(calls, (QStringList{"lock", "update new", "unlock"}));
    EXPECT_EQ(item.ID, QStringLiteral("new"));
    // A refused update keeps what the user typed (the server calls report it and mark the entry as not
    // confirmed), and the lock is released.
    item.ID = QStringLiteral("old");
    calls.clear();
    server.UpdateItem = [&](TInfo2Item& temp) {
        calls << "update " + temp.ID;
        return false;
    };
    EXPECT_TRUE(edit(item, false, typeAndSave));
    EXPECT_EQ(calls, (QStringList{"lock", "update new", "unlock"}));
    EXPECT_EQ(item.ID, QStringLiteral("new"));
    calls.clear();
    // A new entry takes one create call, with no lock or unlock.
    EXPECT_TRUE(edit(newEntry(icPassword), true, typeAndSave));
    EXPECT_EQ(calls, QStringList{"create new"});
    // A new entry the server refused is not kept: the caller drops it.
    calls.clear();
    server.CreateItem = [&](TInfo2Item& temp) {
        calls << "create " + temp.ID;
        return false;
    };
    // A refused create makes editEntry return false.
    EXPECT_FALSE(edit(newEntry(icPassword), true, typeAndSave));
    EXPECT_EQ(calls, QStringList{"create new"});
}

TEST_F(EntryEditorTest, FieldsAndTANsAreDeletedAfterAskingAndShownMaskedUntilToggled)
{
    // Fields and TANs use the same kind of controls under different names: the list, the
    // action-button prefix and the mask toggle.
    const struct
    {
        const char* list;
        const char* prefix;
        const char* mask;
    } pages[] = {{"lvFields", "acField", "btnMaskField"}, {"lvTANs", "acTAN", "btnMaskTans"}};
    // Each delete question answered No or Yes: with three items, Delete on Yes leaves 2 and
    // DeleteAll on Yes leaves 0, while No keeps all 3.
    const struct
    {
        const char* button;
        TModalResult answer;
        int left;
        const char* question;
    } cases[] = {
        {"Delete", mrNo, 3, "Do you really want to delete the selected item?"},
        {"Delete", mrYes, 2, "Do you really want to delete the selected item?"},
        {"DeleteAll", mrNo, 3, "Do you really want to delete all the items?"},
        {"DeleteAll", mrYes, 0, "Do you really want to delete all the items?"},
    };
    for (const auto& page : pages) {
        for (const auto& c : cases) {
            TInfo2Item& item = newEntry(icPassword);
            // Both lists get "one", "two" and "six", so row 1 shows "two", and after it is deleted
            // index 1 holds "six".
            for (const char* value : {"one", "two", "six"}) {
                item.Fields().Add()->SetValue(QLatin1String(value));
                item.TANs().Add()->SetValue(QLatin1String(value));
            }
            dialogs.messages.clear();
            dialogs.answers = {c.answer};
            edit(item, false, [&](TfrmNewModPassword& form) {
                auto& list = control<QTreeWidget>(form, page.list);
                auto& remove = control<QPushButton>(form, (QByteArray(page.prefix) + "Delete").constData());
                // Delete stays disabled until a row is selected, and values show "***" until the
                // mask button is clicked.
                EXPECT_FALSE(remove.isEnabled());
                EXPECT_EQ(list.topLevelItem(1)->text(1), QStringLiteral("***"));
                control<QPushButton>(form, page.mask).click();
                EXPECT_EQ(list.topLevelItem(1)->text(1), QStringLiteral("two"));
                list.setCurrentItem(list.topLevelItem(1));
                EXPECT_TRUE(remove.isEnabled());
                control<QPushButton>(form, (QByteArray(page.prefix) + c.button).constData()).click();
                EXPECT_EQ(list.topLevelItemCount(), c.left);
                return clickSave(form);
            });
            EXPECT_EQ(messageTexts(), QStringList{c.question});
            const int fields = item.Fields().Count();
            const int tans = item.TANs().Count();
            // Only the list under test is compared with c.left.
            EXPECT_EQ(QLatin1String(page.list) == QLatin1String("lvFields") ? fields : tans, c.left)
                << page.list << c.button;
            if (c.left == 2) {
                const QString second = QLatin1String(page.list) == QLatin1String("lvFields")
                                           ? item.Fields()[1]->GetValue()
                                           : item.TANs()[1]->GetValue();
                EXPECT_EQ(second, QStringLiteral("six"));
            }
        }
    }
}

TEST_F(EntryEditorTest, TheSequenceButtonEditsTheChosenSequenceAndSaveKeepsIt)
{
    TInfo2Item& item = newEntry(icPassword);
    item.ID = QStringLiteral("Mail");
    QString edited;
    ASSERT_TRUE(edit(item, false, [&](TfrmNewModPassword& form) {
        // Pressing ENTER in the sequence editor appends "<ENTER>" to the chosen sequence; the
        // combo then shows the edited text, which Save stores in Template.
        auto& sequences = control<QComboBox>(form, "cbTemplate");
        const QString before = sequences.currentText();
        thenDialog(dialogs, "frmCreateTemplate", [](QDialog& editor) {
            control<QToolButton>(editor, "btnENTER").click();
            return clickSave(editor);
        });
        control<QPushButton>(form, "btnAutoCompleteEdit").click();
        edited = sequences.currentText();
        EXPECT_NE(edited, before);
        EXPECT_TRUE(edited.endsWith(QStringLiteral("<ENTER>"))) << edited.toStdString();
        return clickSave(form);
    }));
    EXPECT_EQ(item.Template, edited);
}
