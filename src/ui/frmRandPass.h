#pragma once

#include "generator/PasswordPolicy.h"
#include "generator/RandPassModel.h"
#include "ui/frmDialogTemplate.h"

#include <array>
#include <optional>

class QCheckBox;
class QSpinBox;
class TPassFile;
class TStrengthBar;

// The password generator dialog. Its controls mirror a TRandPassModel and forward their events to it; the bar below
// the password shows the strength of what stands in the password field, generated or typed.
class TfrmRandPass : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    // `database` is the database open in the current tab (its policy serves "Conform the Password Policy"), or
    // null. `random`, when given, replaces the secure source (tests).
    TfrmRandPass(IDialogSeam& dialogs, const TGeneratorOptions& remembered, const TPassFile* database,
                 TRandomSource* random = nullptr, QWidget* parent = nullptr);

    const TRandPassModel& model() const { return FModel; }

    void btnGenerateClick();
    void seOptionChange();
    void seMaxLengthChange();
    void chkSPChange();

    QLineEdit* edtPassword;
    QPushButton* btnGenerate;
    QSpinBox* seMaxLength;
    QCheckBox* seLower;
    QCheckBox* seUpper;
    QCheckBox* seNumber;
    QCheckBox* seSpecial;
    QCheckBox* chkExcludeBad;
    QCheckBox* chkSP;
    TStrengthBar* StrengthBar;

private:
    // The class boxes in the order of TCharClass.
    std::array<QCheckBox*, CharClassCount> classBoxes() const;
    // Shows the model's state in the controls.
    void showModel();
    void edtPasswordChange(const QString& text);

    TRandPassModel FModel;
    std::optional<TPasswordPolicy> FPolicy;
};
