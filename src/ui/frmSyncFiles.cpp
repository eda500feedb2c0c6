/*
 * Builds the synchronisation window that shows a TSyncPlan row by row and applies it. The
 * constructor lays out a header with both databases' names, a list and the Close and apply
 * buttons, and buildRows makes one list row per plan row: the left entry, the row's toggle buttons
 * and the right entry. Each toggle button writes its action straight into its TSyncRow, so the
 * plan holds what the pressed buttons show. btnOKClick applies the plan through the Save hook,
 * then, when something changed, calls Changed and rebuilds the list, and shows the report.
 * IDialogSeam::synchronizeFiles returns whether any change was applied.
 */
#include "ui/frmSyncFiles.h"

#include "crypto/LWException.h"
#include "formats/SyncPlan.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "ui/DetailsContent.h"
#include "ui/DialogSeam.h"
#include "ui/EntryListLogic.h"
#include "ui/ViewImages.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int RowHeight = 48;
// This is the width of each row's button strip, and the header reserves the same width between its
// sides so that the names sit over their columns. Three buttons of ButtonWidth fill it exactly: 3
// * 120 = 360.
constexpr int MiddleWidth = 360;
constexpr int ButtonWidth = 120;
constexpr int IconSize = 32;

// Puts `picture` on the outer side of `text`: on its left, or on its right for the right side.
void placeBeside(QHBoxLayout* layout, QWidget* picture, QWidget* text, bool right)
{
    // Example: for the right side the text is added first with stretch 1 and the picture second
    // with stretch 0, so the picture ends at the outer edge.
    layout->addWidget(right ? text : picture, right ? 1 : 0);
    layout->addWidget(right ? picture : text, right ? 0 : 1);
}

// An entry's icon, name and change time; empty when the row has no entry on that side.
QWidget* sideBlock(QWidget* parent, const TInfo2Item* item, const TPassFile& database, const TViewImages& images,
                   Qt::Alignment alignment)
{
    auto* block = new QWidget(parent);
    auto* layout = new QHBoxLayout(block);
    layout->setContentsMargins(4, 0, 4, 0);
    // A row with an entry on one side only gets an empty block on the other, which still takes its
    // stretch, so the buttons stay in the middle column.
    if (!item)
        return block;
    auto* icon = new QLabel(block);
    icon->setPixmap(images.Icon(GetImageIndex(*item, &database)).pixmap(IconSize, IconSize));
    auto* name = new QLabel(item->ID, block);
    name->setObjectName(QStringLiteral("listboxitemlabel"));
    auto* detail = new QLabel(FormatPlaces(LwTr("Modified: %s"), {DateTimeText(item->CDate())}), block);
    detail->setObjectName(QStringLiteral("listboxitemdetaillabel"));
    QFont small = detail->font();
    // The detail line is shown at 85% of the name's font size.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    detail->setFont(small);
    auto* texts = new QWidget(block);
    auto* textLayout = new QVBoxLayout(texts);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(0);
    textLayout->addWidget(name);
    textLayout->addWidget(detail);
    // Only the right flag of the alignment is read; any other value lays out as the left side.
    const bool right = alignment & Qt::AlignRight;
    if (right) {
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        detail->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    placeBeside(layout, icon, texts, right);
    return block;
}

// The three toggle buttons of a row; the pressed one is the row's action.
QWidget* actionBlock(QWidget* parent, TSyncRow& row)
{
    auto* block = new QWidget(parent);
    block->setFixedWidth(MiddleWidth);
    auto* layout = new QHBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* group = new QButtonGroup(block);
    const char* const styles[] = {"toolbuttonleft", "toolbuttonmiddle", "toolbuttonright"};
    const auto choices = row.Choices();
    // Styles are picked by position, so the first, middle and last buttons get the left, middle
    // and right styles.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        auto* button = new QPushButton(LwTr(SyncActionCaption(choices[i])), block);
        button->setObjectName(QString::fromLatin1(styles[i]));
        button->setProperty("Tag", int(choices[i]));
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setFixedWidth(ButtonWidth);
        // The button that matches the row's current action starts pressed.
        button->setChecked(choices[i] == row.Action);
        group->addButton(button);
        layout->addWidget(button);
        // btnActionClick: the row takes the button's action, so the pressed button and the action agree.
        QObject::connect(button, &QPushButton::clicked, block, [&row, action = choices[i]] { row.Choose(action); });
    }
    // The group is exclusive, so pressing one button releases the others, and it belongs to the
    // block, so it goes away with it.
    group->setExclusive(true);
    return block;
}

// A side of the list's header: the database's picture and name.
QWidget* fileBlock(QWidget* parent, QLabel*& image, QLabel*& label, const QString& name, bool right)
{
    auto* block = new QWidget(parent);
    auto* layout = new QHBoxLayout(block);
    layout->setContentsMargins(4, 0, right ? 20 : 4, 0);
    image = new QLabel(block);
    image->setPixmap(TViewImages().Icon(ImageDatabaseFile).pixmap(IconSize, IconSize));
    label = new QLabel(name, block);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    if (right)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeBeside(layout, image, label, right);
    return block;
}

} // namespace

TfrmSyncFiles::TfrmSyncFiles(IDialogSeam& dialogs, TSyncPlan& plan, TSyncHooks hooks, QWidget* parent)
    : QDialog(parent), FDialogs(dialogs), FPlan(plan), FHooks(std::move(hooks)),
      FImagesLeft(std::make_unique<TViewImages>()), FImagesRight(std::make_unique<TViewImages>())
{
    setObjectName(QStringLiteral("frmSyncFiles"));
    setWindowTitle(LwTr("Synchronize Password Files"));
    resize(995, 557);
    // Each side has its own image set bound to its database, so each entry's icon comes from the
    // database it belongs to.
    FImagesLeft->SetDatabase(plan.Left().Database);
    FImagesRight->SetDatabase(plan.Right().Database);

    auto* layout = new QVBoxLayout(this);
    auto* header = new QWidget(this);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    layFileLeft = fileBlock(header, Image1, lblFileLeft, plan.Left().FileName, false);
    layFileLeft->setObjectName(QStringLiteral("layFileLeft"));
    layFileRight = fileBlock(header, Image2, lblFileRight, plan.Right().FileName, true);
    layFileRight->setObjectName(QStringLiteral("layFileRight"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image2->setObjectName(QStringLiteral("Image2"));
    lblFileLeft->setObjectName(QStringLiteral("lblFileLeft"));
    lblFileRight->setObjectName(QStringLiteral("lblFileRight"));
    // The two sides share what the middle (the rows' buttons) leaves, whatever the dialog's width.
    headerLayout->addWidget(layFileLeft, 1);
    headerLayout->addSpacing(MiddleWidth);
    headerLayout->addWidget(layFileRight, 1);
    layout->addWidget(header);

    // The list and, in the same place, the text shown while it is empty.
    auto* listArea = new QGridLayout;
    lbPasswords = new QListWidget(this);
    lbPasswords->setObjectName(QStringLiteral("lbPasswords"));
    // Rows are chosen through their buttons, so the list itself allows no selection.
    lbPasswords->setSelectionMode(QAbstractItemView::NoSelection);
    lbPasswords->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lblEquals = new QLabel(LwTr("The files are synchronized."), this);
    lblEquals->setObjectName(QStringLiteral("lblEquals"));
    lblEquals->setAlignment(Qt::AlignCenter);
    // Both widgets share cell 0,0, and buildRows shows the label only when the plan has no rows.
    listArea->addWidget(lbPasswords, 0, 0);
    listArea->addWidget(lblEquals, 0, 0);
    layout->addLayout(listArea, 1);

    auto* bottom = new QHBoxLayout;
    btnCancel = new QPushButton(LwTr("Close"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    btnOK = new QPushButton(LwTr("Syncronize"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    bottom->addWidget(btnCancel);
    bottom->addStretch(1);
    bottom->addWidget(btnOK);
    layout->addLayout(bottom);

    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSyncFiles::btnOKClick);
    buildRows();
}

TfrmSyncFiles::~TfrmSyncFiles() = default;

int TfrmSyncFiles::FCountLeft() const
{
    return FPlan.CountLeft();
}

int TfrmSyncFiles::FCountRight() const
{
    return FPlan.CountRight();
}

void TfrmSyncFiles::buildRows()
{
    // Old rows are removed first, so a rebuild after a run does not show rows twice.
    lbPasswords->clear();
    const TPassFile& left = *FPlan.Left().Database;
    const TPassFile& right = *FPlan.Right().Database;
    // Rows are taken by reference because each row's buttons keep a reference to their TSyncRow,
    // so the plan's rows must stay in place while these widgets exist.
    for (TSyncRow& row : FPlan.Rows()) {
        auto* item = new QListWidgetItem(lbPasswords);
        item->setSizeHint(QSize(0, RowHeight));
        auto* widget = new QWidget(lbPasswords);
        widget->setObjectName(QStringLiteral("SyncRow"));
        auto* rowLayout = new QHBoxLayout(widget);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(sideBlock(widget, row.Left, left, *FImagesLeft, Qt::AlignLeft), 1);
        rowLayout->addWidget(actionBlock(widget, row));
        rowLayout->addWidget(sideBlock(widget, row.Right, right, *FImagesRight, Qt::AlignRight), 1);
        lbPasswords->setItemWidget(item, widget);
    }
    // With no rows nothing can be applied, so the button is disabled and the label is shown
    // instead of the list.
    const bool empty = FPlan.Rows().empty();
    lblEquals->setVisible(empty);
    btnOK->setEnabled(!empty);
}

void TfrmSyncFiles::btnOKClick()
{
    // The button is disabled during the run and enabled again on both paths; buildRows may then
    // disable it once more when no rows remain.
    btnOK->setEnabled(false);
    TSyncReport report;
    try {
        report = FPlan.Apply(FHooks.Save);
    } catch (const ELWException& error) {
        btnOK->setEnabled(true);
        FDialogs.showError(error.message() + u'\n' + LwTr("Neither file has been changed."));
        return;
    }
    btnOK->setEnabled(true);
    if (!report.IsEmpty()) {
        // Changed is optional: an empty hook is skipped.
        if (FHooks.Changed)
            FHooks.Changed();
        // The list is rebuilt from the plan's rows as they stand after the run.
        buildRows();
    }
    // Rows that could not be carried out are reported even when nothing changed.
    if (!report.IsEmpty() || report.HasNotCarried())
        FDialogs.showSyncReport(report);
}

bool IDialogSeam::synchronizeFiles(TSyncPlan& plan, const TSyncHooks& hooks)
{
    TDialogDepthGuard guard(depth());
    TfrmSyncFiles form(*this, plan, hooks, dialogParent());
    // The dialog's result is not used; only the plan's counts decide what is returned.
    doExecDialog(form);
    // The counts are read after the dialog has closed, so the result is true when either database
    // got at least one change during any run.
    return form.FCountLeft() + form.FCountRight() > 0;
}
