// The Lockwell Server's sign-in dialog and the two two-factor dialogs, driven through their controls.

#include "DialogDriver.h"
#include "MainFormFixture.h"
#include "ui/LWServerConnection.h"
#include "ui/frmServerLogin.h"
#include "ui/frmTwoFactorActivate.h"
#include "ui/frmTwoFactorCode.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>

using namespace dialogtest;

namespace {

// A port on 127.0.0.1 that refuses connections: a listener is opened and closed again.
int closedPort()
{
    // Listening on port 0 makes the system pick a free port. Closing the listener frees the port
    // again, so a connection made right afterwards is refused unless another process takes the
    // port in the meantime.
    QTcpServer listener;
    listener.listen(QHostAddress::LocalHost);
    const int port = listener.serverPort();
    listener.close();
    return port;
}

} // namespace

class ServerLoginDialogTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        settings->ServerHost = QStringLiteral("127.0.0.1");
        // A refused port makes every sign-in attempt in these tests fail quickly, without a real
        // server.
        settings->ServerPort = closedPort();
        settings->ServerUser = QStringLiteral("alice");
        makeForm();
    }
};

TEST_F(ServerLoginDialogTest, ShowsTheStoredSettingsAndAsksForThePasswordFirst)
{
    settings->UseSSL = true;
    // The dialog reads its fields from settings and signs in through csNetwork2, which is where
    // the failed sign-in test later finds the password.
    TfrmServerLogin dialog(dialogs, *settings, *form->csNetwork2);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Lockwell Server Login"));
    EXPECT_EQ(dialog.FButtonOK->text(), QStringLiteral("Sign in"));
    EXPECT_EQ(dialog.edtHost->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(dialog.edtPort->text(), QString::number(settings->ServerPort));
    EXPECT_EQ(dialog.edtUserName->text(), QStringLiteral("alice"));
    EXPECT_TRUE(dialog.edtPassword->text().isEmpty());
    EXPECT_TRUE(dialog.chkUseSSL->isChecked());
    // Focus is only meaningful once the dialog is shown and active. With host, port and user
    // filled, focus lands on the empty password field.
    showActive(dialog);
    EXPECT_EQ(focusedName(dialog), QStringLiteral("edtPassword"));
}

TEST_F(ServerLoginDialogTest, SignInNeedsEveryFieldAndReturnWalksThroughThem)
{
    TfrmServerLogin dialog(dialogs, *settings, *form->csNetwork2);
    showActive(dialog);
    EXPECT_FALSE(dialog.FButtonOK->isEnabled());
    const struct
    {
        QLineEdit* from;
        const char* next;
    } order[] = {{dialog.edtHost, "edtPort"}, {dialog.edtPort, "edtUserName"}, {dialog.edtUserName, "edtPassword"}};
    for (const auto& step : order) {
        step.from->setFocus();
        pressKey(*step.from, Qt::Key_Return);
        EXPECT_EQ(focusedName(dialog), QLatin1String(step.next));
        EXPECT_TRUE(dialog.isVisible());
    }
    // Return in an empty password field does not confirm.
    pressKey(*dialog.edtPassword, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // No message means no sign-in was attempted.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    dialog.edtPassword->setText(QStringLiteral("secret"));
    EXPECT_TRUE(dialog.FButtonOK->isEnabled());
    // Clearing any one of the other three fields disables Sign in again. The text is restored so
    // the next step starts with every field filled.
    for (QLineEdit* edit : {dialog.edtHost, dialog.edtPort, dialog.edtUserName}) {
        const QString kept = edit->text();
        edit->clear();
        EXPECT_FALSE(dialog.FButtonOK->isEnabled()) << edit->objectName().toStdString();
        edit->setText(kept);
    }
}

// Nothing listens on the port: the dialog stays open on the password, says why, and has copied the fields into the
// settings, the password only into the session.
TEST_F(ServerLoginDialogTest, AFailedSignInKeepsTheDialogOpenAndTheFieldsStored)
{
    TfrmServerLogin dialog(dialogs, *settings, *form->csNetwork2);
    showActive(dialog);
    const int port = settings->ServerPort;
    dialog.edtUserName->setText(QStringLiteral("bob"));
    // An unparsable port lets the test show that it is not stored; the message below still names
    // the stored port.
    dialog.edtPort->setText(QStringLiteral("not a port"));
    dialog.chkUseSSL->setChecked(true);
    dialog.edtPassword->setText(QStringLiteral("secret"));
    // Return in a filled password field confirms, which runs the sign-in against the refused port.
    pressKey(*dialog.edtPassword, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(focusedName(dialog), QStringLiteral("edtPassword"));
    EXPECT_TRUE(dialog.FButtonOK->isEnabled());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Could not connect to 127.0.0.1:%1\r\n").arg(port)))
        << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(settings->ServerPort, port); // not a number: the stored port stays
    EXPECT_EQ(settings->ServerUser, QStringLiteral("bob"));
    EXPECT_TRUE(settings->UseSSL);
    EXPECT_EQ(form->csNetwork2->serverPassword(), QStringLiteral("secret"));
    // After this failed sign-in Tag is -1, the same value ServerWindowTests sees after signing
    // off; a successful sign-in there gives 1.
    EXPECT_EQ(form->csNetwork2->Tag(), -1);
}

TEST_F(ServerLoginDialogTest, TheSettingsFileNeverHoldsThePassword)
{
    // The handler fills the fields, calls storeSettings directly and accepts without connecting,
    // so serverLogin returns true.
    dialogs.dialogHandlers.push_back([](QDialog& d) {
        auto& dialog = dynamic_cast<TfrmServerLogin&>(d);
        dialog.edtUserName->setText(QStringLiteral("carol"));
        dialog.edtPassword->setText(QStringLiteral("Sesame-4711"));
        dialog.storeSettings();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(dialogs.serverLogin(*settings, *form->csNetwork2));
    EXPECT_EQ(depth.value(), 0);
    QFile file(settings->SettingsFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The user name proves the file was written. The password string must be absent from the
    // file's raw bytes.
    ASSERT_TRUE(written.contains("carol")) << "the settings were written";
    EXPECT_FALSE(written.contains("Sesame-4711"));
}

TEST_F(ServerLoginDialogTest, TrustThisComputerShowsOnlyWhenOffered)
{
    for (const bool offered : {true, false}) {
        // The third argument decides whether the trust checkbox is offered. When it is not
        // offered, checking the box anyway must still make trustThisDevice() return false.
        TfrmTwoFactorCode dialog(dialogs, QStringLiteral("Enter the code we sent"), offered);
        showActive(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("2-Factor Authentication"));
        EXPECT_EQ(dialog.lblPrompt->text(), QStringLiteral("Enter the code we sent"));
        EXPECT_EQ(dialog.chkTrustThisDevice->isVisible(), offered);
        EXPECT_FALSE(dialog.FButtonOK->isEnabled());
        // The code is typed with spaces around it, and code() returns it trimmed.
        dialog.edtCode->setText(QStringLiteral(" 123456 "));
        dialog.chkTrustThisDevice->setChecked(true);
        EXPECT_TRUE(dialog.FButtonOK->isEnabled());
        EXPECT_EQ(dialog.code(), QStringLiteral("123456"));
        EXPECT_EQ(dialog.trustThisDevice(), offered);
    }
}

TEST_F(ServerLoginDialogTest, TheActivationDialogShowsTheServersImageAndSecret)
{
    // A blank 21 by 21 monochrome image saved as PNG gives decodable bytes. The second case passes
    // bytes that cannot be decoded, for which hasImage() is false.
    QImage qr(21, 21, QImage::Format_Mono);
    qr.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(qr.save(&buffer, "PNG"));
    const struct
    {
        QByteArray image;
        bool shown;
    } cases[] = {{png, true}, {QByteArray("not an image"), false}};
    for (const auto& c : cases) {
        // The secret is shown read-only and unchanged, and OK stays disabled until a confirmation
        // code is typed.
        TfrmTwoFactorActivate dialog(dialogs, c.image, QStringLiteral("JBFHX9CSUMMI2IFV"));
        showActive(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Activate 2-Factor Authentication"));
        EXPECT_EQ(dialog.FButtonOK->text(), QStringLiteral("Activate"));
        EXPECT_EQ(dialog.hasImage(), c.shown);
        EXPECT_EQ(dialog.edtSecret->text(), QStringLiteral("JBFHX9CSUMMI2IFV"));
        EXPECT_TRUE(dialog.edtSecret->isReadOnly());
        EXPECT_FALSE(dialog.FButtonOK->isEnabled());
        dialog.edtConfirmCode->setText(QStringLiteral("654321"));
        EXPECT_TRUE(dialog.FButtonOK->isEnabled());
        EXPECT_EQ(dialog.code(), QStringLiteral("654321"));
    }
}
