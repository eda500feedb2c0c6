#include "ui/LocalFilesPage.h"

#include "crypto/LWException.h"
#include "ui/EntryListLogic.h"

#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

QVector<TLocalFileRow> ListLocalDatabases(const QString& folder)
{
    QVector<TLocalFileRow> rows;
    if (folder.isEmpty())
        return rows;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.lwke"), QStringLiteral("*.lwkd"), QStringLiteral("*.lwkx")},
                                   QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QLocale locale;
    for (const QFileInfo& info : files) {
        const QString detail =
            LwTr("Modified: %s; Size: %f KB")
                .replace(QStringLiteral("%s"), locale.toString(info.lastModified(), QLocale::ShortFormat))
                .replace(QStringLiteral("%f"), locale.toString(double(info.size()) / 1024.0, 'f', 2));
        rows.append({info.fileName(), info.absoluteFilePath(), detail, ImageDatabaseFile});
    }
    return rows;
}

TLocalFilesPage::TLocalFilesPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsLocal"));
    auto* layout = new QVBoxLayout(this);
    lblLocation = new QLabel(this);
    lblLocation->setObjectName(QStringLiteral("lblLocation"));
    QFont bold = lblLocation->font();
    bold.setBold(true);
    lblLocation->setFont(bold);
    lblLocation->setTextFormat(Qt::PlainText);
    layout->addWidget(lblLocation);
    lvDevice = new QListWidget(this);
    lvDevice->setObjectName(QStringLiteral("lvDevice"));
    lvDevice->setIconSize(QSize(32, 32));
    layout->addWidget(lvDevice, 1);
    lblEmpty = new QLabel(this);
    lblEmpty->setObjectName(QStringLiteral("lblEmpty"));
    lblEmpty->setWordWrap(true);
    lblEmpty->setTextFormat(Qt::PlainText);
    layout->addWidget(lblEmpty);
    auto* buttons = new QHBoxLayout;
    btnNew = new QPushButton(LwTr("New"), this);
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnNew->setToolTip(LwTr("New File"));
    btnOpen = new QPushButton(LwTr("Open"), this);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnOpen->setToolTip(LwTr("Open the chosen database, or choose one elsewhere"));
    btnOpen->setDefault(true);
    buttons->addWidget(btnNew);
    buttons->addStretch(1);
    buttons->addWidget(btnOpen);
    layout->addLayout(buttons);

    connect(btnNew, &QPushButton::clicked, this, &TLocalFilesPage::newRequested);
    connect(btnOpen, &QPushButton::clicked, this, [this] { emit openRequested(SelectedPath()); });
    connect(lvDevice, &QListWidget::itemActivated, this, [this] { emit openRequested(SelectedPath()); });
}

void TLocalFilesPage::SetFolder(const QString& folder)
{
    FFolder = folder;
    Refresh();
}

void TLocalFilesPage::Refresh()
{
    const QString chosen = SelectedPath();
    lvDevice->clear();
    lblLocation->setText(LwTr("Local System") + QStringLiteral(": ") + QDir::toNativeSeparators(FFolder));
    for (const TLocalFileRow& row : ListLocalDatabases(FFolder)) {
        auto* item = new QListWidgetItem(FImages.Icon(row.Image), row.Name + QLatin1Char('\n') + row.Detail, lvDevice);
        item->setData(Qt::UserRole, row.Path);
        item->setToolTip(QDir::toNativeSeparators(row.Path));
        if (row.Path == chosen)
            lvDevice->setCurrentItem(item);
    }
    lblEmpty->setText(LwTr("No databases here yet: create one with New, or open one from another folder with Open."));
    lblEmpty->setVisible(lvDevice->count() == 0);
}

QString TLocalFilesPage::SelectedPath() const
{
    const QListWidgetItem* item = lvDevice->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

void TLocalFilesPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Refresh();
}
