/*
 * Drives the delete-confirmation dialog and the icon chooser through the dialog seam. Each test
 * queues a handler in dialogs.dialogHandlers and then calls confirmReason or chooseIcon, which
 * runs the form modally and hands it to that handler. The handler inspects and operates the live
 * form and returns its result code. The test then checks the returned result and the in/out
 * arguments. Handlers are consumed in order, one per modal dialog, so each loop iteration queues
 * one handler before making its call.
 */
#include "DialogDriver.h"
#include "model/IconItem.h"
#include "model/PassFile.h"
#include "ui/frmConfirmReason.h"
#include "ui/frmImageListEditor.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

using namespace dialogtest;

// One database serves every case; only its ReasonDelete flag changes, and it decides whether an
// empty reason blocks Delete.
class ReasonDialogTest : public DialogTest
{
protected:
    TPassFile database;
};

TEST_F(ReasonDialogTest, DeleteIsEnabledWithoutAReasonOnlyWhenNoneIsRequired)
{
    // Each case gives whether a reason is required, the text typed, and whether Delete is then
    // enabled. With a reason required, a lone space still enables Delete, and the reason handed
    // back is that text trimmed, here empty.
    const struct
    {
        bool required;
        const char* typed;
        bool enabled;
    } cases[] = {
        {false, "", true}, {false, "old", true}, {true, "", false}, {true, " ", true}, {true, "moved away", true},
    };
    for (const auto& c : cases) {
        database.ReasonDelete = c.required;
        // The handler captures by reference, so it sees the current case when confirmReason runs
        // it below.
        dialogs.dialogHandlers.push_back([&](QDialog& form) {
            EXPECT_EQ(form.objectName(), QStringLiteral("frmConfirmReason"));
            EXPECT_EQ(depth.value(), 1);
            showActive(form);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Confirm operation"));
            EXPECT_EQ(control<QLabel>(form, "lblQuestion").text(),
                      QStringLiteral("Do you really want to delete permanently the selected items?"));
            EXPECT_EQ(saveButton(form).text(), QStringLiteral("Delete"));
            EXPECT_EQ(focusedName(form), QStringLiteral("edtReason"));
            auto& reason = control<QLineEdit>(form, "edtReason");
            reason.setText(QString::fromLatin1(c.typed));
            EXPECT_EQ(saveButton(form).isEnabled(), c.enabled) << c.required << c.typed;
            // Return closes the form only while Delete is enabled; otherwise the form stays open,
            // and the call below is expected to report mrCancel.
            pressKey(reason, Qt::Key_Return);
            EXPECT_EQ(form.isVisible(), !c.enabled);
            return form.result();
        });
        // The reason is seeded so the test can tell that a cancelled dialog leaves the caller's
        // reason as it was.
        QString reason = QStringLiteral("untouched");
        const TModalResult result = dialogs.confirmReason(database, reason);
        EXPECT_EQ(depth.value(), 0);
        EXPECT_EQ(result, c.enabled ? mrYes : mrCancel);
        EXPECT_EQ(reason, c.enabled ? QString::fromLatin1(c.typed).trimmed() : QStringLiteral("untouched"));
    }
}

TEST_F(ReasonDialogTest, EscapeCancels)
{
    dialogs.dialogHandlers.push_back([&](QDialog& form) {
        showActive(form);
        control<QLineEdit>(form, "edtReason").setText(QStringLiteral("why"));
        pressKey(control<QLineEdit>(form, "edtReason"), Qt::Key_Escape);
        EXPECT_TRUE(closedWith(form, QDialog::Rejected));
        return form.result();
    });
    // Text was typed before Escape, yet the reason stays empty: only confirming copies it out.
    QString reason;
    EXPECT_EQ(dialogs.confirmReason(database, reason), mrCancel);
    EXPECT_TRUE(reason.isEmpty());
}

class IconChooserTest : public DialogTest
{
protected:
    // Adds three custom icons with the middle one hidden. The shown custom icons are therefore
    // numbers 0 and 2, and the custom list's rows do not match icon numbers.
    IconChooserTest()
    {
        for (const bool hidden : {false, true, false}) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(hidden ? Qt::red : Qt::blue);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            TIconItem* icon = database.IconItems.Add();
            icon->LoadFromBytes(png, true);
            icon->LoadFromBytes(png, false);
            icon->Hidden = hidden;
        }
    }

    TPassFile database;
};

TEST_F(IconChooserTest, OffersBuiltInAndShownCustomIconsAndOpensOnTheCurrentChoice)
{
    EXPECT_EQ(ShownCustomIcons(database), (QList<int>{0, 2}));
    // index and custom are the choice the chooser opens on; onCustom is the page expected first.
    // Index -1 means there is no current choice, so the standard page opens with nothing to match.
    const struct
    {
        int index;
        bool custom;
        bool onCustom;
    } cases[] = {
        {5, false, false},
        {2, true, true},
        {1, true, false}, // a hidden custom icon: the built-in page
        {-1, false, false},
    };
    for (const auto& c : cases) {
        dialogs.dialogHandlers.push_back([&](QDialog& form) {
            showActive(form);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Select icon"));
            auto& pages = control<QTabWidget>(form, "tcIcons");
            EXPECT_EQ(pages.tabText(0), QStringLiteral("Standard"));
            EXPECT_EQ(pages.tabText(1), QStringLiteral("Custom"));
            auto& standard = control<QListWidget>(form, "lvStandard");
            auto& custom = control<QListWidget>(form, "lvCustom");
            EXPECT_EQ(standard.count(), 63);
            EXPECT_EQ(custom.count(), 2);
            EXPECT_EQ(standard.iconSize(), QSize(32, 32));
            EXPECT_EQ(standard.gridSize(), QSize(40, 48));
            EXPECT_EQ(pages.currentWidget(), c.onCustom ? &custom : &standard) << c.index;
            QListWidget& shown = c.onCustom ? custom : standard;
            // The current item is checked only when the chosen icon is on the page shown. For the
            // hidden custom icon or -1, there is no item to match.
            if (c.index >= 0 && (c.onCustom || !c.custom)) {
                EXPECT_TRUE(shown.currentItem() && shown.currentItem()->data(Qt::UserRole).toInt() == c.index)
                    << c.index;
            }
            // Save needs an icon selected on the page shown.
            EXPECT_EQ(saveButton(form).isEnabled(), shown.currentItem() != nullptr);
            // Rejecting must leave index and custom exactly as they came in, which the checks
            // after the call confirm.
            return int(QDialog::Rejected);
        });
        int index = c.index;
        bool custom = c.custom;
        EXPECT_FALSE(dialogs.chooseIcon(database, index, custom));
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(custom, c.custom);
        EXPECT_EQ(depth.value(), 0);
    }
}

TEST_F(IconChooserTest, TheChoiceComesFromThePageShownAndADoubleClickConfirms)
{
    // row is a position in the list on the chosen page, and expectedIndex is the icon number
    // handed back. On the standard page the two agree; on the custom page they part once the
    // hidden icon is skipped.
    const struct
    {
        bool customPage;
        int row;
        bool doubleClick;
        int expectedIndex;
    } cases[] = {
        {false, 17, false, 17},
        {true, 1, false, 2}, // the second shown custom icon is number 2
        {true, 0, true, 0},
        {false, 62, true, 62},
    };
    for (const auto& c : cases) {
        dialogs.dialogHandlers.push_back([&](QDialog& form) {
            showActive(form);
            auto& pages = control<QTabWidget>(form, "tcIcons");
            pages.setCurrentIndex(c.customPage ? 1 : 0);
            auto& list = control<QListWidget>(form, c.customPage ? "lvCustom" : "lvStandard");
            list.setCurrentRow(c.row);
            if (!c.doubleClick)
                return clickSave(form);
            // A double-click closes the dialog as accepted by itself, without Save being pressed.
            emit list.itemDoubleClicked(list.currentItem());
            EXPECT_TRUE(closedWith(form, QDialog::Accepted));
            return form.result();
        });
        // Each case starts from a different choice, so the test shows that the returned values
        // overwrite it.
        int index = 5;
        bool custom = false;
        EXPECT_TRUE(dialogs.chooseIcon(database, index, custom));
        EXPECT_EQ(index, c.expectedIndex);
        EXPECT_EQ(custom, c.customPage);
    }
}

TEST_F(IconChooserTest, EnterConfirmsTheSelectedIconAndEscapeCancels)
{
    for (const bool escape : {false, true}) {
        dialogs.dialogHandlers.push_back([&](QDialog& form) {
            showActive(form);
            auto& list = control<QListWidget>(form, "lvStandard");
            list.setCurrentRow(30);
            list.setFocus();
            pressKey(list, escape ? Qt::Key_Escape : Qt::Key_Return);
            EXPECT_TRUE(closedWith(form, escape ? QDialog::Rejected : QDialog::Accepted));
            return form.result();
        });
        int index = 5;
        // custom starts true. Confirming from the standard list must reset it to false, while
        // Escape keeps both index 5 and true.
        bool custom = true;
        EXPECT_EQ(dialogs.chooseIcon(database, index, custom), !escape);
        EXPECT_EQ(index, escape ? 5 : 30);
        EXPECT_EQ(custom, escape);
    }
}
