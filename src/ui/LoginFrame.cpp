/*
 * Builds the master-password login panel: an authentication-type box whose index picks which of
 * the password and key-file rows are shown, OK and Cancel, and a hint link that opens a popup.
 * LoadFileObject prepares the panel for one database by recognising its file, choosing the type
 * from its stored AuthType, clearing both inputs and setting the hint. Changes of type go through
 * cbAuthenticationTypeChange, which shows the rows and moves focus.
 */
#include "ui/LoginFrame.h"

#include "crypto/LWException.h"
#include "ui/DatabaseOpener.h"
#include "ui/DialogSeam.h"
#include "ui/InputEdits.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TLoginFrame::TLoginFrame(IDialogSeam& dialogs, IDatabaseOpener* opener, QWidget* owner)
    : QFrame(owner), FDialogs(dialogs), FOpener(opener)
{
    setObjectName(QStringLiteral("LoginFrame"));
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlLogin"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setMaximumWidth(460);
    panel->setMinimumWidth(360);
    auto* column = new QVBoxLayout(panel);

    auto* header = new QLabel(QStringLiteral("LOCKWELL"), panel);
    header->setObjectName(QStringLiteral("lblHeader"));
    QFont headerFont = header->font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.6);
    header->setFont(headerFont);
    header->setAlignment(Qt::AlignCenter);
    column->addWidget(header);

    cbAuthenticationType = new QComboBox(panel);
    cbAuthenticationType->setObjectName(QStringLiteral("cbAuthenticationType"));
    column->addWidget(cbAuthenticationType);

    layMasterPassword = new QWidget(panel);
    layMasterPassword->setObjectName(QStringLiteral("layMasterPassword"));
    auto* passwordRow = new QHBoxLayout(layMasterPassword);
    passwordRow->setContentsMargins(0, 0, 0, 0);
    // NewPasswordEdit fills actRevealPassword through the pointer, so it is set only after this
    // call.
    edtPassword =
        NewPasswordEdit(layMasterPassword, QStringLiteral("edtPassword"), LwTr("Master password"), &actRevealPassword);
    actRevealPassword->setObjectName(QStringLiteral("actRevealPassword"));
    passwordRow->addWidget(edtPassword);
    column->addWidget(layMasterPassword);

    layKeyFile = new QWidget(panel);
    layKeyFile->setObjectName(QStringLiteral("layKeyFile"));
    auto* keyRow = new QHBoxLayout(layKeyFile);
    keyRow->setContentsMargins(0, 0, 0, 0);
    cbExtKeyFile = NewKeyFileEdit(layKeyFile, LwTr("External key file"), &EllipsesEditButton1);
    connect(EllipsesEditButton1, &QAction::triggered, this, &TLoginFrame::EllipsesEditButton1Click);
    keyRow->addWidget(cbExtKeyFile);
    column->addWidget(layKeyFile);

    auto* buttons = new QHBoxLayout;
    btnCancel = new QPushButton(panel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOK = new QPushButton(panel);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    column->addLayout(buttons);

    lblHint = new QPushButton(LwTr("Forgot your password? Click here to get a hint."), panel);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setFlat(true);
    lblHint->setCursor(Qt::PointingHandCursor);
    column->addWidget(lblHint);

    // A Qt::Popup frame closes itself when the user clicks outside it.
    popHint = new QFrame(this, Qt::Popup);
    popHint->setObjectName(QStringLiteral("popHint"));
    popHint->setFrameShape(QFrame::StyledPanel);
    auto* popLayout = new QVBoxLayout(popHint);
    lblHintText = new QLabel(popHint);
    lblHintText->setObjectName(QStringLiteral("lblHintText"));
    lblHintText->setWordWrap(true);
    lblHintText->setTextFormat(Qt::PlainText);
    popLayout->addWidget(lblHintText);

    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(panel);
    centre->addStretch(1);
    outer->addLayout(centre);
    outer->addStretch(2);

    connect(cbAuthenticationType, &QComboBox::currentIndexChanged, this, [this](int) { cbAuthenticationTypeChange(); });
    connect(edtPassword, &QLineEdit::returnPressed, this, &TLoginFrame::okClicked);
    connect(btnOK, &QPushButton::clicked, this, &TLoginFrame::okClicked);
    connect(btnCancel, &QPushButton::clicked, this, &TLoginFrame::cancelClicked);
    connect(lblHint, &QPushButton::clicked, this, &TLoginFrame::lblHintClick);

    // The box is filled only here, after the signal connections, and UpdateUI blocks its own
    // signals.
    UpdateUI();
    setHintText(QString());
}

void TLoginFrame::UpdateUI()
{
    // Without the blocker, clearing and refilling would fire cbAuthenticationTypeChange part-way
    // through.
    const QSignalBlocker block(cbAuthenticationType);
    cbAuthenticationType->clear();
    // The order is the index meaning used throughout: 0 password, 1 both, 2 key file.
    // needsPassword, needsKeyFile, the switch and LoadFileObject's AuthType mapping all depend on
    // it.
    cbAuthenticationType->addItems(
        {LwTr("Master password"), LwTr("Master password and external key file"), LwTr("External key file")});
    cbAuthenticationType->setCurrentIndex(0);
}

int TLoginFrame::authenticationIndex() const
{
    return cbAuthenticationType->currentIndex();
}

bool TLoginFrame::needsPassword() const
{
    const int index = authenticationIndex();
    return index == 0 || index == 1;
}

bool TLoginFrame::needsKeyFile() const
{
    const int index = authenticationIndex();
    return index == 1 || index == 2;
}

void TLoginFrame::setHintText(const QString& hint)
{
    lblHintText->setText(hint);
    // With an empty hint the link is disabled, so the popup never opens blank.
    lblHint->setEnabled(!hint.isEmpty());
}

QString TLoginFrame::hintText() const
{
    return lblHintText->text();
}

void TLoginFrame::LoadFileObject(TCurFile& file)
{
    // Fills in the file's type, AuthType and Hint, which are read below.
    RecogniseDatabaseFile(FOpener, file);
    // A portable document is keyed by the master password alone; the native kinds offer their stored type.
    const bool portable = file.FileType == ftLWKX;
    {
        const QSignalBlocker block(cbAuthenticationType);
        const int stored = static_cast<int>(file.AuthType);
        // A stored type outside 0 to count-1 falls back to 0. A portable file always gets 0, and
        // the box is disabled below.
        cbAuthenticationType->setCurrentIndex(
            !portable && stored >= 0 && stored < cbAuthenticationType->count() ? stored : 0);
    }
    cbAuthenticationType->setEnabled(!portable);
    // Called directly, because the blocker above stopped the signal that would otherwise show the
    // rows.
    cbAuthenticationTypeChange();
    edtPassword->clear();
    cbExtKeyFile->clear();
    setHintText(file.Hint);
}

void TLoginFrame::cbAuthenticationTypeChange()
{
    switch (authenticationIndex()) {
    case 0:
        layMasterPassword->setVisible(true);
        layKeyFile->setVisible(false);
        edtPassword->setFocus();
        break;
    case 1:
        layMasterPassword->setVisible(true);
        layKeyFile->setVisible(true);
        edtPassword->setFocus();
        break;
    case 2:
        layMasterPassword->setVisible(false);
        layKeyFile->setVisible(true);
        cbExtKeyFile->setFocus();
        break;
    default:
        break;
    }
}

void TLoginFrame::EllipsesEditButton1Click()
{
    // A relative path in the box is resolved against the process's current folder.
    const QFileInfo current(QDir::current().absoluteFilePath(cbExtKeyFile->text().trimmed()));
    QString folder;
    QString selected;
    // Only an existing file seeds the dialog's folder and selection; otherwise both stay empty.
    if (!cbExtKeyFile->text().trimmed().isEmpty() && current.isFile()) {
        folder = current.absolutePath();
        selected = current.absoluteFilePath();
    }
    const QString chosen = FDialogs.openFileName(LwTr("External key file"), folder,
                                                 {LwTr("Key files (*.kyf)"), LwTr("All files (*)")}, selected);
    // A cancelled dialog returns an empty name and leaves the box as it was.
    if (!chosen.isEmpty())
        cbExtKeyFile->setText(QFileInfo(chosen).absoluteFilePath());
}

void TLoginFrame::lblHintClick()
{
    // The popup takes the link's width and opens just below it, in screen coordinates.
    popHint->setFixedWidth(lblHint->width());
    popHint->move(lblHint->mapToGlobal(QPoint(0, lblHint->height())));
    popHint->show();
}
