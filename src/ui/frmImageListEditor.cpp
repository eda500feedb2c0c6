/*
 * Builds the icon chooser and runs it through IDialogSeam::chooseIcon. Two icon lists on tabs show
 * the built-in icons, numbered 0 up to CustomImageOffset, and the database's custom icons that are
 * not hidden, under their own index. Each tile stores its number in Qt::UserRole. The tab shown
 * decides whether a choice is custom, and OK is enabled only while that tab has a current tile.
 * chooseIcon copies the choice back only when the dialog is accepted with a tile chosen.
 */
#include "ui/frmImageListEditor.h"

#include "crypto/LWException.h"
#include "model/PassFile.h"
#include "ui/DialogSeam.h"
#include "ui/EntryListLogic.h"
#include "ui/ViewImages.h"

#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

QListWidget* newIconList(const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(32, 32));
    list->setGridSize(QSize(40, 48));
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Room for nine grid cells across and four rows down, plus a margin: 9 × 40 + 24 = 384 wide by
    // 4 × 48 + 8 = 200 high.
    list->setMinimumSize(9 * 40 + 24, 4 * 48 + 8);
    return list;
}

void addIcon(QListWidget* list, const QIcon& icon, int number, int selected)
{
    // The number under the icon also carries the highlight of the selected tile.
    auto* item = new QListWidgetItem(icon, QString::number(number), list);
    // choice() reads back the number kept in UserRole, not the tile's text.
    item->setData(Qt::UserRole, number);
    // A selected value of -1 marks no tile on the list, since numbers start at 0.
    if (number == selected) {
        list->setCurrentItem(item);
        list->scrollToItem(item);
    }
}

} // namespace

QList<int> ShownCustomIcons(const TPassFile& database)
{
    QList<int> shown;
    for (int i = 0; i < database.IconItems.Count(); ++i)
        if (!database.IconItems[i]->Hidden)
            shown << i;
    return shown;
}

bool OpensOnCustomPage(const TPassFile& database, const TIconChoice& current)
{
    // A custom choice whose icon is hidden or past the end does not count, so the chooser opens on
    // the built-in page.
    return current.ImageCustom && ShownCustomIcons(database).contains(current.ImageIndex);
}

TfrmImageListEditor::TfrmImageListEditor(IDialogSeam& dialogs, const TPassFile& database, const TIconChoice& current,
                                         QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent)
{
    setObjectName(QStringLiteral("frmImageListEditor"));
    setCaption(LwTr("Select icon"));

    TViewImages images;
    images.SetDatabase(&database);
    tcIcons = new QTabWidget(this);
    tcIcons->setObjectName(QStringLiteral("tcIcons"));
    lvStandard = newIconList(QStringLiteral("lvStandard"), tcIcons);
    lvCustom = newIconList(QStringLiteral("lvCustom"), tcIcons);
    const bool onCustom = OpensOnCustomPage(database, current);
    // Built-in tiles run from 0 to CustomImageOffset - 1. Custom tiles keep their plain index but
    // fetch their picture at index plus CustomImageOffset.
    for (int number = 0; number < CustomImageOffset; ++number)
        addIcon(lvStandard, images.Icon(number), number, onCustom ? -1 : current.ImageIndex);
    for (int number : ShownCustomIcons(database))
        addIcon(lvCustom, images.Icon(number + CustomImageOffset), number, onCustom ? current.ImageIndex : -1);
    tcIcons->addTab(lvStandard, LwTr("Standard"));
    tcIcons->addTab(lvCustom, LwTr("Custom"));
    tcIcons->setCurrentWidget(onCustom ? lvCustom : lvStandard);
    rows()->addRow(tcIcons);

    for (QListWidget* list : {lvStandard, lvCustom}) {
        // A double click accepts the dialog; choice() then reads the current tile of the tab
        // shown.
        connect(list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        connect(list, &QListWidget::currentItemChanged, this, &TfrmImageListEditor::updateButtons);
    }
    // Switching tabs re-checks OK, since each list keeps its own current tile.
    connect(tcIcons, &QTabWidget::currentChanged, this, &TfrmImageListEditor::updateButtons);
    updateButtons();
    shownList()->setFocus();
}

QListWidget* TfrmImageListEditor::shownList() const
{
    return tcIcons->currentWidget() == lvCustom ? lvCustom : lvStandard;
}

void TfrmImageListEditor::updateButtons()
{
    // Without a selected icon on the page shown there is nothing to choose.
    FButtonOK->setEnabled(shownList()->currentItem() != nullptr);
}

TIconChoice TfrmImageListEditor::choice() const
{
    const QListWidgetItem* item = shownList()->currentItem();
    // With no current tile the index is -1, which chooseIcon treats as no choice.
    return {item ? item->data(Qt::UserRole).toInt() : -1, shownList() == lvCustom};
}

bool IDialogSeam::chooseIcon(const TPassFile& database, int& imageIndex, bool& custom)
{
    TDialogDepthGuard guard(depth());
    TfrmImageListEditor form(*this, database, {imageIndex, custom}, dialogParent());
    // A refused dialog, or an accepted one without a tile, leaves imageIndex and custom untouched.
    // choice() is read after closing, while the form still lives on the stack.
    if (doExecDialog(form) != QDialog::Accepted || form.choice().ImageIndex < 0)
        return false;
    imageIndex = form.choice().ImageIndex;
    custom = form.choice().ImageCustom;
    return true;
}
