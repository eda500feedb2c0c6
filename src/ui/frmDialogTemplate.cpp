/*
 * Builds the shared dialog frame from top to bottom: a header row with an icon and an enlarged
 * bold caption, the form rows that subclasses fill through rows(), and a bottom bar whose Cancel
 * rejects and whose default Save button accepts. Subclasses register Enter-to-next-input pairs
 * with moveOnEnter, which eventFilter serves. They refuse bad input with refuseEmpty or
 * refuseWithWarning, and both leave the offending input focused.
 */
#include "ui/frmDialogTemplate.h"

#include "crypto/LWException.h"
#include "ui/DialogSeam.h"
#include "ui/EntryListLogic.h"
#include "ui/ViewImages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// This is multiplied by the font's average character width, so with a 7-pixel average the dialog
// is at least 420 pixels wide.
constexpr int MinimumWidthInCharacters = 60;

} // namespace

TfrmDialogTemplate::TfrmDialogTemplate(IDialogSeam& dialogs, QWidget* parent) : QDialog(parent), FDialogs(dialogs)
{
    auto* layout = new QVBoxLayout(this);

    FHeaderToolbar = new QWidget(this);
    FHeaderToolbar->setObjectName(QStringLiteral("FHeaderToolbar"));
    auto* header = new QHBoxLayout(FHeaderToolbar);
    header->setContentsMargins(0, 0, 0, 0);
    FHeaderIcon = new QLabel(FHeaderToolbar);
    FHeaderIcon->setObjectName(QStringLiteral("FHeaderIcon"));
    // The key of the default entry stands for the program.
    FHeaderIcon->setPixmap(TViewImages().Icon(ImageDefaultEntry).pixmap(32, 32));
    FHeaderLabel = new QLabel(FHeaderToolbar);
    FHeaderLabel->setObjectName(QStringLiteral("FHeaderLabel"));
    QFont headerFont = FHeaderLabel->font();
    // A 10-point caption font becomes 13 points.
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.3);
    headerFont.setBold(true);
    FHeaderLabel->setFont(headerFont);
    header->addWidget(FHeaderIcon);
    header->addWidget(FHeaderLabel, 1);
    layout->addWidget(FHeaderToolbar);

    FRows = new QFormLayout;
    FRows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    layout->addLayout(FRows, 1);

    FBottonLayout = new QWidget(this);
    FBottonLayout->setObjectName(QStringLiteral("FBottonLayout"));
    auto* bottom = new QHBoxLayout(FBottonLayout);
    bottom->setContentsMargins(0, 0, 0, 0);
    FButtonCancel = new QPushButton(LwTr("Cancel"), FBottonLayout);
    FButtonCancel->setObjectName(QStringLiteral("FButtonCancel"));
    // Cancel never becomes the default button when it takes focus, so Enter still reaches Save.
    FButtonCancel->setAutoDefault(false);
    FButtonOK = new QPushButton(LwTr("Save"), FBottonLayout);
    FButtonOK->setObjectName(QStringLiteral("FButtonOK"));
    FButtonOK->setDefault(true);
    bottom->addWidget(FButtonCancel);
    bottom->addStretch(1);
    bottom->addWidget(FButtonOK);
    layout->addWidget(FBottonLayout);

    // Wide enough that explanations wrap into a few lines and inputs show their prompts.
    setMinimumWidth(fontMetrics().averageCharWidth() * MinimumWidthInCharacters);

    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FButtonOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmDialogTemplate::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    FHeaderLabel->setText(caption);
}

void TfrmDialogTemplate::moveOnEnter(QWidget* from, QWidget* to)
{
    // Each source widget has one target, and registering the same `from` again replaces its
    // target.
    FEnterTargets.insert(from, to);
    from->installEventFilter(this);
}

void TfrmDialogTemplate::refuseEmpty(QLineEdit* edit, const QString& prompt)
{
    // Emptying the text is what makes the red placeholder prompt visible.
    edit->clear();
    edit->setPlaceholderText(prompt);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::PlaceholderText, Qt::red);
    edit->setPalette(palette);
    edit->setFocus();
}

void TfrmDialogTemplate::refuseWithWarning(QWidget* input, const QString& message)
{
    FDialogs.showError(message);
    focusAndSelect(input);
}

void TfrmDialogTemplate::focusAndSelect(QWidget* input)
{
    input->setFocus();
    // An editable combo box keeps its text in its line edit. A non-editable one has none, so the
    // cast below gets null and nothing is selected.
    if (auto* combo = qobject_cast<QComboBox*>(input))
        input = combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(input))
        edit->selectAll();
}

bool TfrmDialogTemplate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const auto target = FEnterTargets.constFind(watched);
        // Only Return or Enter in a registered widget is swallowed, which keeps the default Save
        // button from firing; every other key and event goes on to QDialog.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && target != FEnterTargets.constEnd()) {
            focusAndSelect(*target);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
