/*
 * Holds the row tables that lay out an entry's editor and details panel for each entry class.
 * EntryRows picks a table by class. RowLabel derives each row's caption, and RowListItems supplies
 * the fixed drop-down contents. The rows bind either to the entry's own values or to a numbered
 * custom field, and their order in a table is the display order, not the field order.
 */
#include "ui/EntryLayout.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "model/Info2Item.h"
#include "settings/DisplayNames.h"

namespace {

using B = TRowBinding;

constexpr TEntryRow Description{"edtDescription", rkIconText, B::ID, -1, raNone, LwTrNoop("Description")};
constexpr TEntryRow Category{"cbCategory", rkEditList, B::Category, -1, raNone, LwTrNoop("Category")};
constexpr TEntryRow Comments{"memComments", rkMemo, B::Comment, -1, raNone, LwTrNoop("Comments")};
constexpr TEntryRow Importance{"cbImportance",         rkFixedList,         B::Importance, -1, raNone,
                               LwTrNoop("Importance"), TRowList::Importance};

// Field rows carry no label of their own, so RowLabel shows the custom field's caption for them.
constexpr TEntryRow field(const char* control, int kind, int n, unsigned also = raNone)
{
    return {control, kind, B::Field, n, also};
}

constexpr TEntryRow PasswordRows[] = {
    Description,
    {"edtUser", rkName, B::User, -1, raNone, LwTrNoop("User")},
    {"edtPassword", rkGenerated, B::Password, -1, raNone, LwTrNoop("Password")},
    {"edtURL", rkPath, B::URL, -1, raNone, LwTrNoop("Default URI"), TRowList::None, LwTrNoop("URL")},
    Category,
    Importance,
    {"dtExpiresOn", rkOptionalDate, B::EDate, -1, raNone, LwTrNoop("Expires"), TRowList::None, LwTrNoop("Expires on")},
    Comments,
};

constexpr TEntryRow CreditCardRows[] = {
    Description,
    {"cbCreditCard", rkFixedList, B::Field, 0, raCardImage, nullptr, TRowList::CardTypes},
    field("edtCardHolder", rkText, 1, raUser),
    field("edtCardNumber", rkText, 2, raPassword),
    {"dtCardExpires", rkMonthYear, B::EDate, -1, raMonthYearText, LwTrNoop("Expires on")},
    field("edtCardCode", rkSecret, 4),
    field("edtCardPhone", rkText, 5),
    field("edtCardURL", rkAddress, 6, raURL),
    field("edtCardAdditionalCode", rkText, 7),
    field("edtCardAdditionalInfo", rkText, 8),
    field("edtCardPIN", rkSecret, 9),
    Comments,
};

constexpr TEntryRow LicenseRows[] = {
    Description,
    field("edtLicenseProduct", rkText, 0),
    field("edtLicenseVersion", rkText, 1),
    field("edtLicenseName", rkText, 2, raUser),
    field("edtLicenseEmail", rkText, 11),
    field("edtLicenseKey", rkText, 3, raPassword),
    field("edtLicenseAdditionalKey", rkText, 4),
    field("edtLicenseURL", rkAddress, 5, raURL),
    field("edtLicenseUserName", rkText, 7),
    field("edtLicensePassword", rkSecret, 8),
    field("dtLicensePurchaseDate", rkDate, 9),
    {"dtExpiresOn", rkOptionalDate, B::EDate, -1, raExpiryText, LwTrNoop("Expires"), TRowList::None,
     LwTrNoop("Expires on")},
    field("edtLicenseOrderNumber", rkText, 10),
    Category,
    Comments,
};

constexpr TEntryRow IdentityRows[] = {
    Description,
    field("edtIdentityName", rkText, 0, raUser),
    field("edtIdentityFirstName", rkText, 2),
    field("edtIdentityLastName", rkText, 3),
    field("edtIdentityEmail", rkText, 1),
    field("edtIdentityWebsite", rkAddress, 12, raURL),
    field("dtIdentityBirthDate", rkDate, 13),
    field("edtIdentityCompany", rkText, 4),
    field("edtIdentityAddress1", rkText, 5),
    field("edtIdentityHouseNumber", rkText, 16),
    field("edtIdentityAddress2", rkText, 6),
    field("edtIdentityCity", rkText, 7),
    field("edtIdentityState", rkText, 8),
    field("edtIdentityZIP", rkText, 9),
    field("edtIdentityCountry", rkText, 10),
    field("edtIdentityPhone", rkText, 11),
    field("edtIdentityMobile", rkText, 14),
    field("edtIdentityFax", rkText, 15),
    Category,
    Comments,
};

// Unlike the other tables, this one has no Comments row.
constexpr TEntryRow InformationRows[] = {
    Description,
    Category,
    {"edtInformationText", rkMemo, B::Field, 0, raNone, LwTrNoop("Content")},
};

constexpr TEntryRow ECCardRows[] = {
    Description,
    field("edtECHolder", rkText, 0),
    field("edtECAccountNumber", rkText, 1),
    field("edtECBLZ", rkText, 2),
    field("edtECBankName", rkText, 3),
    field("edtECBIC", rkText, 4),
    field("edtECIBAN", rkText, 5),
    {"edtECURL", rkAddress, B::URL, -1, raNone, LwTrNoop("URL")},
    {"edtECUserName", rkText, B::User, -1, raNone, LwTrNoop("Login")},
    {"edtECUserPassword", rkSecret, B::Password, -1, raNone, LwTrNoop("Password")},
    field("edtECCardNumber", rkText, 6),
    field("edtECServicePhone", rkText, 7),
    field("edtECLegitimacyID", rkText, 8),
    field("edtECPIN", rkSecret, 9),
    {"dtECExpires", rkMonthYear, B::EDate, -1, raNone, LwTrNoop("Expires on")},
    Comments,
};

constexpr TEntryRow EncryptedFileRows[] = {
    Description, {"edtEncryptedFilePassword", rkSecret, B::Password, -1, raNone, LwTrNoop("Password")},
    Category,    Importance,
    Comments,
};

} // namespace

std::span<const TEntryRow> EntryRows(TInfoClass infoClass)
{
    switch (infoClass) {
    case icPassword:
    case icRDP:
    case icPuTTy:
    case icTeamViewer:
        return PasswordRows;
    case icCreditCard:
        return CreditCardRows;
    case icLicense:
        return LicenseRows;
    case icIdentity:
        return IdentityRows;
    case icInformation:
        return InformationRows;
    case icECCard:
        return ECCardRows;
    case icEncryptedFile:
        return EncryptedFileRows;
    // Documents get no rows; class values not named in this switch also fall through to the empty
    // span.
    case icDocument:
        break;
    }
    return {};
}

QString RowLabel(const TEntryRow& row, const TInfo2Item& item, bool panel)
{
    QString label;
    // Precedence is panel label (only when panel is set), then English label, then the field's
    // caption. Example: the password expiry row gives "Expires on:" in the panel and "Expires:" in
    // the editor. A field row numbered past the entry's fields ends up as a bare ":".
    if (panel && row.PanelLabel)
        label = LwTr(row.PanelLabel);
    else if (row.Label)
        label = LwTr(row.Label);
    else if (row.Field >= 0 && row.Field < item.Fields().Count())
        label = FieldCaption(item.Fields()[row.Field]->name);
    return label.contains(QLatin1Char(':')) ? label : label + QLatin1Char(':');
}

QStringList RowListItems(TRowList list)
{
    QStringList items;
    switch (list) {
    case TRowList::Importance:
        for (int importance : {imLow, imMedium, imHigh})
            items << ImportanceName(importance);
        break;
    case TRowList::CardTypes:
        // Types are listed from 0 upward, so a type's position in the drop-down equals its number.
        for (int type = 0; type < CardTypeCount; ++type)
            items << CardTypeName(type);
        break;
    case TRowList::None:
        break;
    }
    return items;
}

qint64 DayNumberOf(const QString& text, qint64 fallback)
{
    bool ok = false;
    // Leading and trailing blanks are ignored: " 45000 " gives 45000. Both "45000.5" and an empty
    // text fail toLongLong and give `fallback`.
    const qint64 days = text.trimmed().toLongLong(&ok);
    return ok ? days : fallback;
}
