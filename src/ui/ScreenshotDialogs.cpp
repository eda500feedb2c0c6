#include "ui/ScreenshotDialogs.h"

#include "settings/Settings.h"
#include "ui/frmAbout.h"
#include "ui/frmMain.h"
#include "ui/frmNewFile.h"
#include "ui/frmOptions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

std::unique_ptr<QDialog> newFile(TfrmMain& form, int type)
{
    auto dialog =
        std::make_unique<TfrmNewFile>(form.dialogs(), form.settings(), form.settings().DocumentsFolder, &form);
    dialog->cbAuthenticationType->setCurrentIndex(type);
    return dialog;
}

std::unique_ptr<QDialog> options(TfrmMain& form, int page)
{
    auto dialog = std::make_unique<TfrmOptions>(form.dialogs(), &form);
    dialog->showPage(page);
    dialog->load(PreferencesOf(form.settings()));
    return dialog;
}

struct SceneDialog
{
    const char* name;
    std::function<std::unique_ptr<QDialog>(TfrmMain&)> make;
};

const SceneDialog SceneDialogs[] = {
    {"newfile", [](TfrmMain& form) { return newFile(form, atPasswordOnly); }},
    {"newfile-keyfile", [](TfrmMain& form) { return newFile(form, atPasswordAndExtKey); }},
    {"newfile-refused",
     [](TfrmMain& form) {
         auto dialog = newFile(form, atPasswordOnly);
         auto& newFileDialog = static_cast<TfrmNewFile&>(*dialog);
         newFileDialog.edtFileName->setText(QStringLiteral(" "));
         newFileDialog.btnOK->click();
         return dialog;
     }},
    {"preferences", [](TfrmMain& form) { return options(form, TfrmOptions::pgGeneral); }},
    {"preferences-security", [](TfrmMain& form) { return options(form, TfrmOptions::pgSecurity); }},
    {"preferences-storage", [](TfrmMain& form) { return options(form, TfrmOptions::pgStorage); }},
    {"preferences-network", [](TfrmMain& form) { return options(form, TfrmOptions::pgNetwork); }},
    {"about", [](TfrmMain& form) { return std::make_unique<TfrmAbout>(nullptr, &form); }},
};

} // namespace

QStringList SceneDialogNames()
{
    QStringList names;
    for (const SceneDialog& dialog : SceneDialogs)
        names << QString::fromLatin1(dialog.name);
    return names;
}

std::unique_ptr<QDialog> MakeSceneDialog(TfrmMain& form, const QString& name)
{
    for (const SceneDialog& dialog : SceneDialogs)
        if (name == QLatin1String(dialog.name))
            return dialog.make(form);
    return nullptr;
}
