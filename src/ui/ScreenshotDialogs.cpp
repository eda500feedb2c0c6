#include "ui/ScreenshotDialogs.h"

#include "crypto/Keys.h"
#include "formats/CurFile.h"
#include "generator/RandPassModel.h"
#include "model/Info2Item.h"
#include "model/LwkField.h"
#include "model/PassFile.h"
#include "model/TANItem.h"
#include "model/TANItems.h"
#include "ui/frmAskPassword.h"
#include "ui/frmAskSecondPassword.h"
#include "ui/frmConfirmReason.h"
#include "ui/frmEditCustomField.h"
#include "ui/frmGroup.h"
#include "ui/frmImageListEditor.h"
#include "ui/frmRandPass.h"
#include "ui/frmSecondPassword.h"
#include "ui/frmTANEditor.h"

#include <functional>

namespace {

// The sample database and entry every picture draws from.
struct Samples
{
    Samples()
    {
        for (const char* category : {"Banking", "Email", "Shopping", "Work"})
            database.Categories.Add(QString::fromLatin1(category));
        folder = database.Passwords.Add();
        folder->IsGroup = true;
        folder->ID = QStringLiteral("Banking");
        folder->Category = QStringLiteral("Banking");
        folder->SetComment(QStringLiteral("Accounts, cards and the savings plan."));
        for (const char* name : {"Online banking", "Savings account", "Visa card"})
            folder->SubItems().Add()->ID = QString::fromLatin1(name);
        folder->SetCDate(EncodeDateTime(2026, 11, 3, 18, 42));
        entry = database.Passwords.Add();
        entry->ID = QStringLiteral("Online banking");
        field = entry->Fields().Add();
        field->name = QStringLiteral("Customer number");
        field->SetValue(QStringLiteral("4711-0815"));
        for (const char* value : {"884213", "190377"})
            entry->TANs().Add()->SetValue(QString::fromLatin1(value));
        tan = entry->TANs().Add();
    }

    TPassFile database;
    TInfo2Item* folder = nullptr;
    TInfo2Item* entry = nullptr;
    TLwkField* field = nullptr;
    TTANItem* tan = nullptr;
    TKey128 secondKey;
    TCurFile file;
};

class SampleDialog : public TScreenshotDialog
{
public:
    using Factory = std::function<QDialog*(Samples&, IDialogSeam&, QWidget*)>;
    SampleDialog(const Factory& make, IDialogSeam& dialogs, QWidget* parent) : FDialog(make(FSamples, dialogs, parent))
    {
    }
    QDialog& dialog() override { return *FDialog; }

private:
    Samples FSamples;
    std::unique_ptr<QDialog> FDialog;
};

const std::pair<const char*, SampleDialog::Factory> Factories[] = {
    {"folder",
     [](Samples& s, IDialogSeam& d, QWidget* p) { return new TfrmGroup(d, *s.folder, false, s.database, p); }},
    {"field", [](Samples& s, IDialogSeam& d, QWidget* p) { return new TfrmEditCustomField(d, *s.field, false, p); }},
    {"tan", [](Samples& s, IDialogSeam& d, QWidget* p) { return new TfrmTANEditor(d, *s.tan, true, p); }},
    {"second-password",
     [](Samples& s, IDialogSeam& d, QWidget* p) { return new TfrmSecondPassword(d, &s.secondKey, p); }},
    {"ask-second-password",
     [](Samples& s, IDialogSeam& d, QWidget* p) { return new TfrmAskSecondPassword(d, *s.entry, p); }},
    {"ask-password", [](Samples& s, IDialogSeam& d, QWidget* p) { return new TfrmAskPassword(d, s.file, nullptr, p); }},
    {"reason", [](Samples&, IDialogSeam& d, QWidget* p) { return new TfrmConfirmReason(d, true, p); }},
    {"icons",
     [](Samples& s, IDialogSeam& d, QWidget* p) {
         return new TfrmImageListEditor(d, s.database, {12, false}, p);
     }},
    {"generator", [](Samples&, IDialogSeam& d,
                     QWidget* p) { return new TfrmRandPass(d, TGeneratorOptions(), nullptr, nullptr, p); }},
};

} // namespace

QStringList TScreenshotDialog::Names()
{
    QStringList names;
    for (const auto& [name, make] : Factories)
        names << QString::fromLatin1(name);
    return names;
}

std::unique_ptr<TScreenshotDialog> TScreenshotDialog::Make(const QString& name, IDialogSeam& dialogs, QWidget* parent)
{
    for (const auto& [known, make] : Factories)
        if (name == QLatin1String(known))
            return std::make_unique<SampleDialog>(make, dialogs, parent);
    return nullptr;
}
