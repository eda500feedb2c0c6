/*
 * The base of the import and export wizards: it builds the step frame, the format combo box, the
 * source path edit and the folder picker, and turns the dialog template's OK and Cancel buttons
 * into page-dependent right and left buttons. Pages are made with addPage, addRow and
 * addSourceRows, and showPage switches to one and sets its heading, explanation, button texts and
 * key handling. The right button's enabled state comes from rightEnabled and is refreshed on every
 * showPage and every change of the source path; runStep shows an ELWException's message instead of
 * letting it escape.
 */
#include "ui/WizardTemplate.h"

#include "crypto/LWException.h"
#include "formats/CurFile.h"
#include "ui/ControlRow.h"
#include "ui/DialogSeam.h"
#include "ui/InputEdits.h"
#include "ui/WizardFolderPicker.h"
#include "ui/WizardFormats.h"
#include "ui/WizardPages.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr int WizardWidthInCharacters = 90;

} // namespace

TWizardTemplate::TWizardTemplate(IDialogSeam& dialogs, const TWizardContext& context, const QStringList& formats,
                                 TInfo2Item* folder, QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FContext(context), FFormats(formats)
{
    // The frame goes into the template's form first, so the heading and explanation stand above
    // the pages.
    const TWizardPages pages = AddWizardPages(this, rows());
    lblStep = pages.Step;
    lblExplanation = pages.Explanation;
    TabControl1 = pages.Pages;

    cbFormat = new QComboBox(this);
    cbFormat->setObjectName(QStringLiteral("cbFormat"));
    cbFormat->addItems(formats);
    cbFormat->setCurrentIndex(0);
    // The key-file edit has the look every path field of the dialogs shares: monospaced, with a chooser button.
    edtSource = NewKeyFileEdit(this, QString(), &btnSource);
    edtSource->setObjectName(QStringLiteral("edtSource"));
    btnSource->setObjectName(QStringLiteral("btnSource"));
    // The top-level caption is the local database file's name without its directory.
    FolderPicker = new TWizardFolderPicker(this, context.Database, QFileInfo(context.File.LocalFileName).fileName(),
                                           context.Images, folder);

    // Both buttons stand at the right end, the page's main one rightmost; paths and explanations want room.
    auto* bar = static_cast<QHBoxLayout*>(FBottonLayout->layout());
    // Cancel is taken out and put back just before OK, so that OK ends up rightmost.
    bar->removeWidget(FButtonCancel);
    bar->insertWidget(bar->indexOf(FButtonOK), FButtonCancel);
    // At least 90 average character widths of the dialog's font.
    setMinimumWidth(fontMetrics().averageCharWidth() * WizardWidthInCharacters);

    // The bottom buttons change their meaning with the page.
    disconnect(FButtonOK, nullptr, this, nullptr);
    disconnect(FButtonCancel, nullptr, this, nullptr);
    FButtonOK->setDefault(false);
    FButtonOK->setAutoDefault(false);
    connect(FButtonOK, &QPushButton::clicked, this, [this] { rightClicked(); });
    connect(FButtonCancel, &QPushButton::clicked, this, [this] { leftClicked(); });
    connect(edtSource, &QLineEdit::textChanged, this, &TWizardTemplate::updateButtons);
}

int TWizardTemplate::page() const
{
    return TabControl1->currentIndex();
}

TInfo2Item* TWizardTemplate::chosenFolder() const
{
    return FolderPicker->folder();
}

QFormLayout* TWizardTemplate::addPage(const char* name)
{
    return AddWizardPage(TabControl1, name);
}

QWidget* TWizardTemplate::addRow(QFormLayout* form, const char* name, const char* label,
                                 std::initializer_list<QWidget*> controls)
{
    QWidget* row = NewControlRow(form->parentWidget(), name, controls);
    form->addRow(LwTr(label), row);
    return row;
}

void TWizardTemplate::addSourceRows(QFormLayout* form, const TSourceLabels& labels)
{
    addRow(form, "layFormat", labels.format, {cbFormat});
    edtSource->setPlaceholderText(LwTr(labels.filePrompt));
    addRow(form, "laySource", labels.file, {edtSource});
    addRow(form, "layGroup", labels.folder, {FolderPicker->cbGroup});
}

QLabel* TWizardTemplate::addResultRow(QFormLayout* form, const char* label)
{
    auto* result = new QLabel(this);
    result->setObjectName(QStringLiteral("lblResults"));
    result->setWordWrap(true);
    result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addRow(form, "layResults", label, {result});
    return result;
}

void TWizardTemplate::showPage(int page, const PageLook& look)
{
    TabControl1->setCurrentIndex(page);
    lblStep->setText(LwTr(look.heading));
    // A null explanation empties the label and hides it.
    lblExplanation->setText(look.explanation ? LwTr(look.explanation) : QString());
    lblExplanation->setVisible(look.explanation != nullptr);
    FButtonOK->setText(LwTr(look.right));
    FButtonCancel->setText(LwTr(look.left));
    // Whether Return and Escape act on this page.
    FKeys = look.keys;
    updateButtons();
}

QString TWizardTemplate::sourcePath() const
{
    return edtSource->text().trimmed();
}

void TWizardTemplate::selectFormatOf(const QString& path)
{
    // The combo box changes only when the path's extension matches a format; otherwise the current
    // choice stays.
    const int format = FormatOfPath(FFormats, path);
    if (format >= 0)
        cbFormat->setCurrentIndex(format);
}

void TWizardTemplate::runStep(const std::function<void()>& step)
{
    // An ELWException's message is shown through the dialog seam; any other exception is
    // swallowed, and the wizard stays on its page.
    try {
        step();
    } catch (const ELWException& e) {
        FDialogs.showError(e.message());
    } catch (...) {
        // Dropped without a message, as at the top level.
    }
}

void TWizardTemplate::updateButtons()
{
    FButtonOK->setEnabled(rightEnabled());
}

void TWizardTemplate::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Any modifier other than the keypad one sends the key to the template, so Enter on the
    // numeric keypad still counts as plain Enter.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        TfrmDialogTemplate::keyPressEvent(event);
        return;
    }
    // Return does nothing while the right button is disabled; Return and Escape are consumed here
    // even when FKeys is false and never reach the template.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (FKeys && FButtonOK->isEnabled())
            rightClicked();
        return;
    }
    if (key == Qt::Key_Escape) {
        if (FKeys)
            leftClicked();
        return;
    }
    TfrmDialogTemplate::keyPressEvent(event);
}
