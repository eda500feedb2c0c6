#pragma once

#include "generator/GeneratorOptions.h"
#include "generator/PasswordGenerator.h"
#include "generator/PasswordPolicy.h"

#include <QString>
#include <array>

// The password generator dialog without its widgets: the state of its controls and what each control's event does
// to them. The dialog mirrors this state into its widgets and forwards its events here.
//
// Every change of an option draws a new password, as the dialog does. The password text is wiped when it is
// replaced and when the model goes away (a copy handed out by Password() is the caller's to look after).
class TRandPassModel
{
public:
    // Applies `remembered` to the controls (policy off, every class box enabled) and generates the first password.
    // `random`, when given, must outlive the model; otherwise the secure source is used.
    explicit TRandPassModel(const TGeneratorOptions& remembered, TRandomSource* random = nullptr);
    ~TRandPassModel();
    TRandPassModel(const TRandPassModel&) = delete;
    TRandPassModel& operator=(const TRandPassModel&) = delete;

    // Controls.
    int MaxLength() const { return FOptions.MaxLength; }
    bool IsClassChecked(TCharClass charClass) const { return FOptions.Includes(charClass); }
    bool IsClassEnabled(TCharClass charClass) const;
    bool ExcludeBad() const { return FOptions.ExcludeBad; }
    bool ConformPolicy() const { return FConformPolicy; }
    const QString& Password() const { return FPassword; }
    // The confirm button is usable only while there is a password.
    bool CanConfirm() const { return !FPassword.isEmpty(); }
    // The options as the controls show them.
    const TGeneratorOptions& Options() const { return FOptions; }

    // Events.
    void Generate();                                          // the Generate button
    void SetMaxLength(int length);                            // the length box (held within its limits)
    void SetClassChecked(TCharClass charClass, bool checked); // a class box; ignored while the box is disabled
    void SetExcludeBad(bool checked);                         // the look-alike box
    // The policy box. `policy` is the open database's policy, or null when no database is open in the current
    // tab: then only a new password is drawn.
    void SetConformPolicy(bool checked, const TPasswordPolicy* policy);
    // The user typed into or cleared the password field.
    void SetPassword(const QString& password);

    // Confirmation: the password goes to `password`, the options to `remembered`.
    void Confirm(QString& password, TGeneratorOptions& remembered) const;

private:
    void replacePassword(QString password);

    TPasswordGenerator FGenerator;
    TGeneratorOptions FOptions;
    std::array<bool, CharClassCount> FEnabled{true, true, true, true};
    bool FConformPolicy = false;
    QString FPassword;
};

// The options the dialog remembers for the rest of the run (never saved); they start from the defaults at every
// start of the program.
TGeneratorOptions& RememberedGeneratorOptions();
