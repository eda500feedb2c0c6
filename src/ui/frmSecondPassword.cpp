/*
 * Builds the dialog that sets or replaces an entry's second password and checks its three fields
 * before it may close. CheckSecondPasswordChange holds the rules apart from the widgets: the
 * current password is checked against the stored key only when a key is given, then the new one
 * must be non-empty after trimming, then the confirmation must match. accept runs that check and
 * either closes or warns at the field of the first problem. IDialogSeam::changeSecondPassword runs
 * the dialog and hands back the trimmed new password only when it was accepted.
 */
#include "ui/frmSecondPassword.h"

#include "crypto/LWException.h"
#include "model/Info2Item.h"
#include "model/XmlText.h"
#include "ui/DialogSeam.h"
#include "ui/InputEdits.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The emptiness checks and the returned password use this same trimming, so they agree on what
// counts as empty.
QString trimmed(const QString& text)
{
    return xmlTrimmed(text).toString();
}

// Word wrap lets the long notes break across lines in the form instead of widening the dialog.
QLabel* newNote(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TSecondPasswordProblem CheckSecondPasswordChange(const TKey128* currentKey, const QString& current,
                                                 const QString& newPassword, const QString& confirm)
{
    // Without a current key the current field is never examined, and an entry without a second
    // password gets one from scratch.
    if (currentKey) {
        const QString typed = trimmed(current);
        if (typed.isEmpty())
            return {TSecondPasswordProblem::Current, LwTr("Please enter the current password.")};
        // The trimmed input is turned into a key and compared with the stored key, so no password
        // text is needed to compare against.
        if (!(*SecondPasswordKey(typed) == *currentKey))
            return {TSecondPasswordProblem::Current, LwTr("Invalid password.")};
    }
    if (trimmed(newPassword).isEmpty())
        return {TSecondPasswordProblem::New, LwTr("Please enter a non-empty new password.")};
    // The confirmation is compared with the raw new text, not the trimmed one, so both fields must
    // match exactly as typed.
    if (newPassword != confirm)
        return {TSecondPasswordProblem::Confirm, LwTr("The entered new passwords do not coincide.")};
    // A default problem has field None, which accept reads as success.
    return {};
}

TfrmSecondPassword::TfrmSecondPassword(IDialogSeam& dialogs, const TKey128* currentKey, QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FCurrentKey(currentKey)
{
    setObjectName(QStringLiteral("frmSecondPassword"));
    setCaption(LwTr("Change Second Password"));

    rows()->addRow(newNote(LwTr("The Second Password protects the password and the custom fields of this entry. "
                                "It is asked for before they are shown, copied or used."),
                           this));
    edtCurrentPassword = NewPasswordEdit(this, QStringLiteral("edtCurrentPassword"), QString());
    // The field stays disabled without a key, and the check ignores whatever it holds in that
    // case.
    edtCurrentPassword->setEnabled(currentKey != nullptr);
    rows()->addRow(LwTr("Current password:"), edtCurrentPassword);
    edtNewPassword = NewPasswordEdit(this, QStringLiteral("edtNewPassword"), QString());
    rows()->addRow(LwTr("New password:"), edtNewPassword);
    edtConfirmPassword = NewPasswordEdit(this, QStringLiteral("edtConfirmPassword"), QString());
    rows()->addRow(LwTr("Confirm password:"), edtConfirmPassword);
    rows()->addRow(newNote(LwTr("Keep this password in a safe place: without it the protected values of the entry "
                                "cannot be read again."),
                           this));

    (currentKey ? edtCurrentPassword : edtNewPassword)->setFocus();
}

QString TfrmSecondPassword::newPassword() const
{
    // This uses the same trimming the check applied, so the value returned is the one that passed
    // the non-empty test.
    return trimmed(edtNewPassword->text());
}

void TfrmSecondPassword::accept()
{
    const TSecondPasswordProblem problem = CheckSecondPasswordChange(
        FCurrentKey, edtCurrentPassword->text(), edtNewPassword->text(), edtConfirmPassword->text());
    if (problem.field == TSecondPasswordProblem::None) {
        TfrmDialogTemplate::accept();
        return;
    }
    // The array is indexed by TSecondPasswordProblem::Field, so its order must follow the enum:
    // None maps to null and is never reached because None returned above, and Current, New and
    // Confirm map to their edits.
    QLineEdit* inputs[] = {nullptr, edtCurrentPassword, edtNewPassword, edtConfirmPassword};
    refuseWithWarning(inputs[problem.field], problem.message);
}

bool IDialogSeam::changeSecondPassword(const TKey128* currentKey, QString& newPassword)
{
    TDialogDepthGuard guard(depth());
    TfrmSecondPassword form(*this, currentKey, dialogParent());
    // On cancel `newPassword` is left untouched, and false tells the caller that nothing is to
    // change.
    if (doExecDialog(form) != QDialog::Accepted)
        return false;
    newPassword = form.newPassword();
    return true;
}
