/*
 * Keeps the generator dialog's options in FOptions and the enabled state of the class boxes in
 * FEnabled. Every event updates them and calls Generate, which swaps in a new password through
 * replacePassword so that the old text is wiped first. Confirm copies both out.
 * RememberedGeneratorOptions is a function-local static shared by every dialog of the run.
 */
#include "generator/RandPassModel.h"

#include "crypto/Wiping.h"

#include <utility>

TRandPassModel::TRandPassModel(const TGeneratorOptions& remembered, TRandomSource* random)
    : FGenerator(random), FOptions(remembered)
{
    // A remembered length outside 8..255 is clamped before the first draw, just as the length box
    // would clamp it.
    FOptions.MaxLength = ClampGeneratorLength(FOptions.MaxLength);
    Generate();
}

TRandPassModel::~TRandPassModel()
{
    WipeString(FPassword);
}

bool TRandPassModel::IsClassEnabled(TCharClass charClass) const
{
    return charClass != ccNone && FEnabled[charClass];
}

void TRandPassModel::Generate()
{
    replacePassword(FGenerator.Generate(FOptions));
}

void TRandPassModel::SetMaxLength(int length)
{
    FOptions.MaxLength = ClampGeneratorLength(length);
    Generate();
}

void TRandPassModel::SetClassChecked(TCharClass charClass, bool checked)
{
    // A box is disabled only when the policy requires its class, so an attempt to uncheck it is
    // refused. ccNone is never enabled.
    if (!IsClassEnabled(charClass))
        return;
    FOptions.SetIncludes(charClass, checked);
    Generate();
}

void TRandPassModel::SetExcludeBad(bool checked)
{
    FOptions.ExcludeBad = checked;
    Generate();
}

void TRandPassModel::SetConformPolicy(bool checked, const TPasswordPolicy* policy)
{
    FConformPolicy = checked;
    // With a null policy the options and FEnabled stay unchanged; only FConformPolicy follows the
    // box.
    if (policy) {
        if (checked) {
            FOptions = OptionsConformingTo(FOptions, *policy);
            // A required class may not be switched off; the others stay as they were.
            for (int c = 0; c < CharClassCount; ++c)
                if (FOptions.Includes(static_cast<TCharClass>(c)))
                    FEnabled[c] = false;
        } else {
            // Releasing asks the length box for 4; its minimum turns that into 8.
            FOptions.MaxLength = ClampGeneratorLength(4);
            FEnabled.fill(true);
        }
    }
    Generate();
}

void TRandPassModel::SetPassword(const QString& password)
{
    replacePassword(password);
}

void TRandPassModel::Confirm(QString& password, TGeneratorOptions& remembered) const
{
    password = FPassword;
    remembered = FOptions;
}

void TRandPassModel::replacePassword(QString password)
{
    WipeString(FPassword);
    FPassword = std::move(password);
}

TGeneratorOptions& RememberedGeneratorOptions()
{
    static TGeneratorOptions remembered;
    return remembered;
}
