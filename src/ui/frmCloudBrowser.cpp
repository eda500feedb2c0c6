#include "ui/frmCloudBrowser.h"

#include "crypto/LWException.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCloudBrowser::TfrmCloudBrowser(const QString& service, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCloudBrowser"));
    setWindowTitle(LwTr("Cloud Authentication"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblInfo = new QLabel(
        LwTr("Sign in to %s in your web browser and allow Lockwell to use it. This window closes when you are done.")
            .replace(QStringLiteral("%s"), service),
        this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    aniIndicator = new QProgressBar(this);
    aniIndicator->setObjectName(QStringLiteral("aniIndicator"));
    // No range: the bar runs as an activity indicator for as long as the browser is out.
    aniIndicator->setRange(0, 0);
    aniIndicator->setTextVisible(false);
    btnCancel = new QPushButton(LwTr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    layout->addWidget(lblInfo);
    layout->addWidget(aniIndicator);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmCloudBrowser::reject);
    setMinimumWidth(380);
}

void TfrmCloudBrowser::Finish(TOutcome outcome, const QString& errorText)
{
    // Only the first end counts: an answer of the browser that arrives after Cancel changes nothing.
    if (FOutcome != soWaiting || outcome == soWaiting)
        return;
    FOutcome = outcome;
    FErrorText = errorText;
    if (outcome == soGranted)
        QDialog::accept();
    else
        QDialog::reject();
}

void TfrmCloudBrowser::reject()
{
    if (FOutcome == soWaiting) {
        FOutcome = soCancelled;
        emit cancelRequested();
    }
    QDialog::reject();
}
