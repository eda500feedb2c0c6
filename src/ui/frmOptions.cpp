/*
 * Builds the Preferences dialog by hand: a navigation list on the left and a stack of four pages
 * on the right, each page a column of titled form groups. Execute drives one use: construct, pick
 * the page, load a TPreferences taken from the settings, run the dialog through the dialog seam
 * and, only on OK, hand values() to ApplyPreferences. load and values mirror each other over the
 * same widgets, so a field added to one has to be added to the other. The combo boxes are filled
 * in FormCreate during construction, so their items exist before load sets their indices.
 */
#include "ui/frmOptions.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "settings/GlobalRoutines.h"
#include "settings/Settings.h"
#include "ui/DialogSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression.
template <class T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Each page gets a vertical layout that newGroup later casts back to QVBoxLayout, so every page
// passed to newGroup must come from here. Pages are stacked in call order, and that order is the
// page index.
QWidget* newPage(QStackedWidget* pages, const char* name)
{
    auto* page = named(new QWidget(pages), name);
    new QVBoxLayout(page);
    pages->addWidget(page);
    return page;
}

// A titled group at the bottom of a page, its rows laid out as a form.
QFormLayout* newGroup(QWidget* page, const char* title)
{
    auto* group = new QGroupBox(LwTr(title), page);
    auto* rows = new QFormLayout(group);
    // The cast relies on the layout made by newPage; groups stack downward in the order they are
    // created.
    static_cast<QVBoxLayout*>(page->layout())->addWidget(group);
    return rows;
}

QSpinBox* newSpin(QWidget* parent, const char* name, int minimum, int maximum)
{
    auto* spin = named(new QSpinBox(parent), name);
    spin->setRange(minimum, maximum);
    // A fixed size policy keeps the spin box from stretching across its form row.
    spin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return spin;
}

// A check box followed by its spin box and unit, on one line.
QWidget* spinLine(QWidget* parent, QCheckBox* box, QSpinBox* spin, QLabel* unit)
{
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addWidget(spin);
    layout->addWidget(unit);
    // The trailing stretch keeps check box, spin box and unit packed at the left instead of spread
    // over the line.
    layout->addStretch(1);
    return line;
}

// A folder box that takes no typing, with the button that chooses the folder.
QWidget* folderLine(QWidget* parent, QLineEdit* box, QPushButton* button)
{
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    box->setReadOnly(true);
    layout->addWidget(box, 1);
    // The button is three times as wide as its caption, so a "..." caption 10 pixels wide gives a
    // 30 pixel button.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) * 3);
    layout->addWidget(button);
    return line;
}

} // namespace

TfrmOptions::TfrmOptions(IDialogSeam& dialogs, QWidget* parent) : QDialog(parent), FDialogs(dialogs)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(LwTr("Preferences"));
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    lbNavigation = named(new QListWidget(this), "lbNavigation");
    // The rows are added in the same order as the pages below, so a row number is a page index and
    // matches the Page enum; reordering one without the other shows the wrong page.
    for (const char* item : {LwTrNoop("General"), LwTrNoop("Security"), LwTrNoop("Storage"), LwTrNoop("Network")})
        lbNavigation->addItem(LwTr(item));
    lbNavigation->setSpacing(3);
    // The list is fixed to its widest item plus room for the frame and a margin: an item 80 pixels
    // wide with a 1 pixel frame gives 80 + 4 + 24 = 108 pixels.
    lbNavigation->setFixedWidth(lbNavigation->sizeHintForColumn(0) + 4 * lbNavigation->frameWidth() + 24);
    body->addWidget(lbNavigation);
    PageControl = named(new QStackedWidget(this), "PageControl");
    body->addWidget(PageControl, 1);

    tsGeneral = newPage(PageControl, "tsGeneral");
    QFormLayout* rows = newGroup(tsGeneral, LwTrNoop("User interface"));
    cbLanguage = named(new QComboBox(tsGeneral), "cbLanguage");
    rows->addRow(LwTr("Language:"), cbLanguage);
    cbTheme = named(new QComboBox(tsGeneral), "cbTheme");
    rows->addRow(LwTr("Theme:"), cbTheme);
    // No theme is applied anywhere; the choice is only carried through.
    rows->setRowVisible(cbTheme, false);
    rows = newGroup(tsGeneral, LwTrNoop("Program start"));
    chkUseLastFileAtStart =
        named(new QCheckBox(LwTr("Open last used password file on startup"), tsGeneral), "chkUseLastFileAtStart");
    rows->addRow(chkUseLastFileAtStart);
    chkStoreMRU = named(new QCheckBox(LwTr("Store list of recent files"), tsGeneral), "chkStoreMRU");
    rows->addRow(chkStoreMRU);

    tsSecurity = newPage(PageControl, "tsSecurity");
    rows = newGroup(tsSecurity, LwTrNoop("Clipboard"));
    chkAutoClearClipboard = named(new QCheckBox(LwTr("Delete sensitive data from the Clipboard after:"), tsSecurity),
                                  "chkAutoClearClipboard");
    seAutoClearInterval = newSpin(tsSecurity, "seAutoClearInterval", MinAutoClearInterval, MaxAutoClearInterval);
    lblSeconds = named(new QLabel(LwTr("seconds"), tsSecurity), "lblSeconds");
    rows->addRow(spinLine(tsSecurity, chkAutoClearClipboard, seAutoClearInterval, lblSeconds));
    rows = newGroup(tsSecurity, LwTrNoop("Automatic Lock"));
    chkLockInactiveProgram =
        named(new QCheckBox(LwTr("When the program is inactive for:"), tsSecurity), "chkLockInactiveProgram");
    seLockInactiveProgram =
        newSpin(tsSecurity, "seLockInactiveProgram", MinLockInactiveInterval, MaxLockInactiveInterval);
    lblMinutes = named(new QLabel(LwTr("minutes"), tsSecurity), "lblMinutes");
    rows->addRow(spinLine(tsSecurity, chkLockInactiveProgram, seLockInactiveProgram, lblMinutes));
    rows = newGroup(tsSecurity, LwTrNoop("Browser Add-ons"));
    rows->addRow(new QLabel(LwTr("Add-ons allowed to use Lockwell:"), tsSecurity));
    lbAddonOrigins = named(new QListWidget(tsSecurity), "lbAddonOrigins");
    // The add-on list is capped at five text lines high.
    lbAddonOrigins->setMaximumHeight(lbAddonOrigins->fontMetrics().height() * 5);
    rows->addRow(lbAddonOrigins);
    btnRemoveAddon = named(new QPushButton(LwTr("Remove"), tsSecurity), "btnRemoveAddon");
    rows->addRow(btnRemoveAddon);

    tsSave = newPage(PageControl, "tsSave");
    rows = newGroup(tsSave, LwTrNoop("Save and backup"));
    chkAutoSave = named(new QCheckBox(LwTr("Auto save password file on every change"), tsSave), "chkAutoSave");
    rows->addRow(chkAutoSave);
    chkBackupOnSave = named(new QCheckBox(LwTr("Create a backup copy on file saving"), tsSave), "chkBackupOnSave");
    rows->addRow(chkBackupOnSave);
    chkBackuponOpen = named(new QCheckBox(LwTr("Create a backup copy on file opening"), tsSave), "chkBackuponOpen");
    rows->addRow(chkBackuponOpen);
    seNumberOfBackups = newSpin(tsSave, "seNumberOfBackups", MinBackupNumber, MaxBackupNumber);
    rows->addRow(LwTr("Number of stored backup copies:"), seNumberOfBackups);
    rows = newGroup(tsSave, LwTrNoop("Working directories"));
    edtPasswordsDir = named(new QLineEdit(tsSave), "edtPasswordsDir");
    btnPasswords = named(new QPushButton(QStringLiteral("..."), tsSave), "btnPasswords");
    rows->addRow(LwTr("Passwords:"), folderLine(tsSave, edtPasswordsDir, btnPasswords));
    edtBackupsDir = named(new QLineEdit(tsSave), "edtBackupsDir");
    btnBackups = named(new QPushButton(QStringLiteral("..."), tsSave), "btnBackups");
    rows->addRow(LwTr("Backups:"), folderLine(tsSave, edtBackupsDir, btnBackups));

    tsNetwork = newPage(PageControl, "tsNetwork");
    rows = newGroup(tsNetwork, LwTrNoop("SSL/TLS Settings"));
    chkUseSSL = named(new QCheckBox(LwTr("Use SSL/TLS connection to Lockwell Server"), tsNetwork), "chkUseSSL");
    rows->addRow(chkUseSSL);
    // A stretch under each page's groups keeps them at the top when the page is taller than its
    // content.
    for (QWidget* page : {tsGeneral, tsSecurity, tsSave, tsNetwork})
        static_cast<QVBoxLayout*>(page->layout())->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnCancel = named(new QPushButton(LwTr("Cancel"), this), "btnCancel");
    btnOK = named(new QPushButton(LwTr("OK"), this), "btnOK");
    btnOK->setDefault(true);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOK);
    outer->addLayout(buttons);
    setMinimumWidth(640);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Changing the row swaps the page; showPage sets the row too, and this connection then sets
    // the same page again.
    connect(lbNavigation, &QListWidget::currentRowChanged, this, &TfrmOptions::lbNavigationItemClick);
    connect(chkAutoClearClipboard, &QCheckBox::toggled, this, &TfrmOptions::chkAutoClearClipboardChange);
    connect(chkLockInactiveProgram, &QCheckBox::toggled, this, &TfrmOptions::chkLockInactiveProgramChange);
    connect(btnPasswords, &QPushButton::clicked, this, &TfrmOptions::btnPasswordsClick);
    connect(btnBackups, &QPushButton::clicked, this, &TfrmOptions::btnBackupsClick);
    connect(btnRemoveAddon, &QPushButton::clicked, this, &TfrmOptions::btnRemoveAddonClick);
    // Remove is enabled only while a row is current, so btnRemoveAddonClick normally has an item
    // to delete.
    connect(lbAddonOrigins, &QListWidget::currentRowChanged, this,
            [this](int row) { btnRemoveAddon->setEnabled(row >= 0); });
    // FormCreate runs after the connections, so its showPage already goes through
    // lbNavigationItemClick.
    FormCreate();
}

void TfrmOptions::FormCreate()
{
    showPage(pgGeneral);
    // Items follow the order of ThemeRows and LanguageRows, so the preferences' row numbers are
    // indices into those tables; theme names are shown as they stand, language names translated.
    for (const TThemeRow& row : ThemeRows)
        cbTheme->addItem(QString::fromLatin1(row.name));
    for (const TLanguageRow& row : LanguageRows)
        cbLanguage->addItem(LwTr(row.name));
}

bool TfrmOptions::Execute(IDialogSeam& dialogs, TSettings& settings, int page, QWidget* parent)
{
    TfrmOptions dialog(dialogs, parent);
    dialog.showPage(page);
    dialog.load(PreferencesOf(settings));
    if (dialogs.execDialog(dialog) != QDialog::Accepted)
        return false;
    // Reached only on OK; a cancelled dialog leaves `settings` untouched. values() is read while
    // the dialog still lives on this stack frame.
    ApplyPreferences(dialog.values(), settings);
    return true;
}

void TfrmOptions::load(const TPreferences& p)
{
    setWindowTitle(LwTr("Preferences"));
    cbLanguage->setCurrentIndex(p.LanguageRow);
    cbTheme->setCurrentIndex(p.ThemeRow);
    chkAutoClearClipboard->setChecked(p.AutoClearClipboard);
    seAutoClearInterval->setValue(p.AutoClearInterval);
    chkLockInactiveProgram->setChecked(p.LockInactiveProgram);
    seLockInactiveProgram->setValue(p.LockInactiveInterval);
    // setChecked emits toggled only when the state changes, so loading a value equal to the box's
    // current state would leave the spin box and unit label in the wrong enabled state; calling
    // the handlers directly syncs them either way.
    chkAutoClearClipboardChange();
    chkLockInactiveProgramChange();
    chkUseLastFileAtStart->setChecked(p.UseLastFileAtStart);
    chkStoreMRU->setChecked(p.StoreMRU);
    chkAutoSave->setChecked(p.AutoSave);
    chkBackupOnSave->setChecked(p.BackuponSave);
    chkBackuponOpen->setChecked(p.BackuponOpen);
    seNumberOfBackups->setValue(p.BackupNumber);
    chkUseSSL->setChecked(p.UseSSL);
    lbAddonOrigins->clear();
    lbAddonOrigins->addItems(p.AddonOrigins);
    // Remove starts disabled after a reload; picking a row enables it through the
    // currentRowChanged connection.
    btnRemoveAddon->setEnabled(false);
    // A long path shows from its start, where it differs most from the others.
    edtPasswordsDir->setText(p.PasswordsDir);
    edtPasswordsDir->setCursorPosition(0);
    edtBackupsDir->setText(p.BackupsDir);
    edtBackupsDir->setCursorPosition(0);
}

TPreferences TfrmOptions::values() const
{
    TPreferences p;
    p.LanguageRow = cbLanguage->currentIndex();
    p.ThemeRow = cbTheme->currentIndex();
    p.AutoClearClipboard = chkAutoClearClipboard->isChecked();
    p.AutoClearInterval = seAutoClearInterval->value();
    p.LockInactiveProgram = chkLockInactiveProgram->isChecked();
    p.LockInactiveInterval = seLockInactiveProgram->value();
    p.UseLastFileAtStart = chkUseLastFileAtStart->isChecked();
    p.StoreMRU = chkStoreMRU->isChecked();
    p.AutoSave = chkAutoSave->isChecked();
    p.BackuponSave = chkBackupOnSave->isChecked();
    p.BackuponOpen = chkBackuponOpen->isChecked();
    p.BackupNumber = seNumberOfBackups->value();
    p.PasswordsDir = edtPasswordsDir->text();
    p.BackupsDir = edtBackupsDir->text();
    p.UseSSL = chkUseSSL->isChecked();
    // Origins are collected in the list's order, without those removed with btnRemoveAddonClick.
    for (int i = 0; i < lbAddonOrigins->count(); ++i)
        p.AddonOrigins << lbAddonOrigins->item(i)->text();
    return p;
}

void TfrmOptions::btnRemoveAddonClick()
{
    // Deleting the item takes it out of the list; the list then picks another current row or none,
    // and the connection updates Remove to match. With no current item this deletes a null pointer
    // and does nothing. The removal reaches the settings only when the dialog is accepted.
    delete lbAddonOrigins->currentItem();
}

void TfrmOptions::showPage(int page)
{
    // Any number outside the stack falls back to General: with four pages, both -1 and 4 show
    // General.
    if (page < 0 || page >= PageControl->count())
        page = pgGeneral;
    lbNavigation->setCurrentRow(page);
    // Setting the row fires currentRowChanged only if the row changes, so the index is set
    // directly for the case where the row was already current.
    PageControl->setCurrentIndex(page);
}

void TfrmOptions::lbNavigationItemClick(int row)
{
    // Row -1 arrives when the list loses its current item; the page shown then stays as it was.
    if (row >= 0)
        PageControl->setCurrentIndex(row);
}

void TfrmOptions::chkAutoClearClipboardChange()
{
    // Spin box and unit follow the check box; a disabled interval still keeps its value, and
    // values() returns it.
    seAutoClearInterval->setEnabled(chkAutoClearClipboard->isChecked());
    lblSeconds->setEnabled(chkAutoClearClipboard->isChecked());
}

void TfrmOptions::chkLockInactiveProgramChange()
{
    seLockInactiveProgram->setEnabled(chkLockInactiveProgram->isChecked());
    lblMinutes->setEnabled(chkLockInactiveProgram->isChecked());
}

void TfrmOptions::chooseFolder(QLineEdit& box)
{
    // The chooser starts from the folder already shown and writes the choice back into `folder`
    // only when it returns true; a cancelled choice leaves the box as it was.
    QString folder = box.text();
    if (ChooseFolder(FDialogs, LwTr("Select directory"), folder)) {
        box.setText(folder);
        // As in load, the start of a long path stays in view.
        box.setCursorPosition(0);
    }
}

void TfrmOptions::btnPasswordsClick()
{
    chooseFolder(*edtPasswordsDir);
}

void TfrmOptions::btnBackupsClick()
{
    chooseFolder(*edtBackupsDir);
}
