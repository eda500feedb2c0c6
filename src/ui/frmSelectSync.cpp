/*
 * Builds the dialog that picks the second database of a synchronisation from the other open tabs.
 * Each list row carries a tab index under TabRole: the two headers hold -1, and the first file and
 * each candidate hold the tab they were given. updateSelect enables Select only while the selected
 * row's tab is 0 or more, and accept stores that tab in FSelectedTab. The header link instead sets
 * FOpenAnother and rejects. IDialogSeam::selectSyncPartner runs the dialog and returns the chosen
 * tab or -1, with `openAnother` telling whether the link closed it.
 */
#include "ui/frmSelectSync.h"

#include "crypto/LWException.h"
#include "model/DateTimeUtils.h"
#include "ui/DetailsContent.h"
#include "ui/DialogSeam.h"
#include "ui/EntryListLogic.h"
#include "ui/ViewImages.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int ItemHeight = 52;
constexpr int TabRole = Qt::UserRole;

QListWidgetItem* addHeader(QListWidget* list, const QString& text)
{
    auto* item = new QListWidgetItem(text, list);
    // With no flags a header can be neither selected nor enabled, so it never becomes a choice.
    item->setFlags(Qt::NoItemFlags);
    // The -1 means that even if a header became current, selectedTab would report no choice.
    item->setData(TabRole, -1);
    // A header is no choice, yet it reads as a heading rather than as something disabled.
    item->setForeground(list->palette().text());
    QFont font = item->font();
    font.setBold(true);
    item->setFont(font);
    return item;
}

QListWidgetItem* addFile(QListWidget* list, const TSyncCandidate& candidate, const QIcon& icon)
{
    // The detail goes on a second line only when there is one.
    const QString text = candidate.Detail.isEmpty() ? candidate.Text : candidate.Text + u'\n' + candidate.Detail;
    auto* item = new QListWidgetItem(icon, text, list);
    item->setData(TabRole, candidate.Tab);
    item->setSizeHint(QSize(0, ItemHeight));
    // A row without a tab, such as the first file, stays enabled but cannot be selected, so it
    // looks normal yet cannot be picked.
    if (candidate.Tab < 0)
        item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

TSyncCandidate TSyncCandidate::Of(const QString& displayName, const QString& localFileName, bool locked, int tab)
{
    TSyncCandidate candidate;
    candidate.Text = locked ? LwTr("[Locked]") + u' ' + displayName : displayName;
    candidate.Tab = tab;
    const QFileInfo file(localFileName);
    // Without a name, or when the name is not an existing file, the candidate has no detail line.
    if (localFileName.isEmpty() || !file.isFile())
        return candidate;
    // The size stands where the text has its "%f".
    const QString format = LwTr("Modified: %s; Size: %f KB").replace(QStringLiteral("%f"), QStringLiteral("%s"));
    // Example: for a file of 2048 bytes the size place shows "2.00", and the first place shows the
    // formatted modification time.
    candidate.Detail = FormatPlaces(format, {DateTimeText(DateTimeFromQDateTime(file.lastModified())),
                                             QString::number(double(file.size()) / 1024.0, 'f', 2)});
    return candidate;
}

TfrmSelectSync::TfrmSelectSync(IDialogSeam& dialogs, const TSyncCandidate& baseFile,
                               const QList<TSyncCandidate>& candidates, QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent)
{
    setObjectName(QStringLiteral("frmSelectSync"));
    setCaption(LwTr("Synchronize Password Files"));
    FButtonOK->setText(LwTr("Select"));
    resize(640, 398);

    Button1 = new QPushButton(LwTr("Both the files must be loaded into Lockwell. Click here to open another file."),
                              FHeaderToolbar);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFlat(true);
    Button1->setAutoDefault(false);
    Button1->setCursor(Qt::PointingHandCursor);
    // It reads as a link.
    QPalette linkColours = Button1->palette();
    linkColours.setColor(QPalette::ButtonText, linkColours.color(QPalette::Link));
    Button1->setPalette(linkColours);

    lbFiles = new QListWidget(this);
    lbFiles->setObjectName(QStringLiteral("lbFiles"));
    lbFiles->setIconSize(QSize(32, 32));
    const QIcon fileIcon = TViewImages().Icon(ImageDatabaseFile);
    lbghBase = addHeader(lbFiles, LwTr("The 1st File:"));
    lbiBaseFile = addFile(lbFiles, baseFile, fileIcon);
    lbghTarget = addHeader(lbFiles, LwTr("Choose the 2nd File:"));
    for (const TSyncCandidate& candidate : candidates)
        addFile(lbFiles, candidate, fileIcon);
    rows()->addRow(Button1);
    rows()->addRow(lbFiles);

    connect(lbFiles, &QListWidget::currentItemChanged, this, &TfrmSelectSync::updateSelect);
    // A double-click accepts only while Select is enabled, so double-clicking a header or the
    // first file does nothing.
    connect(lbFiles, &QListWidget::itemDoubleClicked, this, [this] {
        if (FButtonOK->isEnabled())
            accept();
    });
    connect(Button1, &QPushButton::clicked, this, [this] {
        // The flag is set before reject so that selectSyncPartner can read it after the modal run
        // ends.
        FOpenAnother = true;
        reject();
    });
    // This sets Select's first state from the list before any change signal has fired.
    updateSelect();
}

int TfrmSelectSync::selectedTab() const
{
    const QListWidgetItem* item = lbFiles->currentItem();
    // A current item that is not selected counts as no choice, because a list can keep a current
    // row without selecting it.
    return item && item->isSelected() ? item->data(TabRole).toInt() : -1;
}

void TfrmSelectSync::updateSelect()
{
    FButtonOK->setEnabled(selectedTab() >= 0);
}

void TfrmSelectSync::accept()
{
    // This guards the paths that reach accept without going through an enabled Select button.
    if (selectedTab() < 0)
        return;
    FSelectedTab = selectedTab();
    TfrmDialogTemplate::accept();
}

int IDialogSeam::selectSyncPartner(const TSyncCandidate& baseFile, const QList<TSyncCandidate>& candidates,
                                   bool& openAnother)
{
    TDialogDepthGuard guard(depth());
    TfrmSelectSync form(*this, baseFile, candidates, dialogParent());
    const bool selected = doExecDialog(form) == QDialog::Accepted;
    // `openAnother` is written on every close, so it is false after Select or Cancel.
    openAnother = form.FOpenAnother;
    return selected ? form.FSelectedTab : -1;
}
