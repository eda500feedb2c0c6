/*
 * Builds the FTP login dialog from the stored Internet settings and keeps Connect enabled only
 * while host, port, user name and password are all filled in. On Connect it writes the fields back
 * to the settings, then asks the server object to connect. The dialog closes only when that
 * connection succeeds; a failure leaves it open with the password field focused. Changing the
 * protocol overwrites the port with the one proposed for it. internetLogin runs the dialog modally
 * inside a dialog-depth guard and stores the fields once more after it is accepted.
 */
#include "ui/frmInternetLogin.h"

#include "crypto/LWException.h"
#include "settings/Settings.h"
#include "ui/DialogSeam.h"
#include "ui/InternetServer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

int ProposedInternetPort(int protocol)
{
    // Index 1 is the second entry of the protocol list, the implicit TLS one; every other index,
    // out-of-range values included, gets 21.
    return protocol == 1 ? 990 : 21;
}

TfrmInternetLogin::TfrmInternetLogin(IDialogSeam& dialogs, TSettings& settings, TInternetServer& server,
                                     QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FSettings(settings), FServer(server)
{
    setObjectName(QStringLiteral("frmInternetLogin"));
    setCaption(QStringLiteral("Lockwell"));
    FButtonOK->setText(LwTr("Connect"));

    edtConnectionType = new QComboBox(this);
    edtConnectionType->setObjectName(QStringLiteral("edtConnectionType"));
    edtConnectionType->addItems(
        {LwTr("FTP (Standard)"), LwTr("FTPS (Implicit TLS/SSL)"), LwTr("FTPES (Explicit TLS/SSL)")});
    // Every line edit re-checks the Connect button on each text change, so its enabled state
    // follows the current text.
    auto makeEdit = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        connect(edit, &QLineEdit::textChanged, this, &TfrmInternetLogin::updateButtons);
        return edit;
    };
    edtHost = makeEdit("edtHost");
    edtPort = makeEdit("edtPort");
    edtPath = makeEdit("edtPath");
    edtUserName = makeEdit("edtUserName");
    edtPassword = makeEdit("edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    chkRememberPassword = new QCheckBox(LwTr("Remember password"), this);
    chkRememberPassword->setObjectName(QStringLiteral("chkRememberPassword"));
    chkPassive = new QCheckBox(LwTr("Passive"), this);
    chkPassive->setObjectName(QStringLiteral("chkPassive"));
    rows()->addRow(LwTr("Protocol:"), edtConnectionType);
    rows()->addRow(LwTr("Host:"), edtHost);
    rows()->addRow(LwTr("Port:"), edtPort);
    rows()->addRow(LwTr("Path:"), edtPath);
    rows()->addRow(LwTr("User name:"), edtUserName);
    rows()->addRow(LwTr("Password:"), edtPassword);
    rows()->addRow(QString(), chkRememberPassword);
    rows()->addRow(QString(), chkPassive);
    moveOnEnter(edtHost, edtPort);
    moveOnEnter(edtPort, edtPath);
    moveOnEnter(edtPath, edtUserName);
    moveOnEnter(edtUserName, edtPassword);

    // A stored protocol outside 0..2 is clamped, e.g. 5 selects index 2 and -1 selects index 0, so
    // the combo box always has a selection.
    edtConnectionType->setCurrentIndex(qBound(0, settings.InternetProtocol, 2));
    edtHost->setText(settings.InternetHost);
    edtPort->setText(QString::number(settings.InternetPort));
    edtUserName->setText(settings.InternetUser);
    edtPath->setText(settings.InternetPath);
    edtPassword->setText(settings.InternetPassword());
    chkRememberPassword->setChecked(settings.InternetRememberPass);
    chkPassive->setChecked(settings.InternetPassive);
    // Connected after filling, so that the stored port is shown as stored.
    connect(edtConnectionType, &QComboBox::currentIndexChanged, this, &TfrmInternetLogin::edtConnectionTypeChange);
    // Settles the button once all fields are filled, which covers fields whose stored value was
    // empty and so emitted no change.
    updateButtons();
}

void TfrmInternetLogin::showEvent(QShowEvent* event)
{
    TfrmDialogTemplate::showEvent(event);
    // When the stored connection details are complete, focus goes straight to the password.
    if (!edtHost->text().isEmpty() && !edtPort->text().isEmpty() && !edtUserName->text().isEmpty())
        edtPassword->setFocus();
}

void TfrmInternetLogin::edtConnectionTypeChange()
{
    // Any port typed before is replaced, e.g. switching to index 1 sets 990 and switching back to
    // index 0 sets 21.
    edtPort->setText(QString::number(ProposedInternetPort(edtConnectionType->currentIndex())));
}

void TfrmInternetLogin::updateButtons()
{
    FButtonOK->setEnabled(!edtHost->text().isEmpty() && !edtPort->text().isEmpty() && !edtUserName->text().isEmpty() &&
                          !edtPassword->text().isEmpty());
}

void TfrmInternetLogin::storeSettings()
{
    FSettings.InternetHost = edtHost->text();
    bool isNumber = false;
    // A port that does not parse as an integer, such as empty or letters, is stored as 21.
    const int port = edtPort->text().toInt(&isNumber);
    FSettings.InternetPort = isNumber ? port : 21;
    FSettings.InternetUser = edtUserName->text();
    FSettings.InternetPath = edtPath->text();
    // Goes through the setter, which keeps the password in the settings' protected form.
    FSettings.SetInternetPassword(edtPassword->text());
    FSettings.InternetRememberPass = chkRememberPassword->isChecked();
    FSettings.InternetPassive = chkPassive->isChecked();
    FSettings.InternetProtocol = edtConnectionType->currentIndex();
}

void TfrmInternetLogin::accept()
{
    // Stops accept from connecting while Connect is disabled, e.g. when it is reached from an
    // incomplete form.
    if (!FButtonOK->isEnabled())
        return;
    // Disabled during the attempt so a second Connect cannot start another one; updateButtons
    // re-enables it afterwards from the field contents.
    FButtonOK->setEnabled(false);
    // A port that is not a number connects with the port stored before and is stored as 21.
    const int previousPort = FSettings.InternetPort;
    bool isNumber = false;
    const int typedPort = edtPort->text().toInt(&isNumber);
    // The previous port is read before storeSettings overwrites it, e.g. stored 2121 and typed
    // "abc" connects on 2121 but stores 21.
    storeSettings();
    const bool connected = FServer.ConnectInternetServer(edtConnectionType->currentIndex(), edtHost->text(),
                                                         isNumber ? typedPort : previousPort, edtUserName->text(),
                                                         edtPassword->text(), edtPath->text(), chkPassive->isChecked());
    updateButtons();
    if (!connected) {
        edtPassword->setFocus();
        return;
    }
    // Reached only after a successful connection.
    TfrmDialogTemplate::accept();
}

bool IDialogSeam::internetLogin(TSettings& settings, TInternetServer& server)
{
    TDialogDepthGuard guard(depth());
    TfrmInternetLogin form(*this, settings, server, dialogParent());
    if (doExecDialog(form) != QDialog::Accepted)
        return false;
    // accept has already stored the fields once; they are stored again here after the dialog
    // closes.
    form.storeSettings();
    return true;
}
