// The view's Properties command over an open container with a stored document: the properties dialog opens the
// authentication wizard, and Save writes the database under the new key. When that write fails, the file, the
// view's key and the database stay as they were and the user is told.

#include "DialogDriver.h"
#include "MainFormFixture.h"
#include "crypto/LWException.h"
#include "formats/DocumentBytes.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "ui/MainView.h"
#include "ui/frmChangePass.h"
#include "ui/frmFileProps.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <csignal>
#include <sys/resource.h>

namespace {

const QString Password = QStringLiteral("correct horse");
const QString NewPassword = QStringLiteral("brand new");

class PropertiesCommandTest : public MainFormTest
{
protected:
    // A container with the stored document "Contract", opened in a view.
    void openContainer()
    {
        settings->BackuponOpen = false;
        path = home.filePath(QStringLiteral("family.lwke"));
        {
            TPassFile database;
            database.FingerPrint = NewFingerPrint();
            TInfo2Item* document = database.Passwords.Add();
            document->ID = QStringLiteral("Contract");
            document->SetInfoClass(icDocument);
            TCurFile file = localFile(path);
            file.FileType = ftLWKE;
            TakeHeaderValues(database, file);
            file.Key = MakeKey(Password, nullptr, file);
            SaveDatabase(database, file);
            SaveDocumentBytes(file, *document, "the contract");
        }
        view = std::make_unique<TMainView>(makeForm(), nullptr);
        view->SetIterationSource([] { return 1000; });
        TCurFile file = localFile(path);
        std::unique_ptr<TPassFile> database = OpenDatabase(file, Password, nullptr);
        ASSERT_TRUE(view->OpenPasswordFile(file, std::move(database)));
    }

    // Answers the properties dialog by running the wizard to a new master password, then Save.
    void scriptPasswordChange()
    {
        dialogs.dialogHandlers.push_back([](QDialog& dialog) {
            auto& form = dynamic_cast<TfrmFileProps&>(dialog);
            dialogtest::showActive(form);
            form.btnChangeAuth->click();
            EXPECT_EQ(form.cbAuthenticationType->currentIndex(), int(atPasswordOnly));
            EXPECT_EQ(form.memHint->toPlainText(), QStringLiteral("a new hint"));
            return dialogtest::clickSave(form);
        });
        dialogs.dialogHandlers.push_back([](QDialog& dialog) {
            auto& form = dynamic_cast<TfrmChangePass&>(dialog);
            dialogtest::showActive(form);
            form.edtPassword->setText(Password);
            form.FButtonOK->click();
            form.edtPassword2->setText(NewPassword);
            form.edtConfirm2->setText(NewPassword);
            form.chkAdvancedEncryption->setChecked(true);
            form.FButtonOK->click();
            form.memHint->setPlainText(QStringLiteral("a new hint"));
            form.FButtonOK->click();
            return form.result();
        });
    }

    // Whether the file opens with `password` and its stored document is still readable.
    bool opensWith(const QString& password)
    {
        TCurFile file = localFile(path);
        try {
            std::unique_ptr<TPassFile> database = OpenDatabase(file, password, nullptr);
            const TInfo2Item* document = database->Passwords.Find(QStringLiteral("Contract"));
            return document && LoadDocumentBytes(file, *document) == "the contract";
        } catch (const EInvalidPassword&) {
            return false;
        }
    }

    QString path;
    std::unique_ptr<TMainView> view;
};

TEST_F(PropertiesCommandTest, ChangingThePasswordSavesUnderTheNewKey)
{
    openContainer();
    QAction* properties = view->action(QStringLiteral("acProperties"));
    ASSERT_TRUE(properties);
    EXPECT_TRUE(properties->isEnabled());
    scriptPasswordChange();
    properties->trigger();
    EXPECT_TRUE(dialogs.dialogHandlers.empty());
    EXPECT_EQ(depth.value(), 0);
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();

    EXPECT_TRUE(opensWith(NewPassword));
    EXPECT_FALSE(opensWith(Password));
    EXPECT_EQ(view->CurFile.EncType, etAES_CBC);
    EXPECT_EQ(view->CurFile.KDFIterations, 1000);
    EXPECT_EQ(view->WorkingFile->Hint, QStringLiteral("a new hint"));
    // The view goes on saving under the new key.
    EXPECT_TRUE(view->FModified);
    EXPECT_TRUE(view->SaveFileObject());
    EXPECT_TRUE(opensWith(NewPassword));
}

TEST_F(PropertiesCommandTest, AFailedWriteKeepsTheOldKeyAndSaysSo)
{
    openContainer();
    const TKey256 oldKey = view->CurFile.Key;
    scriptPasswordChange();
    {
        // Writes beyond a few bytes fail while the change is saved.
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit tiny{512, saved.rlim_max};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
        view->action(QStringLiteral("acProperties"))->trigger();
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
        std::signal(SIGXFSZ, oldHandler);
    }
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts()[0].startsWith(
        QStringLiteral("The authentication settings were not changed: the database still opens as before.")));
    EXPECT_TRUE(view->CurFile.Key == oldKey);
    EXPECT_EQ(view->CurFile.EncType, etAES_ECB);
    EXPECT_EQ(view->WorkingFile->EncType, int(etAES_ECB));
    EXPECT_TRUE(opensWith(Password));
    EXPECT_FALSE(opensWith(NewPassword));
    // The next save of the view still writes under the old key.
    EXPECT_TRUE(view->SaveFileObject());
    EXPECT_TRUE(opensWith(Password));
    EXPECT_FALSE(opensWith(NewPassword));
}

} // namespace
