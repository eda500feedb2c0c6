#pragma once

#include "ui/frmDialogTemplate.h"

class QCheckBox;
class TLWServerConnection;
class TSettings;

// The sign-in dialog of the Lockwell Server: host, port, user name, password and the TLS switch. "Sign in" copies
// the fields into the settings (the password only into the running session) and connects; the dialog closes only
// when the server accepted the login.
class TfrmServerLogin : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmServerLogin(IDialogSeam& dialogs, TSettings& settings, TLWServerConnection& server, QWidget* parent = nullptr);

    void accept() override;
    // Copies the fields into the settings and the password into the session; a port that is not a number keeps
    // the one stored.
    void storeSettings();

    QLineEdit* edtHost;
    QLineEdit* edtPort;
    QLineEdit* edtUserName;
    QLineEdit* edtPassword;
    QCheckBox* chkUseSSL;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateButtons();

    TSettings& FSettings;
    TLWServerConnection& FServer;
};
