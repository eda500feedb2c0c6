/*
 * Builds the program's dialogs by name, filled with sample data, so that pictures of them can be
 * taken. A table pairs each name with a factory. Make finds the name and wraps the factory in a
 * SampleDialog, which owns a fresh Samples and the dialog the factory creates; Names lists the
 * table in order. Some factories change the main window's settings, write sample files into a
 * temporary folder, or press a dialog's button to bring it to a later state before it is returned.
 */
#include "ui/ScreenshotDialogs.h"

#include "addon/AddonEntries.h"
#include "crypto/Keys.h"
#include "crypto/LWException.h"
#include "formats/CurFile.h"
#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "formats/ImportSource.h"
#include "formats/PortableWriter.h"
#include "formats/SyncPlan.h"
#include "generator/RandPassModel.h"
#include "model/Info2Item.h"
#include "model/LwkField.h"
#include "model/PassFile.h"
#include "model/TANItem.h"
#include "model/TANItems.h"
#include "settings/Settings.h"
#include "ui/MainView.h"
#include "ui/frmAbout.h"
#include "ui/frmAddPassword.h"
#include "ui/frmAskPassword.h"
#include "ui/frmAskSecondPassword.h"
#include "ui/frmChangePass.h"
#include "ui/frmCloudBrowser.h"
#include "ui/frmConfirmReason.h"
#include "ui/frmDocumentEntry.h"
#include "ui/frmEditCustomField.h"
#include "ui/frmExportWizard.h"
#include "ui/frmFileProps.h"
#include "ui/frmGroup.h"
#include "ui/frmImageListEditor.h"
#include "ui/frmImportWizard.h"
#include "ui/frmInternetLogin.h"
#include "ui/frmMain.h"
#include "ui/frmNewFile.h"
#include "ui/frmNewModPassword.h"
#include "ui/frmOptions.h"
#include "ui/frmProgress.h"
#include "ui/frmRandPass.h"
#include "ui/frmSecondPassword.h"
#include "ui/frmSelectPassword.h"
#include "ui/frmSelectSync.h"
#include "ui/frmServerLogin.h"
#include "ui/frmSyncFiles.h"
#include "ui/frmSyncReport.h"
#include "ui/frmTANEditor.h"
#include "ui/frmTwoFactorActivate.h"
#include "ui/frmTwoFactorCode.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

// The sample database and entry every picture draws from.
struct Samples
{
    // Categories are added first so that the entries below can name them.
    Samples()
    {
        for (const char* category : {"Banking", "Email", "Shopping", "Work"})
            database.Categories.Add(QString::fromLatin1(category));
        // The folder is a group with three sub-items that get only their names.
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
        // The entry gets one custom field and three TANs. The last TAN has no value and is kept as
        // `tan` for the TAN editor.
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
        // After the class is set, the card's fields are written by position; index 3 is left as it
        // is.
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
        // The document entry's first three fields are written by position.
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
    // The context refers to `database` and `file`, which are declared earlier and so are
    // constructed before it.
    TEntryEditContext context{database, file};
};

class SampleDialog : public TScreenshotDialog
{
public:
    using Factory = std::function<QDialog*(Samples&, TfrmMain&)>;
    // FSamples is declared before FDialog, so it exists when `make` runs in the initializer list.
    // Members are destroyed in reverse order, so the dialog is deleted before the samples it
    // refers to.
    SampleDialog(const Factory& make, TfrmMain& form) : FDialog(make(FSamples, form)) {}
    QDialog& dialog() override { return *FDialog; }

private:
    Samples FSamples;
    std::unique_ptr<QDialog> FDialog;
};

// `type` is used directly as the index of the authentication combo box.
QDialog* newFile(TfrmMain& form, int type)
{
    auto* dialog = new TfrmNewFile(form.dialogs(), form.settings(), form.settings().DocumentsFolder, &form);
    dialog->cbAuthenticationType->setCurrentIndex(type);
    return dialog;
}

QDialog* options(TfrmMain& form, int page)
{
    auto* dialog = new TfrmOptions(form.dialogs(), &form);
    // The page is chosen first, then the preferences are loaded from the main window's settings.
    dialog->showPage(page);
    dialog->load(PreferencesOf(form.settings()));
    return dialog;
}

// The import and export wizards on their pages. Their sample files go to a folder of their own, removed when the
// program ends.
QString wizardFile(const char* name)
{
    // The folder is created on first use; as a static object it is removed when the program ends.
    static QTemporaryDir folder;
    return folder.filePath(QString::fromLatin1(name));
}

TWizardContext wizardContext(Samples& s)
{
    s.file.LocalFileName = QStringLiteral("family.lwkd");
    // The context's folder is the temporary folder, taken from the path of a file inside it.
    return {s.database, s.file, nullptr, QFileInfo(wizardFile("family.xml")).absolutePath()};
}

QDialog* exportWizard(Samples& s, TfrmMain& f, bool done)
{
    auto* dialog = new TfrmExportWizard(f.dialogs(), wizardContext(s), s.folder, QString(), &f);
    // Any earlier output is removed before OK is pressed, so the export starts with no file at
    // that path.
    if (done) {
        QFile::remove(wizardFile("Banking.xml"));
        dialog->edtSource->setText(wizardFile("Banking.xml"));
        dialog->FButtonOK->click();
    }
    return dialog;
}

// Page 0: a clear document chosen; 1: the authentication of a native file that needs a key file; 2: the count.
QDialog* importWizard(Samples& s, TfrmMain& f, int page)
{
    auto* dialog = new TfrmImportWizard(f.dialogs(), wizardContext(s), s.folder, &f);
    // Writes a small database that needs a password and a key file. Header values are taken before
    // the key is made with a sample password, and the file is saved. Pressing OK then moves the
    // wizard on with that file as source.
    if (page == 1) {
        TPassFile shared;
        shared.AuthType = atPasswordAndExtKey;
        TCurFile file;
        file.LocalFileName = wizardFile("shared.lwkd");
        file.FileType = ftLWKD;
        TakeHeaderValues(shared, file);
        file.Key = MakeKey(QStringLiteral("sample"), nullptr, file);
        SaveDatabase(shared, file);
        dialog->edtSource->setText(file.LocalFileName);
        dialog->FButtonOK->click();
        return dialog;
    }
    const QString path = wizardFile("export.xml");
    // For pages 0 and 2 the sample database is written as a clear portable file with an empty
    // password. Only page 2 presses OK.
    WritePortableFileWithPassword(s.database, s.database.Passwords, path, QString(), true);
    dialog->cbFormat->setCurrentIndex(ifClear);
    dialog->edtSource->setText(path);
    if (page == 2)
        dialog->FButtonOK->click();
    return dialog;
}

// The second database and the plan a synchronisation picture shows, owned by its dialog.
class SyncSample : public QObject
{
public:
    explicit SyncSample(Samples& s)
    {
        // These three items get a shared time before the copy, so both databases start out
        // agreeing on it.
        for (TInfo2Item* item : {s.login, s.card, s.folder->SubItems()[1]})
            item->SetCDate(EncodeDateTime(2026, 10, 27, 8, 30));
        other.Passwords.Assign(s.database.Passwords);
        // The copies are found by the originals' fingerprints. The results are used without a null
        // check, so each lookup must succeed.
        TInfo2Item* login = other.Passwords.FindByFinger(s.login->FingerPrint(), true);
        login->SetPass(QStringLiteral("n3w-h0rse-battery"));
        login->SetCDate(EncodeDateTime(2026, 11, 20, 9, 15));
        // The second database differs from the first in four ways: a changed login, a removed
        // card, a folder item moved to the trash, and a new folder with one entry.
        other.Passwords.Remove(other.Passwords.FindByFinger(s.card->FingerPrint(), true));
        TInfo2Item* savings = other.Passwords.FindByFinger(s.folder->SubItems()[1]->FingerPrint(), true);
        savings->MoveTo(other.TrashCan);
        TInfo2Item* work = other.Passwords.Add();
        work->IsGroup = true;
        work->ID = QStringLiteral("Work");
        TInfo2Item* cloud = work->SubItems().Add();
        cloud->ID = QStringLiteral("Cloud storage");
        cloud->SetCDate(EncodeDateTime(2026, 11, 18, 14, 5));
        TSyncSide left;
        left.Database = &s.database;
        left.FileName = QStringLiteral("/home/jane/Documents/family.lwke");
        TSyncSide right;
        right.Database = &other;
        right.FileName = QStringLiteral("/media/jane/USB/family-copy.lwkd");
        // The plan is built here, before any dialog uses it.
        plan = std::make_unique<TSyncPlan>(left, right);
        plan->Build();
    }

    TPassFile other;
    std::unique_ptr<TSyncPlan> plan;
};

QDialog* syncFiles(Samples& s, TfrmMain& f)
{
    auto* sample = new SyncSample(s);
    // The dialog gets a reference to the plan, so the sample must live as long as the dialog.
    auto* dialog = new TfrmSyncFiles(f.dialogs(), *sample->plan, {}, &f);
    // Parenting the sample to the dialog deletes it together with the dialog.
    sample->setParent(dialog);
    return dialog;
}

QDialog* syncReport(TfrmMain& f)
{
    TSyncReport report;
    report.Left.FileName = QStringLiteral("/home/jane/Documents/family.lwke");
    // Item paths are separated by backslashes; folder paths also end with one.
    report.Left.Added << QStringLiteral("\\Work\\Cloud storage");
    report.Left.Updated << QStringLiteral("\\Mail account");
    report.Left.FoldersAdded << QStringLiteral("\\Work\\");
    report.Right.FileName = QStringLiteral("/media/jane/USB/family-copy.lwkd");
    report.Right.Added << QStringLiteral("\\Visa card");
    report.Right.Deleted << QStringLiteral("\\Banking\\Savings account");
    return new TfrmSyncReport(f.dialogs(), report, &f);
}

QDialog* selectSync(TfrmMain& f)
{
    const TSyncCandidate base{QStringLiteral("/home/jane/Documents/family.lwke"),
                              QStringLiteral("Modified: 20 Nov 2026 09:15:00; Size: 48.25 KB"), -1};
    const QList<TSyncCandidate> candidates{
        {QStringLiteral("/media/jane/USB/family-copy.lwkd"),
         QStringLiteral("Modified: 18 Nov 2026 14:05:00; Size: 47.90 KB"), 2},
        {QStringLiteral("[Locked] /home/jane/Documents/archive.lwkd"), QString(), 3}};
    auto* dialog = new TfrmSelectSync(f.dialogs(), base, candidates, &f);
    // Row 3 of the file list is selected.
    dialog->lbFiles->setCurrentRow(3);
    return dialog;
}

// A hidden view with a small database of shop logins, as the add-on prompts stand on one; it goes with the window.
TMainView& addonView(TfrmMain& form)
{
    // The view is a hidden child of the main window, so it is deleted with the window. Its
    // database holds three entries that share a password and address but have different logins.
    auto* view = new TMainView(form, &form);
    view->hide();
    view->CurFile.LocalFileName = QStringLiteral("Family.lwke");
    view->WorkingFile = std::make_unique<TPassFile>();
    for (const char* login : {"jane.doe", "jane.family", "j.doe@work.example"}) {
        TInfo2Item* entry = view->WorkingFile->Passwords.Add();
        entry->ID = QStringLiteral("Shop (%1)").arg(QLatin1String(login));
        entry->SetLogin(QString::fromLatin1(login));
        entry->SetPass(QStringLiteral("c0rrect-h0rse"));
        entry->SetURL(QStringLiteral("https://shop.example/login"));
    }
    return *view;
}

// A prompt for a picture: it stays open and stays alive until the picture's owner lets it go.
template <class T> T* pictured(T* prompt)
{
    // Turning off delete-on-close keeps the prompt alive after closing. Dropping every connection
    // of Timer2 stops whatever its timeouts would do.
    prompt->setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::disconnect(prompt->Timer2, nullptr, nullptr, nullptr);
    return prompt;
}

QDialog* addPassword(TfrmMain& form, bool update)
{
    TMainView& view = addonView(form);
    // The candidate is built from an address, a page title and a description of the page's form.
    const auto candidate = BuildCandidate(
        QStringLiteral("https://www.shop.example/account/login?next=%2Fcart"), QStringLiteral("Shop - Sign in"),
        QStringLiteral("<page><form><fields><input name=\"email\" type=\"email\">jane.doe</input>"
                       "<input name=\"password\" type=\"password\">n3w-passw0rd</input></fields></form></page>"));
    auto* prompt = pictured(new TfrmAddPassword(form, view));
    // An update picture changes the first of the view's entries.
    if (update)
        prompt->UpdateEntry(*view.WorkingFile->Passwords[0], *candidate, form.geometry());
    else
        prompt->AddNewEntry(*candidate, form.geometry());
    return prompt;
}

// The activation dialog with a sample image in the place of the server's QR code: a checkered square.
QDialog* serverActivation(TfrmMain& form)
{
    // A 29 by 29 one-bit image. A pixel is set when (x*7 + y*3 + x*y) mod 5 is below 2; for x=1,
    // y=1 that is 11 mod 5 = 1, so it is set.
    QImage code(29, 29, QImage::Format_Mono);
    for (int y = 0; y < code.height(); ++y)
        for (int x = 0; x < code.width(); ++x)
            code.setPixel(x, y, (x * 7 + y * 3 + x * y) % 5 < 2 ? 1 : 0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Scaling to 174 makes each pixel a 6 by 6 block; the PNG goes into `png` through the buffer.
    code.scaled(174, 174).save(&buffer, "PNG");
    return new TfrmTwoFactorActivate(form.dialogs(), png, QStringLiteral("JBSWY3DPEHPK3PXP"), &form);
}

QDialog* selectPassword(TfrmMain& form)
{
    TMainView& view = addonView(form);
    auto* prompt = pictured(new TfrmSelectPassword(form, view, QStringLiteral("{}")));
    for (const TInfo2Item* entry : view.WorkingFile->Passwords)
        prompt->AddEntry(*entry, *view.WorkingFile);
    // The prompt is placed over the main window and then hidden, so it is not left on screen.
    prompt->ShowOver(form.geometry());
    prompt->hide();
    return prompt;
}

// The table's order is the order Names returns. Make takes the first entry whose name matches.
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
         // A file name of one space is entered and OK is pressed, so the picture shows the
         // dialog's response to that name.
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
         // The file name set here stays in the samples, but each SampleDialog has its own Samples,
         // so it reaches only this dialog.
         s.file.LocalFileName = QStringLiteral("family.lwke");
         return new TfrmFileProps(f.dialogs(), s.database, s.file, 0, CalibratedIterations, &f);
     }},
    {"properties-content",
     [](Samples& s, TfrmMain& f) {
         // The same properties dialog is opened at index 2 instead of 0.
         return new TfrmFileProps(f.dialogs(), s.database, s.file, 2, CalibratedIterations, &f);
     }},
    {"change-auth",
     [](Samples& s, TfrmMain& f) {
         // Both the file and the database are switched to password-and-key-file authentication
         // before the dialog reads them.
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
    // The import and export wizards.
    {"export", [](Samples& s, TfrmMain& f) { return exportWizard(s, f, false); }},
    {"export-done", [](Samples& s, TfrmMain& f) { return exportWizard(s, f, true); }},
    {"import", [](Samples& s, TfrmMain& f) { return importWizard(s, f, 0); }},
    {"import-auth", [](Samples& s, TfrmMain& f) { return importWizard(s, f, 1); }},
    {"import-done", [](Samples& s, TfrmMain& f) { return importWizard(s, f, 2); }},
    // Synchronisation of two databases.
    {"sync-select", [](Samples&, TfrmMain& f) { return selectSync(f); }},
    {"sync-files", [](Samples& s, TfrmMain& f) { return syncFiles(s, f); }},
    {"sync-report", [](Samples&, TfrmMain& f) { return syncReport(f); }},
    {"addon-add", [](Samples&, TfrmMain& f) { return addPassword(f, false); }},
    {"addon-update", [](Samples&, TfrmMain& f) { return addPassword(f, true); }},
    {"addon-select", [](Samples&, TfrmMain& f) { return selectPassword(f); }},
    // The FTP server's login and the progress of a transfer.
    {"internet-login",
     [](Samples&, TfrmMain& f) {
         // These values go into the main window's own settings, so they remain after the dialog is
         // gone.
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
         // 23 << 20 is 24,117,248 bytes out of 64 << 20, which is 67,108,864.
         progress->showBytes(23 << 20, 64 << 20);
         return progress;
     }},
    // The wait for a cloud store's sign-in in the web browser.
    {"cloud-signin", [](Samples&, TfrmMain& f) { return new TfrmCloudBrowser(QStringLiteral("Dropbox"), &f); }},
    // The Lockwell Server's sign-in.
    {"server-login",
     [](Samples&, TfrmMain& f) {
         // As with the FTP login, these values change the main window's settings.
         f.settings().ServerHost = QStringLiteral("vault.example.org");
         f.settings().ServerUser = QStringLiteral("family");
         return new TfrmServerLogin(f.dialogs(), f.settings(), *f.csNetwork2, &f);
     }},
    {"server-code",
     [](Samples&, TfrmMain& f) {
         return new TfrmTwoFactorCode(
             f.dialogs(),
             LwTr("Unable to login to server! Error: %s").replace(QStringLiteral("%s"), QStringLiteral("Code required")),
             true, &f);
     }},
    {"server-activate", [](Samples&, TfrmMain& f) { return serverActivation(f); }},
};

} // namespace

// Returns every table name in table order.
QStringList TScreenshotDialog::Names()
{
    QStringList names;
    for (const auto& [name, make] : Factories)
        names << QString::fromLatin1(name);
    return names;
}

// Names are compared exactly, including case. An unknown name gives null, and a known one runs its
// factory inside SampleDialog's constructor.
std::unique_ptr<TScreenshotDialog> TScreenshotDialog::Make(const QString& name, TfrmMain& form)
{
    for (const auto& [known, make] : Factories)
        if (name == QLatin1String(known))
            return std::make_unique<SampleDialog>(make, form);
    return nullptr;
}
