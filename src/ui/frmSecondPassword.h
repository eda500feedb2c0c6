#pragma once

#include "crypto/Keys.h"
#include "ui/frmDialogTemplate.h"

// The first input a second password cannot be changed with, and the message the user is shown for it.
struct TSecondPasswordProblem
{
    enum Field { None, Current, New, Confirm } field = None;
    QString message;
};

// Checks the inputs in the order the dialog shows them. With `currentKey` the current password must be given and
// must make that key.
TSecondPasswordProblem CheckSecondPasswordChange(const TKey128* currentKey, const QString& current,
                                                 const QString& newPassword, const QString& confirm);

// Changes an entry's second password: the current one (only when the entry has one), the new one twice.
class TfrmSecondPassword : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmSecondPassword(IDialogSeam& dialogs, const TKey128* currentKey, QWidget* parent = nullptr);

    // The new password, trimmed.
    QString newPassword() const;
    void accept() override;

    QLineEdit* edtCurrentPassword;
    QLineEdit* edtNewPassword;
    QLineEdit* edtConfirmPassword;

private:
    const TKey128* FCurrentKey;
};
