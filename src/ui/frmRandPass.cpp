/*
 * Runs the password generator dialog as a thin view over FModel, which holds the length, character
 * classes, options and current password. Each handler pushes one widget change into the model and
 * then calls showModel, which repaints every widget from the model with its signals blocked so the
 * repaint does not re-enter the handlers. The OK button follows the model's CanConfirm, and
 * showPasswordGenerator hands the result back to the caller.
 */
#include "ui/frmRandPass.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "model/PassFile.h"
#include "ui/DialogSeam.h"
#include "ui/StrengthBar.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

QCheckBox* newOption(QWidget* parent, const char* name, const char* text)
{
    // "&" would mark a shortcut letter; the texts show it as it stands.
    auto* box = new QCheckBox(LwTr(text).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

TfrmRandPass::TfrmRandPass(IDialogSeam& dialogs, const TGeneratorOptions& remembered, const TPassFile* database,
                           TRandomSource* random, QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FModel(remembered, random)
{
    // Without a database there is no policy, and chkSPChange then passes a null policy to the
    // model.
    if (database)
        FPolicy = PasswordPolicyOf(*database);
    setObjectName(QStringLiteral("frmRandPass"));
    setCaption(LwTr("Password Generator"));

    auto* passwordRow = new QWidget(this);
    auto* passwordLayout = new QHBoxLayout(passwordRow);
    passwordLayout->setContentsMargins(0, 0, 0, 0);
    edtPassword = new QLineEdit(passwordRow);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edtPassword->setClearButtonEnabled(true);
    edtPassword->setPlaceholderText(LwTr("Click Generate to create a new password"));
    // Wide enough for about 24 of the widest letters.
    edtPassword->setMinimumWidth(edtPassword->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 24);
    btnGenerate = new QPushButton(LwTr("Generate"), passwordRow);
    btnGenerate->setObjectName(QStringLiteral("btnGenerate"));
    // With auto-default off, the button does not become the default when it has focus, so Enter
    // does not generate a new password.
    btnGenerate->setAutoDefault(false);
    passwordLayout->addWidget(edtPassword, 1);
    passwordLayout->addWidget(btnGenerate);
    rows()->addRow(passwordRow);
    StrengthBar = new TStrengthBar(this);
    rows()->addRow(StrengthBar);

    seMaxLength = new QSpinBox(this);
    seMaxLength->setObjectName(QStringLiteral("seMaxLength"));
    seMaxLength->setRange(GeneratorMinLength, GeneratorMaxLength);
    rows()->addRow(LwTr("Password length:"), seMaxLength);
    seLower = newOption(this, "seLower", LwTrNoop("Include lowercase letters (a..z)"));
    seUpper = newOption(this, "seUpper", LwTrNoop("Include uppercase letters (A..Z)"));
    seNumber = newOption(this, "seNumber", LwTrNoop("Include numbers (0..9)"));
    seSpecial = newOption(this, "seSpecial", LwTrNoop("Include special symbols (!, \", §, $, %, &, @, #, etc)"));
    chkExcludeBad =
        newOption(this, "chkExcludeBad", LwTrNoop("Exclude similar-looking characters (1, !, l, O, 0, etc)"));
    chkSP = newOption(this, "chkSP", LwTrNoop("Conform the Password Policy"));
    for (QCheckBox* box : {seLower, seUpper, seNumber, seSpecial, chkExcludeBad, chkSP})
        rows()->addRow(box);

    // The widgets take the remembered options before any handler is connected.
    showModel();
    connect(btnGenerate, &QPushButton::clicked, this, &TfrmRandPass::btnGenerateClick);
    connect(seMaxLength, &QSpinBox::valueChanged, this, &TfrmRandPass::seMaxLengthChange);
    for (QCheckBox* box : {seLower, seUpper, seNumber, seSpecial, chkExcludeBad})
        connect(box, &QCheckBox::toggled, this, &TfrmRandPass::seOptionChange);
    connect(chkSP, &QCheckBox::toggled, this, &TfrmRandPass::chkSPChange);
    // Typing and the clear button both count as edits.
    connect(edtPassword, &QLineEdit::textEdited, this, &TfrmRandPass::edtPasswordChange);
    edtPassword->setFocus();
}

// The order must follow TCharClass, since callers cast the array index to it; the exclude and
// policy boxes are not character classes and stay out.
std::array<QCheckBox*, CharClassCount> TfrmRandPass::classBoxes() const
{
    return {seLower, seUpper, seNumber, seSpecial};
}

void TfrmRandPass::showModel()
{
    // Each blocker silences only the widget it guards, and only until the end of its scope.
    const QSignalBlocker blockLength(seMaxLength);
    seMaxLength->setValue(FModel.MaxLength());
    const auto boxes = classBoxes();
    for (int c = 0; c < CharClassCount; ++c) {
        const QSignalBlocker block(boxes[c]);
        boxes[c]->setChecked(FModel.IsClassChecked(static_cast<TCharClass>(c)));
        boxes[c]->setEnabled(FModel.IsClassEnabled(static_cast<TCharClass>(c)));
    }
    {
        const QSignalBlocker block(chkExcludeBad);
        chkExcludeBad->setChecked(FModel.ExcludeBad());
    }
    {
        const QSignalBlocker block(chkSP);
        chkSP->setChecked(FModel.ConformPolicy());
    }
    // setText moves the cursor to the end, so it is skipped when the text already matches, which
    // keeps the cursor where the user is typing whenever the model kept the typed text.
    if (edtPassword->text() != FModel.Password()) {
        const QSignalBlocker block(edtPassword);
        edtPassword->setText(FModel.Password());
    }
    StrengthBar->SetPassword(FModel.Password());
    FButtonOK->setEnabled(FModel.CanConfirm());
}

void TfrmRandPass::btnGenerateClick()
{
    FModel.Generate();
    showModel();
}

void TfrmRandPass::seOptionChange()
{
    const auto boxes = classBoxes();
    // A toggle does not say which box changed, so each box is compared with the model and only the
    // differences are sent.
    for (int c = 0; c < CharClassCount; ++c)
        if (boxes[c]->isChecked() != FModel.IsClassChecked(static_cast<TCharClass>(c)))
            FModel.SetClassChecked(static_cast<TCharClass>(c), boxes[c]->isChecked());
    if (chkExcludeBad->isChecked() != FModel.ExcludeBad())
        FModel.SetExcludeBad(chkExcludeBad->isChecked());
    showModel();
}

void TfrmRandPass::seMaxLengthChange()
{
    FModel.SetMaxLength(seMaxLength->value());
    showModel();
}

void TfrmRandPass::chkSPChange()
{
    // &*FPolicy is the address of the optional's value; without a policy the model gets nullptr.
    FModel.SetConformPolicy(chkSP->isChecked(), FPolicy ? &*FPolicy : nullptr);
    showModel();
}

void TfrmRandPass::edtPasswordChange(const QString& text)
{
    FModel.SetPassword(text);
    showModel();
}

bool IDialogSeam::showPasswordGenerator(QString& password, const TPassFile* database)
{
    TDialogDepthGuard guard(depth());
    TfrmRandPass form(*this, RememberedGeneratorOptions(), database, nullptr, dialogParent());
    // Cancel leaves `password` unchanged and returns false.
    if (doExecDialog(form) != QDialog::Accepted)
        return false;
    // Both `password` and the remembered options are handed to the model's Confirm.
    form.model().Confirm(password, RememberedGeneratorOptions());
    return true;
}
