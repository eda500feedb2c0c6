/*
 * Maps the stored numeric codes of entries (class, card brand, importance) and standard field keys
 * to display texts, translating every text through LwTr except the card brands.
 */
#include "settings/DisplayNames.h"

#include "crypto/LWException.h"

#include <array>

namespace {

// Indexed by class ordinal, so the order follows the class numbering; QT_TRANSLATE_NOOP only marks
// each text for extraction under the "Lockwell" context, and the translation happens when LwTr is
// called.
constexpr std::array<const char*, InfoClassCount> InfoClassNames = {
    QT_TRANSLATE_NOOP("Lockwell", "Password"),
    QT_TRANSLATE_NOOP("Lockwell", "Credit Card"),
    QT_TRANSLATE_NOOP("Lockwell", "Software License"),
    QT_TRANSLATE_NOOP("Lockwell", "Identity"),
    QT_TRANSLATE_NOOP("Lockwell", "Information"),
    QT_TRANSLATE_NOOP("Lockwell", "EC Card"),
    QT_TRANSLATE_NOOP("Lockwell", "Encrypted Files"),
    QT_TRANSLATE_NOOP("Lockwell", "Document"),
    QT_TRANSLATE_NOOP("Lockwell", "Remote Desktop Connection"),
    QT_TRANSLATE_NOOP("Lockwell", "PuTTy"),
    QT_TRANSLATE_NOOP("Lockwell", "TeamViewer"),
};

// Brand names are the same in every language.
constexpr std::array<const char*, CardTypeCount> CardTypeNames = {
    "MasterCard", "Discover", "Visa", "American Express", "JCB", "Dinners Club",
};

constexpr const char* OtherName = QT_TRANSLATE_NOOP("Lockwell", "Other");

} // namespace

QString InfoClassName(int infoClass)
{
    return LwTr(IsValidInfoClass(infoClass) ? InfoClassNames[std::size_t(infoClass)] : OtherName);
}

QString CardTypeName(int cardType)
{
    // The range check keeps an out-of-range number from indexing past the array.
    if (cardType >= 0 && cardType < CardTypeCount)
        return QString::fromLatin1(CardTypeNames[std::size_t(cardType)]);
    return LwTr(OtherName);
}

QString ImportanceName(int importance)
{
    switch (importance) {
    case imLow:
        return LwTr("Low");
    case imHigh:
        return LwTr("High");
    default:
        return LwTr("Medium");
    }
}

QString FieldCaption(const QString& name)
{
    // A linear search over the fields of every class, in class order; the first field with that
    // key decides.
    for (TInfoClass infoClass : AllInfoClasses) {
        for (const TStandardField& field : StandardFields(infoClass)) {
            if (name == QLatin1String(field.name))
                return field.caption ? LwTr(field.caption) : name;
        }
    }
    return name;
}
