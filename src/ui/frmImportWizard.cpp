/*
 * Runs the three-step import wizard: first the source file and format, then credentials when the
 * format needs them, then the count of imported entries. The base template shows the pages. This
 * class routes the right and left buttons by page, and rightEnabled decides when going on is
 * allowed. The owned TPasswordImport reads the source before the result page.
 * IDialogSeam::showImportWizard commits what it read into the chosen folder only after the dialog
 * is accepted with at least one item. The typed master password is wiped when the wizard is
 * destroyed.
 */
#include "ui/frmImportWizard.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "crypto/Wiping.h"
#include "formats/CurFile.h"
#include "policy/dmStorage.h"
#include "settings/FileLocation.h"
#include "ui/ControlRow.h"
#include "ui/DialogSeam.h"
#include "ui/InputEdits.h"
#include "ui/KeyFileChoosers.h"
#include "ui/PasswordImport.h"
#include "ui/WizardFormats.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Page numbers in the order the constructor adds the pages; ImportPages is indexed by them.
enum { SourcePage, AuthenticationPage, ResultPage };

// LwTrNoop marks these texts for translation without translating them at this point.
const TWizardTemplate::PageLook ImportPages[] = {
    {LwTrNoop("Step 1 of 3"), LwTrNoop("Select a source file to import and its format."), LwTrNoop("Continue"),
     LwTrNoop("Cancel"), true},
    {LwTrNoop("Step 2 of 3"), LwTrNoop("The selected source requires authentification."), LwTrNoop("Continue"),
     LwTrNoop("Go Back"), true},
    {LwTrNoop("Step 3 of 3"), LwTrNoop("Click Save to insert the imported passwords into the current file."),
     LwTrNoop("Save"), LwTrNoop("Cancel"), false},
};

bool isFile(const QString& path)
{
    // An empty path is refused before QFileInfo is asked; a folder or a missing path fails too.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

TfrmImportWizard::TfrmImportWizard(IDialogSeam& dialogs, const TWizardContext& context, TInfo2Item* folder,
                                   QWidget* parent)
    : TWizardTemplate(dialogs, context, ImportFormatCaptions(), folder, parent),
      FImport(std::make_unique<TPasswordImport>())
{
    setObjectName(QStringLiteral("frmImportWizard"));
    setCaption(LwTr("Import Wizard"));
    addSourceRows(addPage("tsStep1"), {LwTrNoop("Source format:"), LwTrNoop("Source file:"),
                                       LwTrNoop("Enter full name of the file to import"), LwTrNoop("Target folder:")});

    QFormLayout* credentials = addPage("tsStep2");
    cbAuthenticationType = new QComboBox(this);
    cbAuthenticationType->setObjectName(QStringLiteral("cbAuthenticationType"));
    // The item order must match TAuthenticationType, because the current index is cast to it in
    // several places.
    cbAuthenticationType->addItems({LwTr("Master password"), LwTr("Master password and key file"), LwTr("Key file ")});
    addRow(credentials, "layAuthenticationType", LwTrNoop("Authentication:"), {cbAuthenticationType});
    edtPassword = NewPasswordEdit(this, QStringLiteral("edtPassword"), LwTr("Enter password"));
    layMasterPassword = addRow(credentials, "layMasterPassword", LwTrNoop("Master password:"), {edtPassword});
    cbExtKeyFile = NewKeyFileEdit(this, LwTr("Enter external key file name"), &btnKeyFile);
    layKeyFile = addRow(credentials, "layKeyFile", LwTrNoop("Key file:"), {cbExtKeyFile});

    lblResults = addResultRow(addPage("tsStep3"), LwTrNoop("Import results:"));

    connect(btnSource, &QAction::triggered, this, &TfrmImportWizard::btnSourceClick);
    connect(btnKeyFile, &QAction::triggered, this, &TfrmImportWizard::btnKeyFileClick);
    connect(cbAuthenticationType, &QComboBox::currentIndexChanged, this, &TfrmImportWizard::cbAuthenticationTypeChange);
    connect(edtPassword, &QLineEdit::textChanged, this, &TfrmImportWizard::updateButtons);
    connect(cbExtKeyFile, &QLineEdit::textChanged, this, &TfrmImportWizard::updateButtons);
    showPage(SourcePage, ImportPages[SourcePage]);
    edtSource->setFocus();
}

TfrmImportWizard::~TfrmImportWizard()
{
    // This runs while the child widgets still exist, since Qt deletes children only after the
    // derived destructor's body.
    QString text = edtPassword->text();
    edtPassword->clear();
    WipeString(text);
}

bool TfrmImportWizard::needsCredentials() const
{
    // Only the clear-text format skips the credentials page.
    return cbFormat->currentIndex() != ifClear;
}

QString TfrmImportWizard::keyFilePath() const
{
    const QString typed = cbExtKeyFile->text().trimmed();
    // An empty field gives an empty path, which isFile rejects, so a key file that is needed but
    // not typed blocks going on.
    return typed.isEmpty() ? QString() : ExpandAddress(typed);
}

void TfrmImportWizard::btnSourceClick()
{
    const QString current = sourcePath();
    const bool exists = isFile(current);
    // When the typed source names an existing file, the open dialog starts in its folder with that
    // file preselected; otherwise both are left empty.
    const QString chosen =
        FDialogs.openFileName(LwTr("Import file"), exists ? QFileInfo(current).absolutePath() : QString(), formats(),
                              exists ? current : QString());
    if (chosen.isEmpty())
        return;
    edtSource->setText(chosen);
    // The format box follows the kind of the chosen file.
    selectFormatOf(chosen);
}

void TfrmImportWizard::btnKeyFileClick()
{
    // The key-file picker starts from the folder of the database that is open.
    const QString chosen = PickKeyFile(FDialogs, keyFilePath(), QFileInfo(FContext.File.LocalFileName).absolutePath());
    if (!chosen.isEmpty())
        cbExtKeyFile->setText(chosen);
}

void TfrmImportWizard::cbAuthenticationTypeChange()
{
    const auto type = TAuthenticationType(cbAuthenticationType->currentIndex());
    ShowControlRow(layMasterPassword, UsesPassword(type));
    ShowControlRow(layKeyFile, UsesKeyFile(type));
    if (UsesPassword(type))
        edtPassword->setFocus();
    else
        cbExtKeyFile->setFocus();
    updateButtons();
}

void TfrmImportWizard::btnSourceContinueClick()
{
    // A format without credentials skips the second page and reads the source at once.
    if (!needsCredentials()) {
        btnImportClick();
        return;
    }
    runStep([this] {
        // The source is inspected, and its proposed authentication choice replaces the one shown,
        // which is passed in as the current choice.
        const TSourceAuthentication source = RecogniseImportSource(sourcePath(), cbAuthenticationType->currentIndex());
        // A portable document is keyed by the password, and by the key file of the database it was exported from
        // when that database used one: every choice stays open for it.
        cbAuthenticationType->setCurrentIndex(source.choice);
        cbAuthenticationType->setEnabled(true);
        showPage(AuthenticationPage, ImportPages[AuthenticationPage]);
        // Called directly so the rows and focus follow the choice even when setCurrentIndex kept
        // the same index and so emitted no signal.
        cbAuthenticationTypeChange();
    });
}

void TfrmImportWizard::btnImportClick()
{
    runStep([this] {
        TImportCredentials credentials;
        credentials.AuthType = TAuthenticationType(cbAuthenticationType->currentIndex());
        credentials.Password = edtPassword->text();
        credentials.KeyFilePath = keyFilePath();
        // The copied password is wiped when the lambda is left, whether Read returns or throws.
        TWipeOnExit wipe(credentials.Password);
        // Read returns the number of entries imported, which the result page shows.
        const int count = FImport->Read(TImportFormat(cbFormat->currentIndex()), sourcePath(), credentials, FDialogs);
        lblResults->setText(
            LwTr("%d entries have been imported.").replace(QStringLiteral("%d"), QString::number(count)));
        showPage(ResultPage, ImportPages[ResultPage]);
    });
}

void TfrmImportWizard::rightClicked()
{
    switch (page()) {
    case SourcePage:
        btnSourceContinueClick();
        break;
    case AuthenticationPage:
        btnImportClick();
        break;
    default:
        // On the result page the right button is Save. The dialog is accepted, and
        // showImportWizard does the commit.
        done(QDialog::Accepted);
    }
}

void TfrmImportWizard::leftClicked()
{
    // Back from the credentials page returns to the source page; on the first and last pages the
    // left button cancels.
    if (page() == AuthenticationPage)
        showPage(SourcePage, ImportPages[SourcePage]);
    else
        reject();
}

bool TfrmImportWizard::rightEnabled() const
{
    switch (page()) {
    case SourcePage:
        return isFile(sourcePath());
    case AuthenticationPage: {
        const auto type = TAuthenticationType(cbAuthenticationType->currentIndex());
        // Each part the chosen type needs must be present: a non-empty password, and a key file
        // that exists.
        return (!UsesPassword(type) || !edtPassword->text().isEmpty()) && (!UsesKeyFile(type) || isFile(keyFilePath()));
    }
    default:
        return true;
    }
}

bool IDialogSeam::showImportWizard(const TWizardContext& context, TInfo2Item*& folder, const TServerImport& server)
{
    TDialogDepthGuard guard(depth());
    TfrmImportWizard form(*this, context, folder, dialogParent());
    // An accepted import with no items reports false and commits nothing.
    if (doExecDialog(form) != QDialog::Accepted || form.import().Items().IsEmpty())
        return false;
    // The folder is handed back through the reference before committing, so the caller sees the
    // chosen target even if Commit fails.
    folder = form.chosenFolder();
    TdmStorage storage(this);
    return form.import().Commit(context.Database, context.File, folder, storage, server);
}
