/*
 * Shows transfer progress in a frameless, window-modal dialog: ShowProgress resets and paints it,
 * follow ties one TRemoteJob's progress and cancellation to it, and showBytes turns byte counts
 * into the label and the bar. HideProgress only hides, so the same window serves the next
 * transfer.
 */
#include "ui/frmProgress.h"

#include "crypto/LWException.h"
#include "storage/RemoteJob.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmProgress::TfrmProgress(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    pbTransfer = new QProgressBar(this);
    pbTransfer->setObjectName(QStringLiteral("pbTransfer"));
    pbTransfer->setTextVisible(false);
    lblBytes = new QLabel(this);
    lblBytes->setObjectName(QStringLiteral("lblBytes"));
    btnCancel = new QPushButton(LwTr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(lblText);
    layout->addWidget(pbTransfer);
    layout->addWidget(lblBytes);
    layout->addWidget(btnCancel, 0, Qt::AlignRight);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmProgress::cancelRequested);
    setMinimumWidth(360);
}

void TfrmProgress::ShowProgress(const QString& text)
{
    lblText->setText(text);
    lblBytes->clear();
    // No range yet: the bar runs as an activity indicator until the first bytes are counted.
    pbTransfer->setRange(0, 0);
    btnCancel->setEnabled(true);
    show();
    raise();
    // Processing events here lets the window paint now, before the caller goes on with its work.
    QCoreApplication::processEvents();
}

void TfrmProgress::HideProgress()
{
    hide();
}

void TfrmProgress::follow(TRemoteJob& job)
{
    connect(&job, &TRemoteJob::progress, this, &TfrmProgress::showBytes);
    // The job is the connection's context, so it ends if the job is destroyed; disabling the
    // button stops a second click from cancelling again.
    const QMetaObject::Connection cancel = connect(this, &TfrmProgress::cancelRequested, &job, [this, &job] {
        btnCancel->setEnabled(false);
        job.cancel();
    });
    // Once the job finishes, Cancel no longer reaches it; the progress connection stays.
    connect(&job, &TRemoteJob::finished, this, [this, cancel] { disconnect(cancel); });
}

void TfrmProgress::showBytes(qint64 done, qint64 total)
{
    const QLocale locale;
    if (total > 0) {
        lblBytes->setText(LwTr("%1 of %2").arg(locale.formattedDataSize(done), locale.formattedDataSize(total)));
        // Per mille, so that files above 2 GB fit the bar's int range.
        pbTransfer->setRange(0, 1000);
        // The product is taken in 64 bits before dividing: 1.5 GB done of 3 GB gives 1500000000 *
        // 1000 / 3000000000 = 500.
        pbTransfer->setValue(int(done * 1000 / total));
    } else {
        // With no known total only the bytes done are shown, and the bar keeps its previous range.
        lblBytes->setText(locale.formattedDataSize(done));
    }
}
