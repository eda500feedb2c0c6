#include "ui/ScreenshotDialogs.h"

#include "crypto/Keys.h"
#include "crypto/LWException.h"
#include "formats/CurFile.h"
#include "generator/RandPassModel.h"
#include "model/Info2Item.h"
#include "model/LwkField.h"
#include "model/PassFile.h"
#include "model/TANItem.h"
#include "model/TANItems.h"
#include "settings/Settings.h"
#include "ui/frmAbout.h"
#include "ui/frmAskPassword.h"
#include "ui/frmAskSecondPassword.h"
#include "ui/frmChangePass.h"
#include "ui/frmConfirmReason.h"
#include "ui/frmDocumentEntry.h"
#include "ui/frmEditCustomField.h"
#include "ui/frmFileProps.h"
#include "ui/frmGroup.h"
#include "ui/frmImageListEditor.h"
#include "ui/frmInternetLogin.h"
#include "ui/frmMain.h"
#include "ui/frmNewFile.h"
#include "ui/frmNewModPassword.h"
#include "ui/frmOptions.h"
#include "ui/frmProgress.h"
#include "ui/frmRandPass.h"
#include "ui/frmSecondPassword.h"
#include "ui/frmTANEditor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

// The sample database and entry every picture draws from.
struct Samples
{
    Samples()
    {
        for (const char* category : {"Banking", "Email", "Shopping", "Work"})
            database.Categories.Add(QString::fromLatin1(category));
        folder = database.Passwords.Add();
        folder->IsGroup = true;
        folder->ID = QStringLiteral("Banking");
        folder->Category = QStringLiteral("Banking");
        folder->SetComment(QStringLiteral("Accounts, cards and the savings plan."));
        for (const char* name : {"Online banking", "Savings account", "Visa card"})
            folder->SubItems().Add()->ID = QString::fromLatin1(name);
        folder->SetCDate(EncodeDateTime(2026, 11, 3, 18, 42));
        entry = database.Passwords.Add();
        entry->ID = QStringLiteral("Online banking");
        field = entry->Fields().Add();
        field->name = QStringLiteral("Customer number");
        field->SetValue(QStringLiteral("4711-0815"));
        for (const char* value : {"884213", "190377"})
            entry->TANs().Add()->SetValue(QString::fromLatin1(value));
        tan = entry->TANs().Add();

        login = database.Passwords.Add();
        login->ID = QStringLiteral("Mail account");
        login->SetLogin(QStringLiteral("jane.doe@example.org"));
        login->SetPass(QStringLiteral("c0rrect-h0rse"));
        login->SetURL(QStringLiteral("https://mail.example.org"));
        login->Category = QStringLiteral("Email");
        login->SetComment(QStringLiteral("Recovery codes are in the safe."));
        card = database.Passwords.Add();
        card->SetInfoClass(icCreditCard);
        card->ID = QStringLiteral("Visa card");
        card->Fields()[0]->SetValue(QStringLiteral("2"));
        card->Fields()[1]->SetValue(QStringLiteral("Jane Doe"));
        card->Fields()[2]->SetValue(QStringLiteral("4111 1111 1111 1111"));
        card->Fields()[4]->SetValue(QStringLiteral("123"));
        card->EDate = EncodeDateTime(2028, 9, 1);
        document = database.Passwords.Add();
        document->SetInfoClass(icDocument);
        document->ID = QStringLiteral("Tenancy agreement.pdf");
        document->Fields()[0]->SetValue(QStringLiteral("18432"));
        document->Fields()[1]->SetValue(QStringLiteral("/home/jane/Documents"));
        document->Fields()[2]->SetValue(QStringLiteral("/home/jane/Documents/Tenancy agreement.pdf"));
        document->Category = QStringLiteral("Work");
    }

    TPassFile database;
    TInfo2Item* folder = nullptr;
    TInfo2Item* entry = nullptr;
    TLwkField* field = nullptr;
    TTANItem* tan = nullptr;
    TKey128 secondKey;
    TCurFile file;
    TInfo2Item* login = nullptr;
    TInfo2Item* card = nullptr;
    TInfo2Item* document = nullptr;
    TEntryEditContext context{database, file};
};

class SampleDialog : public TScreenshotDialog
{
public:
    using Factory = std::function<QDialog*(Samples&, TfrmMain&)>;
    SampleDialog(const Factory& make, TfrmMain& form) : FDialog(make(FSamples, form)) {}
    QDialog& dialog() override { return *FDialog; }

private:
    Samples FSamples;
    std::unique_ptr<QDialog> FDialog;
};

QDialog* newFile(TfrmMain& form, int type)
{
    auto* dialog = new TfrmNewFile(form.dialogs(), form.settings(), form.settings().DocumentsFolder, &form);
    dialog->cbAuthenticationType->setCurrentIndex(type);
    return dialog;
}

QDialog* options(TfrmMain& form, int page)
{
    auto* dialog = new TfrmOptions(form.dialogs(), &form);
    dialog->showPage(page);
    dialog->load(PreferencesOf(form.settings()));
    return dialog;
}

const std::pair<const char*, SampleDialog::Factory> Factories[] = {
    {"folder", [](Samples& s, TfrmMain& f) { return new TfrmGroup(f.dialogs(), *s.folder, false, s.database, &f); }},
    {"field", [](Samples& s, TfrmMain& f) { return new TfrmEditCustomField(f.dialogs(), *s.field, false, &f); }},
    {"tan", [](Samples& s, TfrmMain& f) { return new TfrmTANEditor(f.dialogs(), *s.tan, true, &f); }},
    {"second-password", [](Samples& s, TfrmMain& f) { return new TfrmSecondPassword(f.dialogs(), &s.secondKey, &f); }},
    {"ask-second-password",
     [](Samples& s, TfrmMain& f) { return new TfrmAskSecondPassword(f.dialogs(), *s.entry, &f); }},
    {"ask-password", [](Samples& s, TfrmMain& f) { return new TfrmAskPassword(f.dialogs(), s.file, &f); }},
    {"reason", [](Samples&, TfrmMain& f) { return new TfrmConfirmReason(f.dialogs(), true, &f); }},
    {"icons",
     [](Samples& s, TfrmMain& f) {
         return new TfrmImageListEditor(f.dialogs(), s.database, {12, false}, &f);
     }},
    {"generator",
     [](Samples&, TfrmMain& f) { return new TfrmRandPass(f.dialogs(), TGeneratorOptions(), nullptr, nullptr, &f); }},
    {"newfile", [](Samples&, TfrmMain& f) { return newFile(f, atPasswordOnly); }},
    {"newfile-keyfile", [](Samples&, TfrmMain& f) { return newFile(f, atPasswordAndExtKey); }},
    {"newfile-refused",
     [](Samples&, TfrmMain& f) {
         auto* dialog = static_cast<TfrmNewFile*>(newFile(f, atPasswordOnly));
         dialog->edtFileName->setText(QStringLiteral(" "));
         dialog->btnOK->click();
         return dialog;
     }},
    {"preferences", [](Samples&, TfrmMain& f) { return options(f, TfrmOptions::pgGeneral); }},
    {"preferences-security", [](Samples&, TfrmMain& f) { return options(f, TfrmOptions::pgSecurity); }},
    {"preferences-storage", [](Samples&, TfrmMain& f) { return options(f, TfrmOptions::pgStorage); }},
    {"preferences-network", [](Samples&, TfrmMain& f) { return options(f, TfrmOptions::pgNetwork); }},
    {"about", [](Samples&, TfrmMain& f) { return new TfrmAbout(nullptr, &f); }},
    // Database properties and the authentication wizard.
    {"properties",
     [](Samples& s, TfrmMain& f) {
         s.file.LocalFileName = QStringLiteral("family.lwke");
         return new TfrmFileProps(f.dialogs(), s.database, s.file, 0, CalibratedIterations, &f);
     }},
    {"properties-content",
     [](Samples& s, TfrmMain& f) {
         return new TfrmFileProps(f.dialogs(), s.database, s.file, 2, CalibratedIterations, &f);
     }},
    {"change-auth",
     [](Samples& s, TfrmMain& f) {
         s.file.AuthType = atPasswordAndExtKey;
         s.database.AuthType = atPasswordAndExtKey;
         return new TfrmChangePass(f.dialogs(), s.database, s.file, CalibratedIterations, &f);
     }},
    {"entry-login",
     [](Samples& s, TfrmMain& f) {
         return new TfrmNewModPassword(f.dialogs(), s.context, *s.login, false, false, &f);
     }},
    {"entry-card",
     [](Samples& s, TfrmMain& f) { return new TfrmNewModPassword(f.dialogs(), s.context, *s.card, false, false, &f); }},
    {"entry-document",
     [](Samples& s, TfrmMain& f) {
         return new TfrmDocumentEntry(f.dialogs(), s.context, *s.document, true, false, &f);
     }},
    // The FTP server's login and the progress of a transfer.
    {"internet-login",
     [](Samples&, TfrmMain& f) {
         f.settings().InternetProtocol = 2;
         f.settings().InternetHost = QStringLiteral("ftp.example.org");
         f.settings().InternetUser = QStringLiteral("family");
         f.settings().InternetPath = QStringLiteral("databases");
         return new TfrmInternetLogin(f.dialogs(), f.settings(), *f.IdFTP1, &f);
     }},
    {"transfer-progress",
     [](Samples&, TfrmMain& f) {
         auto* progress = new TfrmProgress(&f);
         progress->lblText->setText(LwTr("Uploading") + QStringLiteral(" family.lwke"));
         progress->showBytes(23 << 20, 64 << 20);
         return progress;
     }},
};

} // namespace

QStringList TScreenshotDialog::Names()
{
    QStringList names;
    for (const auto& [name, make] : Factories)
        names << QString::fromLatin1(name);
    return names;
}

std::unique_ptr<TScreenshotDialog> TScreenshotDialog::Make(const QString& name, TfrmMain& form)
{
    for (const auto& [known, make] : Factories)
        if (name == QLatin1String(known))
            return std::make_unique<SampleDialog>(make, form);
    return nullptr;
}
