#include "settings/DisplayNames.h"

#include "SettingsTestSupport.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct NameCase
{
    int number;
    const char* text;
    bool translated;
};

QString shown(const NameCase& c, bool marking)
{
    return marking && c.translated ? QStringLiteral("[%1]").arg(c.text) : QString::fromUtf8(c.text);
}

// Each table runs once as it stands and once under a translation that marks what it translates.
void checkTable(const std::vector<NameCase>& cases, QString (*routine)(int))
{
    for (bool marking : {false, true}) {
        std::optional<settingstest::ScopedMarkingTranslation> translation;
        if (marking)
            translation.emplace();
        for (const NameCase& c : cases)
            EXPECT_EQ(routine(c.number), shown(c, marking)) << c.number << (marking ? " (marked)" : "");
    }
}

} // namespace

TEST(DisplayNames, InfoClassNames)
{
    checkTable({{icPassword, "Password", true},
                {icCreditCard, "Credit Card", true},
                {icLicense, "Software License", true},
                {icIdentity, "Identity", true},
                {icInformation, "Information", true},
                {icECCard, "EC Card", true},
                {icEncryptedFile, "Encrypted Files", true},
                {icDocument, "Document", true},
                {icRDP, "Remote Desktop Connection", true},
                {icPuTTy, "PuTTy", true},
                {icTeamViewer, "TeamViewer", true},
                {11, "Other", true},
                {-1, "Other", true},
                {1000000, "Other", true}},
               &InfoClassName);
}

TEST(DisplayNames, CardTypeNamesAreBrandsExceptOther)
{
    checkTable({{0, "MasterCard", false},
                {1, "Discover", false},
                {2, "Visa", false},
                {3, "American Express", false},
                {4, "JCB", false},
                {5, "Dinners Club", false},
                {6, "Other", true},
                {-1, "Other", true}},
               &CardTypeName);
}

TEST(DisplayNames, ImportanceNames)
{
    checkTable({{0, "Low", true}, {1, "Medium", true}, {2, "High", true}, {7, "Medium", true}, {-1, "Medium", true}},
               &ImportanceName);
}

TEST(DisplayNames, FieldCaptions)
{
    struct Case
    {
        const char* name;
        const char* caption;
        bool translated;
    };
    const Case cases[] = {
        {"IDS_ECBLZ", "Bank code number", true},
        {"ids_ecblz", "ids_ecblz", false},
        {"IDS_PuTTyPort", "IDS_PuTTyPort", false},
        {"IDS_TeamViewerMode", "IDS_TeamViewerMode", false},
        {"IDS_DocumentFile", "IDS_DocumentFile", false},
        {"IDS_CardExpires", "Expires on", true},
        {"IDS_LicenseExpires", "Expires on", true},
        {"IDS_LicenseEmail", "Email address", true},
        {"IDS_IdentityEmail", "Email address", true},
        {"IDS_CardNumber", "Card number", true},
        {"IDS_ECCardNumber", "Card number", true},
        {"IDS_CardPhone", "Service phone", true},
        {"IDS_ECPhone", "Service phone", true},
        {"IDS_CardPIN", "PIN", true},
        {"IDS_ECPIN", "PIN", true},
        {"IDS_IdentityState", "State (Province)", true},
        {"IDS_InformationText", "Information", true},
        {"IDS_LicensePassword", "Password", true},
        {"My own field", "My own field", false},
        {"", "", false},
        {"IDS_ECBLZ ", "IDS_ECBLZ ", false},
    };
    for (bool marking : {false, true}) {
        std::optional<settingstest::ScopedMarkingTranslation> translation;
        if (marking)
            translation.emplace();
        for (const Case& c : cases) {
            const QString expected =
                marking && c.translated ? QStringLiteral("[%1]").arg(c.caption) : QString::fromUtf8(c.caption);
            EXPECT_EQ(FieldCaption(c.name), expected) << c.name;
        }
    }
}

// Every standard key with a caption shows it; the model's table and this routine cannot drift apart silently.
TEST(DisplayNames, EveryStandardKeyHasItsCaption)
{
    int keys = 0;
    for (TInfoClass infoClass : AllInfoClasses) {
        for (const TStandardField& field : StandardFields(infoClass)) {
            ++keys;
            const QString expected = field.caption ? QString::fromUtf8(field.caption) : QString::fromUtf8(field.name);
            EXPECT_EQ(FieldCaption(QString::fromUtf8(field.name)), expected) << field.name;
        }
    }
    EXPECT_EQ(keys, 10 + 13 + 17 + 1 + 10 + 3 + 4 + 1);
}
