/*
 * Builds the pop-up prompt that lists several matching entries and sends the one the user clicks
 * to the paired add-on as a filled form. AddEntry keeps a private copy of each entry and tags its
 * row with the copy's index. ShowOver fits the list to its rows before placing the prompt over the
 * browser, and a click finds the copy again by that tag.
 */
#include "ui/frmSelectPassword.h"

#include "addon/AddonCommands.h"
#include "crypto/LWException.h"
#include "model/Info2Item.h"
#include "ui/AddonBridge.h"
#include "ui/EntryListLogic.h"
#include "ui/MainView.h"
#include "ui/ViewImages.h"
#include "ui/frmMain.h"

#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {

// The cap is for the whole client area, so ShowOver subtracts the header toolbar and the bottom
// bar to get the list's limit.
constexpr int MaxClientHeight = 600;

} // namespace

TfrmSelectPassword::TfrmSelectPassword(TfrmMain& form, TMainView& view, const QString& text)
    : TAddonPrompt(form, QStringLiteral("frmSelectPassword")), FCurrentFrame(&view), FText(text)
{
    setCaption(LwTr("Which password entry would you like to use?"));
    setWindowTitle(QStringLiteral("Lockwell"));
    // Choosing is done by clicking a row, so the OK button is not shown.
    FButtonOK->hide();
    MainList = new QListWidget(this);
    MainList->setObjectName(QStringLiteral("MainList"));
    MainList->setIconSize(QSize(24, 24));
    rows()->addRow(MainList);
    connect(MainList, &QListWidget::itemClicked, this, &TfrmSelectPassword::MainListItemClick);
}

TfrmSelectPassword::~TfrmSelectPassword() = default;

void TfrmSelectPassword::AddEntry(const TInfo2Item& entry, const TPassFile& database)
{
    auto copy = std::make_unique<TInfo2Item>();
    copy->Assign(entry);
    auto* row = new QListWidgetItem(TViewImages().Icon(GetImageIndex(entry, &database)),
                                    entry.ID + u'\n' + entry.GetLogin(), MainList);
    // The row stores the index its copy gets in FEntries, which is the size before push_back, so
    // the first row holds 0.
    row->setData(Qt::UserRole, int(FEntries.size()));
    FEntries.push_back(std::move(copy));
}

void TfrmSelectPassword::ShowOver(const QRect& browser)
{
    // Every row is taken to be as tall as the first; with no rows the height is just the frame.
    const int rowHeight = MainList->count() ? MainList->sizeHintForRow(0) : 0;
    // Example: 3 rows of 30 pixels with a frame width of 1 give 3 * (30 + 2) + 2 = 98 pixels.
    const int listHeight = MainList->count() * (rowHeight + 2) + 2 * MainList->frameWidth();
    MainList->setFixedHeight(std::min(listHeight, MaxClientHeight - FHeaderToolbar->sizeHint().height() -
                                                      FBottonLayout->sizeHint().height()));
    PlaceOver(browser);
    show();
}

void TfrmSelectPassword::MainListItemClick(QListWidgetItem* item)
{
    const int index = item ? item->data(Qt::UserRole).toInt() : -1;
    // A tag outside FEntries, a null item or a missing bridge sends nothing, yet Timer2 is started
    // either way.
    if (index >= 0 && std::size_t(index) < FEntries.size() && FBridge) {
        FForm.guarded(
            [&] { FBridge->SendToPaired(TAddonCommands::FilledForm(FText, *FEntries[std::size_t(index)], false)); });
    }
    Timer2->start();
}
