#pragma once

#include "ScriptedDialogs.h"
#include "UiTestHelpers.h"
#include "model/PassFile.h"
#include "settings/Settings.h"
#include "support/DatabaseFileWriter.h"
#include "support/FakePlatform.h"
#include "ui/DatabaseOpener.h"
#include "ui/frmMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A main window on a fresh home folder, fake desktop services and scripted dialogs.
class MainFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        settings = std::make_unique<TSettings>(home.path());
        ASSERT_TRUE(settings->LoadSettings(platform.system.workArea));
    }

    // addonPort: the add-on service's port (-1: none, 0: any free one).
    TfrmMain& makeForm(IDatabaseOpener* opener = nullptr, int addonPort = -1)
    {
        TMainFormServices services;
        services.settings = settings.get();
        services.dialogs = &dialogs;
        services.platform = platform.services();
        services.opener = opener;
        services.addonPort = addonPort;
        services.translations = translations;
        form = std::make_unique<TfrmMain>(services);
        return *form;
    }

    // A file in the home folder with the given content.
    QString makeFile(const QString& name, const QByteArray& content)
    {
        return uitest::writeFileBytes(home.filePath(name), content);
    }

    static TCurFile localFile(const QString& path) { return testsupport::LocalFile(path); }

    // Writes `database` as a native document (or as `type`) at `path`, keyed by the password alone.
    static QString writeDatabase(const TPassFile& database, const QString& path, const QString& password,
                                 TFileType type = ftLWKD)
    {
        return testsupport::WriteDatabase(database, path, password, type);
    }

    QStringList messageTexts() const { return dialogs.messageTexts(); }

    QTemporaryDir home;
    std::unique_ptr<TSettings> settings;
    testsupport::FakePlatform platform;
    TDialogDepth depth;
    TScriptedDialogs dialogs{depth};
    // The language switch the window gets; null: none, the texts stay as they are.
    TTranslations* translations = nullptr;
    std::unique_ptr<TfrmMain> form;
};
