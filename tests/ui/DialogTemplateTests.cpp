/*
 * Opens each small dialog of the seam once through the scripted dialogs and checks the frame they
 * share. The checks cover the object name, the TfrmDialogTemplate base, a header label equal to
 * the window title, a header icon, the Cancel text and Save as the default button. The depth must
 * be one inside each dialog and zero after it. A second test makes every handler throw and checks
 * that the depth still returns to zero. SmallDialogs holds the edited objects as members, so the
 * references the seam receives stay valid through each call.
 */
#include "DialogDriver.h"
#include "formats/CurFile.h"
#include "model/Info2Item.h"
#include "model/LwkField.h"
#include "model/PassFile.h"
#include "model/TANItem.h"
#include "ui/frmDialogTemplate.h"

#include <QLabel>
#include <stdexcept>

using namespace dialogtest;

namespace {

// Every small dialog of the seam, opened over objects that outlive the call.
struct SmallDialogs
{
    // The folder is marked as a group for editFolder. The entry gets a password and a second key,
    // then ForgetSecondKey, so askSecondPassword opens on an entry with a second key set up. The
    // EXPECT fails the test if setting the key is refused.
    SmallDialogs()
    {
        folder.IsGroup = true;
        entry.SecondEye = true;
        entry.SetPass(QStringLiteral("x"));
        EXPECT_TRUE(entry.ModifySecondKey(QStringLiteral("second")));
        entry.ForgetSecondKey();
    }

    // Each pair is the object name the opened dialog must have and a call that opens it on the
    // given seam. The lambdas capture this, so the SmallDialogs must outlive the list.
    std::vector<std::pair<const char*, std::function<void(IDialogSeam&)>>> all()
    {
        return {
            {"frmGroup", [this](IDialogSeam& s) { s.editFolder(folder, false, database); }},
            {"frmEditCustomField", [this](IDialogSeam& s) { s.editCustomField(field, true); }},
            {"frmTANEditor", [this](IDialogSeam& s) { s.editTAN(tan, true); }},
            {"frmSecondPassword",
             [](IDialogSeam& s) {
                 QString password;
                 s.changeSecondPassword(nullptr, password);
             }},
            {"frmAskSecondPassword", [this](IDialogSeam& s) { s.askSecondPassword(entry); }},
            {"frmAskPassword", [this](IDialogSeam& s) { s.confirmMasterPassword(file); }},
            {"frmConfirmReason",
             [this](IDialogSeam& s) {
                 QString reason;
                 s.confirmReason(database, reason);
             }},
            {"frmImageListEditor",
             [this](IDialogSeam& s) {
                 int index = 0;
                 bool custom = false;
                 s.chooseIcon(database, index, custom);
             }},
            {"frmRandPass",
             [](IDialogSeam& s) {
                 QString password;
                 s.showPasswordGenerator(password, nullptr);
             }},
        };
    }

    TPassFile database;
    TInfo2Item folder;
    TInfo2Item entry;
    TLwkField field;
    TTANItem tan;
    TCurFile file;
};

} // namespace

class DialogTemplateTest : public DialogTest
{
};

TEST_F(DialogTemplateTest, EveryDialogHasTheCommonFrameAndRaisesTheDepthOnlyWhileOpen)
{
    SmallDialogs objects;
    for (const auto& [name, open] : objects.all()) {
        // The handler is queued before open, so the seam hands it exactly this dialog. It returns
        // Rejected, so no dialog saves anything.
        dialogs.dialogHandlers.push_back([&, name = name](QDialog& d) {
            EXPECT_EQ(d.objectName(), QString::fromLatin1(name));
            EXPECT_NE(dynamic_cast<TfrmDialogTemplate*>(&d), nullptr) << name;
            EXPECT_EQ(depth.value(), 1) << name;
            // A dialog passes this check if it is modal, or if it is not yet shown.
            EXPECT_TRUE(d.isModal() || !d.isVisible());
            EXPECT_FALSE(control<QLabel>(d, "FHeaderLabel").text().isEmpty()) << name;
            EXPECT_EQ(control<QLabel>(d, "FHeaderLabel").text(), d.windowTitle());
            EXPECT_FALSE(control<QLabel>(d, "FHeaderIcon").pixmap().isNull());
            EXPECT_EQ(control<QPushButton>(d, "FButtonCancel").text(), QStringLiteral("Cancel"));
            EXPECT_TRUE(saveButton(d).isDefault());
            return int(QDialog::Rejected);
        });
        open(dialogs);
        EXPECT_EQ(depth.value(), 0) << name;
    }
    // dialogNames gets one entry per dialog opened, so its count must equal the number of pairs.
    // all() is called again only for its size.
    EXPECT_EQ(dialogs.dialogNames.size(), int(objects.all().size()));
}

TEST_F(DialogTemplateTest, TheDepthIsLoweredWhenADialogFails)
{
    SmallDialogs objects;
    for (const auto& [name, open] : objects.all()) {
        // The handler throws in place of driving the dialog, so the exception passes out through
        // the seam call.
        dialogs.dialogHandlers.push_back([](QDialog&) -> int { throw std::runtime_error("failed"); });
        EXPECT_THROW(open(dialogs), std::runtime_error) << name;
        // A depth of 0 after the throw shows that the seam lowers the depth on unwinding as well
        // as on a normal return.
        EXPECT_EQ(depth.value(), 0) << name;
    }
}
