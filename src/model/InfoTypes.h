#pragma once

// Enumerations and constant tables shared by the entry model and everything above it (display names, documents,
// policy, user interface). Header only, no Qt dependency beyond the integer types.

#include "crypto/LwTrNoop.h"

#include <QtGlobal>
#include <array>
#include <cstdint>
#include <span>

// Entry classes; the ordinal is what documents store.
enum TInfoClass : int {
    icPassword = 0,
    icCreditCard = 1,
    icLicense = 2,
    icIdentity = 3,
    icInformation = 4,
    icECCard = 5,
    icEncryptedFile = 6,
    icDocument = 7,
    icRDP = 8,
    icPuTTy = 9,
    icTeamViewer = 10,
};
inline constexpr int InfoClassCount = 11;

inline constexpr std::array<TInfoClass, InfoClassCount> AllInfoClasses = {
    icPassword,      icCreditCard, icLicense, icIdentity, icInformation, icECCard,
    icEncryptedFile, icDocument,   icRDP,     icPuTTy,    icTeamViewer,
};

inline constexpr bool IsValidInfoClass(int value)
{
    return value >= 0 && value < InfoClassCount;
}

// Auto-complete methods; the ordinal is what documents store. acDefault defers to the program-wide choice.
enum TAutoCompleteMethod : int {
    acDefault = 0,
    acCP1 = 1,
    acCP2 = 2,
    acKbd = 3,
    acObf = 4,
    acWM1 = 5,
};
inline constexpr int AutoCompleteMethodCount = 6;

// Values of an entry's Importance.
enum TImportance : int {
    imLow = 0,
    imMedium = 1,
    imHigh = 2,
};

// Card type numbers kept in a credit-card entry's "IDS_CardType" field.
enum TCardType : int {
    ctMasterCard = 0,
    ctDiscover = 1,
    ctVisa = 2,
    ctAmericanExpress = 3,
    ctJCB = 4,
    ctDinnersClub = 5,
};
inline constexpr int CardTypeCount = 6;

// Access right bits: database-wide in AccessRights, and (read, modify, add, delete, use) per entry in
// AccessAllowFlag / AccessDenyFlag.
enum TAccessRight : quint32 {
    arRead = 0x0001,
    arModify = 0x0002,
    arAdd = 0x0004,
    arDelete = 0x0008,
    arClipboard = 0x0020,
    arAddonList = 0x0040,
    arAddonFill = 0x0080,
    arPrint = 0x0100,
    arExport = 0x0200,
    arSave = 0x0400,
    arUse = 0x2000,
};

// EDate of an entry that never expires.
inline constexpr double NoExpiryDate = 2147483647.0;

// Keys of the standard custom fields. They are stored as the field's name; the user interface shows their caption.
namespace FieldId {
inline constexpr char CardType[] = "IDS_CardType";
inline constexpr char CardHolder[] = "IDS_CardHolder";
inline constexpr char CardNumber[] = "IDS_CardNumber";
inline constexpr char CardExpires[] = "IDS_CardExpires";
inline constexpr char CardCode[] = "IDS_CardCode";
inline constexpr char CardPhone[] = "IDS_CardPhone";
inline constexpr char CardURL[] = "IDS_CardURL";
inline constexpr char CardAdditionalCode[] = "IDS_CardAdditionalCode";
inline constexpr char CardAdditionalInfo[] = "IDS_CardAdditionalInfo";
inline constexpr char CardPIN[] = "IDS_CardPIN";

inline constexpr char LicenseProduct[] = "IDS_LicenseProduct";
inline constexpr char LicenseVersion[] = "IDS_LicenseVersion";
inline constexpr char LicenseName[] = "IDS_LicenseName";
inline constexpr char LicenseKey[] = "IDS_LicenseKey";
inline constexpr char LicenseAdditionalKey[] = "IDS_LicenseAdditionalKey";
inline constexpr char LicenseURL[] = "IDS_LicenseURL";
inline constexpr char LicenseProtected[] = "IDS_LicenseProtected";
inline constexpr char LicenseUserName[] = "IDS_LicenseUserName";
inline constexpr char LicensePassword[] = "IDS_LicensePassword";
inline constexpr char LicensePurchaseDate[] = "IDS_LicensePurchaseDate";
inline constexpr char LicenseOrderNumber[] = "IDS_LicenseOrderNumber";
inline constexpr char LicenseEmail[] = "IDS_LicenseEmail";
inline constexpr char LicenseExpires[] = "IDS_LicenseExpires";

inline constexpr char IdentityName[] = "IDS_IdentityName";
inline constexpr char IdentityEmail[] = "IDS_IdentityEmail";
inline constexpr char IdentityFirstName[] = "IDS_IdentityFirstName";
inline constexpr char IdentityLastName[] = "IDS_IdentityLastName";
inline constexpr char IdentityCompany[] = "IDS_IdentityCompany";
inline constexpr char IdentityAddress1[] = "IDS_IdentityAddress1";
inline constexpr char IdentityAddress2[] = "IDS_IdentityAddress2";
inline constexpr char IdentityCity[] = "IDS_IdentityCity";
inline constexpr char IdentityState[] = "IDS_IdentityState";
inline constexpr char IdentityZIP[] = "IDS_IdentityZIP";
inline constexpr char IdentityCountry[] = "IDS_IdentityCountry";
inline constexpr char IdentityPhone[] = "IDS_IdentityPhone";
inline constexpr char IdentityWebsite[] = "IDS_IdentityWebsite";
inline constexpr char IdentityBirthDate[] = "IDS_IdentityBirthDate";
inline constexpr char IdentityMobile[] = "IDS_IdentityMobile";
inline constexpr char IdentityFax[] = "IDS_IdentityFax";
inline constexpr char IdentityHouseNumber[] = "IDS_IdentityHouseNumber";

inline constexpr char InformationText[] = "IDS_InformationText";

inline constexpr char ECHolder[] = "IDS_ECHolder";
inline constexpr char ECAccountNumber[] = "IDS_ECAccountNumber";
inline constexpr char ECBLZ[] = "IDS_ECBLZ";
inline constexpr char ECBankName[] = "IDS_ECBankName";
inline constexpr char ECBIC[] = "IDS_ECBIC";
inline constexpr char ECIBAN[] = "IDS_ECIBAN";
inline constexpr char ECCardNumber[] = "IDS_ECCardNumber";
inline constexpr char ECPhone[] = "IDS_ECPhone";
inline constexpr char ECLegitimacyID[] = "IDS_ECLegitimacyID";
inline constexpr char ECPIN[] = "IDS_ECPIN";

inline constexpr char DocumentSize[] = "IDS_DocumentSize";
inline constexpr char DocumentFolder[] = "IDS_DocumentFolder";
inline constexpr char DocumentFile[] = "IDS_DocumentFile";

inline constexpr char PuTTyProtocol[] = "IDS_PuTTyProtocol";
inline constexpr char PuTTyKeyFile[] = "IDS_PuTTyKeyFile";
inline constexpr char PuTTyKeyPassword[] = "IDS_PuTTyKeyPassword";
inline constexpr char PuTTyPort[] = "IDS_PuTTyPort";

inline constexpr char TeamViewerMode[] = "IDS_TeamViewerMode";
} // namespace FieldId

// What a class change does to a field's Visible flag.
enum class TFieldVisibility : int {
    Keep,   // the field keeps its flag (new fields start visible)
    Hidden, // Visible := false
    Shown,  // Visible := true
};

// One standard custom field of an entry class. caption is the English display text (also the translation key);
// nullptr for keys that have no caption and are shown as they are.
struct TStandardField
{
    const char* name;
    const char* caption;
    TFieldVisibility visibility;
};

namespace detail {
using V = TFieldVisibility;
inline constexpr TStandardField CreditCardFields[] = {
    {FieldId::CardType, LwTrNoop("Card type"), V::Hidden},
    {FieldId::CardHolder, LwTrNoop("Card holder"), V::Keep},
    {FieldId::CardNumber, LwTrNoop("Card number"), V::Keep},
    {FieldId::CardExpires, LwTrNoop("Expires on"), V::Shown},
    {FieldId::CardCode, LwTrNoop("Security code"), V::Keep},
    {FieldId::CardPhone, LwTrNoop("Service phone"), V::Hidden},
    {FieldId::CardURL, LwTrNoop("Service URL"), V::Keep},
    {FieldId::CardAdditionalCode, LwTrNoop("Additional code"), V::Keep},
    {FieldId::CardAdditionalInfo, LwTrNoop("Notes"), V::Keep},
    {FieldId::CardPIN, LwTrNoop("PIN"), V::Keep},
};
inline constexpr TStandardField LicenseFields[] = {
    {FieldId::LicenseProduct, LwTrNoop("Product"), V::Hidden},
    {FieldId::LicenseVersion, LwTrNoop("Version"), V::Hidden},
    {FieldId::LicenseName, LwTrNoop("Registered name"), V::Keep},
    {FieldId::LicenseKey, LwTrNoop("License key"), V::Keep},
    {FieldId::LicenseAdditionalKey, LwTrNoop("Additional key"), V::Keep},
    {FieldId::LicenseURL, LwTrNoop("Download URL"), V::Keep},
    {FieldId::LicenseProtected, LwTrNoop("Download protected"), V::Hidden},
    {FieldId::LicenseUserName, LwTrNoop("User name"), V::Keep},
    {FieldId::LicensePassword, LwTrNoop("Password"), V::Keep},
    {FieldId::LicensePurchaseDate, LwTrNoop("Purchase date"), V::Hidden},
    {FieldId::LicenseOrderNumber, LwTrNoop("Order number"), V::Keep},
    {FieldId::LicenseEmail, LwTrNoop("Email address"), V::Keep},
    {FieldId::LicenseExpires, LwTrNoop("Expires on"), V::Hidden},
};
inline constexpr TStandardField IdentityFields[] = {
    {FieldId::IdentityName, LwTrNoop("Account"), V::Keep},
    {FieldId::IdentityEmail, LwTrNoop("Email address"), V::Keep},
    {FieldId::IdentityFirstName, LwTrNoop("First name"), V::Keep},
    {FieldId::IdentityLastName, LwTrNoop("Last name"), V::Keep},
    {FieldId::IdentityCompany, LwTrNoop("Company"), V::Keep},
    {FieldId::IdentityAddress1, LwTrNoop("Street"), V::Keep},
    {FieldId::IdentityAddress2, LwTrNoop("Address 2"), V::Keep},
    {FieldId::IdentityCity, LwTrNoop("City"), V::Keep},
    {FieldId::IdentityState, LwTrNoop("State (Province)"), V::Keep},
    {FieldId::IdentityZIP, LwTrNoop("ZIP"), V::Keep},
    {FieldId::IdentityCountry, LwTrNoop("Country"), V::Keep},
    {FieldId::IdentityPhone, LwTrNoop("Phone"), V::Keep},
    {FieldId::IdentityWebsite, LwTrNoop("Website"), V::Keep},
    {FieldId::IdentityBirthDate, LwTrNoop("Birth date"), V::Keep},
    {FieldId::IdentityMobile, LwTrNoop("Mobile"), V::Keep},
    {FieldId::IdentityFax, LwTrNoop("Fax"), V::Keep},
    {FieldId::IdentityHouseNumber, LwTrNoop("House number"), V::Keep},
};
inline constexpr TStandardField InformationFields[] = {
    {FieldId::InformationText, LwTrNoop("Information"), V::Hidden},
};
inline constexpr TStandardField ECCardFields[] = {
    {FieldId::ECHolder, LwTrNoop("Account owner"), V::Keep},
    {FieldId::ECAccountNumber, LwTrNoop("Account number"), V::Keep},
    {FieldId::ECBLZ, LwTrNoop("Bank code number"), V::Keep},
    {FieldId::ECBankName, LwTrNoop("Bank name"), V::Keep},
    {FieldId::ECBIC, LwTrNoop("BIC"), V::Keep},
    {FieldId::ECIBAN, LwTrNoop("IBAN"), V::Keep},
    {FieldId::ECCardNumber, LwTrNoop("Card number"), V::Keep},
    {FieldId::ECPhone, LwTrNoop("Service phone"), V::Hidden},
    {FieldId::ECLegitimacyID, LwTrNoop("Legitimacy ID"), V::Keep},
    {FieldId::ECPIN, "PIN", V::Hidden},
};
inline constexpr TStandardField DocumentFields[] = {
    {FieldId::DocumentSize, nullptr, V::Hidden},
    {FieldId::DocumentFolder, nullptr, V::Hidden},
    {FieldId::DocumentFile, nullptr, V::Hidden},
};
inline constexpr TStandardField PuTTyFields[] = {
    {FieldId::PuTTyProtocol, nullptr, V::Keep},
    {FieldId::PuTTyKeyFile, nullptr, V::Keep},
    {FieldId::PuTTyKeyPassword, nullptr, V::Keep},
    {FieldId::PuTTyPort, nullptr, V::Keep},
};
inline constexpr TStandardField TeamViewerFields[] = {
    {FieldId::TeamViewerMode, nullptr, V::Keep},
};
} // namespace detail

// Whether changing an entry to this class reshapes its custom fields. icPassword, icEncryptedFile and icRDP leave
// the list as it is.
inline constexpr bool ClassHasStandardFields(TInfoClass infoClass)
{
    return infoClass != icPassword && infoClass != icEncryptedFile && infoClass != icRDP && IsValidInfoClass(infoClass);
}

// The standard custom fields of a class, in order; empty for the classes that keep their list unchanged.
inline constexpr std::span<const TStandardField> StandardFields(TInfoClass infoClass)
{
    switch (infoClass) {
    case icCreditCard:
        return detail::CreditCardFields;
    case icLicense:
        return detail::LicenseFields;
    case icIdentity:
        return detail::IdentityFields;
    case icInformation:
        return detail::InformationFields;
    case icECCard:
        return detail::ECCardFields;
    case icDocument:
        return detail::DocumentFields;
    case icPuTTy:
        return detail::PuTTyFields;
    case icTeamViewer:
        return detail::TeamViewerFields;
    default:
        return {};
    }
}
