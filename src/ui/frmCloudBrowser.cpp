#include "ui/frmCloudBrowser.h"

#include "crypto/LWException.h"
#include "ui/DialogSeam.h"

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

void TfrmCloudBrowser::Finish(TCloudSignInOutcome outcome, const QString& errorText)
{
    // Only the first end counts: an answer of the browser that arrives after Cancel changes nothing.
    if (FOutcome != TCloudSignInOutcome::Waiting || outcome == TCloudSignInOutcome::Waiting)
        return;
    FOutcome = outcome;
    FErrorText = errorText;
    if (outcome == TCloudSignInOutcome::Granted)
        QDialog::accept();
    else
        QDialog::reject();
}

void TfrmCloudBrowser::reject()
{
    if (FOutcome == TCloudSignInOutcome::Waiting) {
        FOutcome = TCloudSignInOutcome::Cancelled;
        emit cancelRequested();
    }
    QDialog::reject();
}

TCloudSignInOutcome IDialogSeam::cloudSignIn(const QString& service,
                                             const std::function<void(TfrmCloudBrowser&)>& start, QString& errorText)
{
    TDialogDepthGuard guard(depth());
    TfrmCloudBrowser form(service, dialogParent());
    start(form);
    // A sign-in that could not even start has ended already; there is nothing to wait for.
    if (form.Outcome() == TCloudSignInOutcome::Waiting)
        doExecDialog(form);
    // Closed without an answer of the browser: the user gave up.
    if (form.Outcome() == TCloudSignInOutcome::Waiting)
        form.reject();
    errorText = form.ErrorText();
    return form.Outcome();
}
