/*
 * Builds the sign-in dialog for the server and connects before it closes. The constructor fills
 * the fields from the settings, and each text change reruns updateButtons, so Sign in is enabled
 * only while all four fields hold text. showEvent moves the focus to the password when the other
 * three fields are filled. accept stores the fields, tries to connect with them and closes only on
 * success. IDialogSeam::serverLogin then stores them again and saves the settings, showing an
 * error if saving fails.
 */
#include "ui/frmServerLogin.h"

#include "crypto/LWException.h"
#include "settings/Settings.h"
#include "ui/DialogSeam.h"
#include "ui/LWServerConnection.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmServerLogin::TfrmServerLogin(IDialogSeam& dialogs, TSettings& settings, TLWServerConnection& server,
                                 QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FSettings(settings), FServer(server)
{
    setObjectName(QStringLiteral("frmServerLogin"));
    setCaption(LwTr("Lockwell Server Login"));
    FButtonOK->setText(LwTr("Sign in"));

    // Each edit rechecks the button on every text change, including the texts set from the
    // settings below.
    auto makeEdit = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        connect(edit, &QLineEdit::textChanged, this, &TfrmServerLogin::updateButtons);
        return edit;
    };
    edtHost = makeEdit("edtHost");
    edtPort = makeEdit("edtPort");
    edtUserName = makeEdit("edtUserName");
    edtPassword = makeEdit("edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    chkUseSSL = new QCheckBox(LwTr("Use SSL/TLS"), this);
    chkUseSSL->setObjectName(QStringLiteral("chkUseSSL"));
    rows()->addRow(LwTr("Host:"), edtHost);
    rows()->addRow(LwTr("Port:"), edtPort);
    rows()->addRow(LwTr("User name:"), edtUserName);
    rows()->addRow(LwTr("Password:"), edtPassword);
    rows()->addRow(QString(), chkUseSSL);
    moveOnEnter(edtHost, edtPort);
    moveOnEnter(edtPort, edtUserName);
    moveOnEnter(edtUserName, edtPassword);

    edtHost->setText(settings.ServerHost);
    edtPort->setText(QString::number(settings.ServerPort));
    edtUserName->setText(settings.ServerUser);
    chkUseSSL->setChecked(settings.UseSSL);
    // This covers the case where no fill changed any text, so that no signal ran and the button's
    // state was never set.
    updateButtons();
}

void TfrmServerLogin::showEvent(QShowEvent* event)
{
    TfrmDialogTemplate::showEvent(event);
    // The password gets the focus only when host, port and user are all present; otherwise the
    // focus is left where it was.
    if (!edtHost->text().isEmpty() && !edtPort->text().isEmpty() && !edtUserName->text().isEmpty())
        edtPassword->setFocus();
}

void TfrmServerLogin::updateButtons()
{
    FButtonOK->setEnabled(!edtHost->text().isEmpty() && !edtPort->text().isEmpty() && !edtUserName->text().isEmpty() &&
                          !edtPassword->text().isEmpty());
}

void TfrmServerLogin::storeSettings()
{
    FSettings.ServerHost = edtHost->text();
    bool isNumber = false;
    // Example: "443" stores 443, while "https" or an empty field leaves the stored port as it was.
    const int port = edtPort->text().toInt(&isNumber);
    if (isNumber)
        FSettings.ServerPort = port;
    FSettings.ServerUser = edtUserName->text();
    FSettings.UseSSL = chkUseSSL->isChecked();
    FServer.setServerPassword(edtPassword->text());
}

void TfrmServerLogin::accept()
{
    // Return in the password field confirms only while the button would.
    if (!FButtonOK->isEnabled())
        return;
    // The button is disabled while the attempt is made, and updateButtons afterwards enables it
    // again from the fields.
    FButtonOK->setEnabled(false);
    storeSettings();
    // The port comes from the settings just stored, so text that is not a number connects with the
    // previous port.
    const bool connected = FServer.ConnectToLWServer(edtHost->text(), FSettings.ServerPort, edtUserName->text(),
                                                     edtPassword->text(), QString(), false);
    updateButtons();
    if (!connected) {
        // On failure the dialog stays open, with the password focused for another try.
        edtPassword->setFocus();
        return;
    }
    TfrmDialogTemplate::accept();
}

bool IDialogSeam::serverLogin(TSettings& settings, TLWServerConnection& server)
{
    TDialogDepthGuard guard(depth());
    TfrmServerLogin form(*this, settings, server, dialogParent());
    if (doExecDialog(form) != QDialog::Accepted)
        return false;
    // The fields are stored again after the dialog closes, with the same values accept already
    // stored.
    form.storeSettings();
    QString error;
    // A failed save is only reported: the login succeeded, so true is still returned.
    if (!settings.SaveSettings(&error))
        showError(error);
    return true;
}
