/*
 * Shows one remote location either as its file list or as a sign-in panel, switched in a stacked
 * layout. Refresh asks the source whether it is signed in, then lists, filters and sorts the files
 * and keeps them in FItems. Each row stores its index into FItems, and ItemOf reads that index
 * back. RemoveRow deletes only the row, so stored indices stay valid until Refresh or Clear
 * rebuilds both the rows and FItems.
 */
#include "ui/RemoteFilesPage.h"

#include "crypto/LWException.h"
#include "ui/EntryListLogic.h"
#include "ui/FileList.h"
#include "ui/FileRows.h"
#include "ui/FilesActionRules.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

TRemoteFilesPage::TRemoteFilesPage(IRemoteFiles& source, const QString& listName, QWidget* parent)
    : QWidget(parent), FSource(source)
{
    FStack = new QStackedLayout(this);
    List = new TFileList(listName, this);
    // The list is the first page added, so it is the one shown until Refresh picks a page.
    FStack->addWidget(List);

    layNotConnected = new QWidget(this);
    layNotConnected->setObjectName(QStringLiteral("layNotConnected"));
    auto* panel = new QVBoxLayout(layNotConnected);
    panel->addStretch(1);
    Image2 = new QLabel(layNotConnected);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAlignment(Qt::AlignCenter);
    lblLocation2 = new QLabel(PageCaption(LocationPage(source.Location())), layNotConnected);
    lblLocation2->setObjectName(QStringLiteral("lblLocation2"));
    lblLocation2->setAlignment(Qt::AlignCenter);
    QFont big = lblLocation2->font();
    big.setBold(true);
    // The caption is 1.3 times the default size; a 10 pt font becomes 13 pt.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lblLocation2->setFont(big);
    Label2 = new QLabel(LwTr("Sign in to access files"), layNotConnected);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    btnSignInNow = new QPushButton(LwTr("Sign in"), layNotConnected);
    btnSignInNow->setObjectName(QStringLiteral("btnSignInNow"));
    for (QWidget* w : std::initializer_list<QWidget*>{Image2, lblLocation2, Label2})
        panel->addWidget(w);
    panel->addWidget(btnSignInNow, 0, Qt::AlignHCenter);
    panel->addStretch(2);
    FStack->addWidget(layNotConnected);
    // The button only emits signInRequested; signing in is left to whoever connects to that
    // signal.
    connect(btnSignInNow, &QPushButton::clicked, this, &TRemoteFilesPage::signInRequested);
}

void TRemoteFilesPage::Clear()
{
    List->clear();
    FItems.clear();
}

bool TRemoteFilesPage::NotConnectedShown() const
{
    return FStack->currentWidget() == layNotConnected;
}

void TRemoteFilesPage::Refresh(int filter)
{
    // Clearing first means a List() that throws leaves both the rows and FItems empty.
    Clear();
    if (!FSource.SignedIn()) {
        FStack->setCurrentWidget(layNotConnected);
        return;
    }
    FStack->setCurrentWidget(List);
    QVector<TRemoteFileItem> items = FSource.List();
    // Locations that report Filtered() as false, such as a server's database list, skip the name
    // filter.
    if (FSource.Filtered())
        items.removeIf([filter](const TRemoteFileItem& item) { return !PassesFileFilter(item.Name, filter); });
    // The sort is stable, so names equal without regard to case keep the order the service gave.
    std::stable_sort(items.begin(), items.end(), [](const TRemoteFileItem& a, const TRemoteFileItem& b) {
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    });
    FItems = items;
    for (qsizetype i = 0; i < FItems.size(); ++i) {
        const TRemoteFileItem& item = FItems[i];
        const bool described = !item.Attributes.isEmpty();
        // A non-empty Attributes text replaces the size and time. Its placeholder is filled by
        // plain text replacement.
        const QString detail = described ? LwTr("Attributes: %s").replace(QStringLiteral("%s"), item.Attributes)
                                         : FileDetail(item.Modified, item.Size);
        // The row's value is the item's index in the sorted FItems.
        List->AddRow(item.Name, detail, described ? ImageDatabaseFile : FileImageIndex(item.Name), 0, int(i));
    }
    List->clearSelection();
}

const TRemoteFileItem* TRemoteFilesPage::ItemOf(const QListWidgetItem* row) const
{
    if (!row)
        return nullptr;
    bool ok = false;
    const int index = row->data(TFileList::ValueRole).toInt(&ok);
    // A value that is not an integer or falls outside FItems gives null.
    return ok && index >= 0 && index < FItems.size() ? &FItems[index] : nullptr;
}

void TRemoteFilesPage::RemoveRow(QListWidgetItem* row)
{
    // The row's value is a position in FItems; the item stays there so that the other rows keep theirs.
    delete row;
}
