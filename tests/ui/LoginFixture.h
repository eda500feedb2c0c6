#pragma once

// A main window with a real database opener, and small databases written for it.
#include "MainFormFixture.h"
#include "UiTestHelpers.h"
#include "crypto/LWException.h"
#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "formats/KeyFile.h"
#include "formats/PortableWriter.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "support/RecordingReporter.h"
#include "ui/Backups.h"
#include "ui/LoginFrame.h"
#include "ui/MainView.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace logintest {

inline const QString Password = QStringLiteral("correct horse");

// Counts what reaches the file formats, so that tests can tell input refused before any file access.
class CountingOpener : public TDatabaseFileOpener
{
public:
    void ReadFileHeader(TCurFile& file) override
    {
        ++headerReads;
        TDatabaseFileOpener::ReadFileHeader(file);
    }
    std::unique_ptr<TPassFile> OpenDatabase(TCurFile& file, const QString& password,
                                            const TKey256* externalKey) override
    {
        ++opens;
        passwords << password;
        return TDatabaseFileOpener::OpenDatabase(file, password, externalKey);
    }
    int headerReads = 0;
    int opens = 0;
    QStringList passwords;
};

inline QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace logintest

using logintest::bytesOf;
using logintest::CountingOpener;
using logintest::Password;

class LoginTest : public MainFormTest
{
protected:
    // Writes a small native database with one entry; a key file is made beside it when the type needs one.
    QString makeDatabase(const QString& name, TAuthenticationType auth = atPasswordOnly, const QString& hint = {})
    {
        TPassFile database;
        database.AuthType = auth;
        database.FingerPrint = NewFingerPrint();
        database.Hint = hint;
        TInfo2Item* entry = database.Passwords.Add();
        entry->ID = QStringLiteral("Mail");
        TCurFile file;
        file.LocalFileName = home.filePath(name);
        file.FileType = ftLWKD;
        TakeHeaderValues(database, file);
        TKey256 externalKey;
        if (auth != atPasswordOnly) {
            RecordingReporter reporter;
            keyFile = home.filePath(QStringLiteral("db.kyf"));
            EXPECT_TRUE(WriteKeyFile(keyFile, reporter));
            EXPECT_TRUE(ReadKeyFile(keyFile, externalKey, reporter));
        }
        file.Key =
            MakeKey(auth == atExtKeyOnly ? QString() : Password, auth == atPasswordOnly ? nullptr : &externalKey, file);
        SaveDatabase(database, file);
        return file.LocalFileName;
    }

    TMainView& openTab(const QString& path)
    {
        TCurFile file = localFile(path);
        form->OpenFileObject(file);
        EXPECT_NE(form->CurrentView, nullptr);
        return *form->CurrentView;
    }

    void login(TMainView& view, const QString& password, const QString& keyFilePath = {})
    {
        view.LoginFrame->edtPassword->setText(password);
        view.LoginFrame->cbExtKeyFile->setText(keyFilePath);
        view.LoginFrame->btnOK->click();
    }

    // A window with `name` opened in its tab (no backup made on opening); databasePath is the file.
    TMainView& openedView(const QString& name)
    {
        settings->BackuponOpen = false;
        databasePath = makeDatabase(name);
        makeForm(&opener);
        TMainView& view = openTab(databasePath);
        login(view, Password);
        return view;
    }

    CountingOpener opener;
    QString keyFile;
    QString databasePath;
};
