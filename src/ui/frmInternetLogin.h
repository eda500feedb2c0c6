#pragma once

#include "ui/frmDialogTemplate.h"

class QCheckBox;
class QComboBox;
class TInternetServer;
class TSettings;

// The port the login dialog proposes for a protocol: 990 for FTPS (implicit TLS), 21 for the other two.
int ProposedInternetPort(int protocol);

// The Internet login dialog: protocol, host, port, folder, user name and password of the FTP server. "Connect"
// stores the fields in the settings and connects; the dialog closes only when the connection is made.
class TfrmInternetLogin : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmInternetLogin(IDialogSeam& dialogs, TSettings& settings, TInternetServer& server, QWidget* parent = nullptr);

    void accept() override;
    // Copies the fields into the settings (the password in its protected form).
    void storeSettings();

    QComboBox* edtConnectionType;
    QLineEdit* edtHost;
    QLineEdit* edtPort;
    QLineEdit* edtPath;
    QLineEdit* edtUserName;
    QLineEdit* edtPassword;
    QCheckBox* chkRememberPassword;
    QCheckBox* chkPassive;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void edtConnectionTypeChange();
    void updateButtons();

    TSettings& FSettings;
    TInternetServer& FServer;
};
