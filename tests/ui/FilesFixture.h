#pragma once

// A main window whose Home tab's file browser is driven as a user would: pages chosen in the navigation list,
// folders typed into the path box, rows chosen and the browser's actions run.
#include "LoginFixture.h"
#include "ui/FileList.h"
#include "ui/FileRows.h"
#include "ui/LocalFilesPage.h"
#include "ui/frmFiles.h"
#include "ui/frmNewFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

class FilesTest : public LoginTest
{
protected:
    // The window's browser, or the browser a test made of its own.
    TfrmFiles& files() { return frame ? *frame : *form->FilesFrame; }

    void showPage(int page) { form->lbLocalClick(form->navigationItem(page)); }

    // Types `folder` into a folder page's path box and confirms it with Return.
    static void typePath(TLocalFilesPage& page, const QString& folder)
    {
        page.edtPath->setEditText(folder);
        uitest::pressKey(page.edtPath->lineEdit(), Qt::Key_Return);
    }

    // The texts of a list's rows: names, and headers in brackets.
    static QStringList rowsOf(const QListWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem* row = list->item(i);
            rows << (TFileList::IsHeader(row) ? QLatin1Char('[') + row->text() + QLatin1Char(']')
                                              : TFileList::RowName(row));
        }
        return rows;
    }

    // Chooses the row named `name` of the page shown; false when there is none.
    bool chooseRow(const QString& name)
    {
        QListWidget* list = files().CurrentList();
        for (int i = 0; i < list->count(); ++i) {
            if (TFileList::RowName(list->item(i)) == name && !TFileList::IsHeader(list->item(i))) {
                list->setCurrentRow(i);
                return true;
            }
        }
        return false;
    }

    // The rows of the documents folder: the program's working folders (backups, local copies of remote files)
    // with `folders`, then `files`.
    static QStringList topRows(QStringList folders, const QStringList& files)
    {
        folders << QStringList{"Backup", "Box", "Dropbox", "GoogleDrive", "HiDrive", "Internet", "Network", "OneDrive"};
        std::sort(folders.begin(), folders.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return folders + files;
    }

    // The documents folder without its trailing separator, as the path box shows it.
    QString documents() const { return QDir::cleanPath(settings->DocumentsFolder); }

    QString makeDocument(const QString& relativePath, const QByteArray& content = QByteArray(1024, 'x'))
    {
        const QString path = QDir(documents()).filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        return uitest::writeFileBytes(path, content);
    }

    // Answers the next new-database dialog with a password-protected file `name` (fast key making); `check` may look
    // at the dialog first.
    void answerNewFile(const QString& name, const std::function<void(TfrmNewFile&)>& check = {})
    {
        dialogs.dialogHandlers.push_back([name, check](QDialog& d) {
            auto& dialog = dynamic_cast<TfrmNewFile&>(d);
            if (check)
                check(dialog);
            dialog.edtFileName->setText(name);
            dialog.edtPassword->setText(Password);
            dialog.edtConfirm->setText(Password);
            dialog.chkAdvancedEncryption->setChecked(false);
            dialog.btnOK->click();
            return dialog.result();
        });
    }

    std::unique_ptr<TfrmFiles> frame;
};
