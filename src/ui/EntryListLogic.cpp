/*
 * Builds the rows of the entry list and filters them for the search box. CollectionRows and
 * FavoritesRows produce heading rows (a text with no item) followed by item rows. The items are
 * ordered by TComparerTInfo2Item according to the sort mode. For the keys held protected, the
 * comparer decrypts each key into clear text and wipes it after use. EntryMatches tests the name
 * and every protected value against an upper-cased search text, and wipes each decrypted copy. The
 * remaining helpers derive each row's title, detail text and image index.
 */
#include "ui/EntryListLogic.h"

#include "crypto/ValueProtection.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "model/TextUtils.h"
#include "model/XmlText.h"
#include "settings/DisplayNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

template <class T> int sign(T value)
{
    // Maps any difference to -1, 0 or 1.
    return (value > T(0)) - (value < T(0));
}

int compareDates(double left, double right, double tolerance)
{
    // Values nearer than `tolerance` compare equal. With 1/86400, the values 45000.0 and
    // 45000.00001 differ by 1e-5, which is below about 1.157e-5, so they give 0.
    return std::fabs(left - right) < tolerance ? 0 : sign(left - right);
}

enum SortKey {
    skID = 0,
    skPassword = 1,
    skCreated = 2,
    skExpires = 3,
    skLogin = 4,
    skURL = 5,
    skComment = 6,
    skImportance = 7,
    skCategory = 8
};

// These four keys come from getters that return clear text, so they must be wiped after use and
// are decrypted only once per item in Sort.
bool keyIsProtected(int sortMode)
{
    return sortMode == skPassword || sortMode == skLogin || sortMode == skURL || sortMode == skComment;
}

QString protectedKey(const TInfo2Item& item, int sortMode)
{
    switch (sortMode) {
    case skPassword:
        return item.GetPass();
    case skLogin:
        return item.GetLogin();
    case skURL:
        return item.GetURL();
    default:
        return item.GetComment();
    }
}

// Upper-casing with full rules can lengthen a text (one "ß" becomes "SS"), by at most three code units for one.
constexpr qsizetype MaxUpperGrowth = 3;

bool isAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Whether the ASCII text, with a-z raised, contains `upperText`. For ASCII text that is exactly what full upper-casing
// does, so this answers the same without making (and wiping) an upper-cased copy.
bool asciiUpperContains(QStringView text, QStringView upperText)
{
    const qsizetype n = text.size(), m = upperText.size();
    // An empty search text is contained in any text.
    if (m == 0)
        return true;
    const char16_t first = upperText[0].unicode();
    for (qsizetype i = 0; i + m <= n; ++i) {
        if (AsciiUpperChar(text[i].unicode()) != first)
            continue;
        qsizetype j = 1;
        while (j < m && AsciiUpperChar(text[i + j].unicode()) == upperText[j].unicode())
            ++j;
        if (j == m)
            return true;
    }
    return false;
}

// Whether the value, upper-cased with full Unicode rules, contains `upperText`; an upper-cased copy is wiped.
bool valueContains(const QString& clear, const QString& upperText)
{
    // Upper-casing cannot grow the text past three times its length. A 2-character value can
    // become at most 6 characters, so a 7-character search text fails without decrypting or
    // copying anything.
    if (clear.size() * MaxUpperGrowth < upperText.size())
        return false;
    if (isAscii(clear))
        return isAscii(upperText) && asciiUpperContains(clear, upperText);
    QString upper = clear.toUpper();
    const bool found = upper.contains(upperText);
    WipeString(upper);
    return found;
}

bool protectedContains(const QByteArray& protectedValue, const TKey128* key, const QString& upperText)
{
    // An empty value is never decrypted and never matches.
    if (protectedValue.isEmpty())
        return false;
    QString clear;
    try {
        clear = UnprotectValue(protectedValue, key);
    } catch (const ELWException&) {
        return false;
    }
    const bool found = valueContains(clear, upperText);
    WipeString(clear);
    return found;
}

} // namespace

QString FormatPlaces(const QString& format, std::initializer_list<QString> values)
{
    QString out;
    auto value = values.begin();
    // Each %s or %d takes the next value in turn. Example: "%s (%s)" with "Mail" and "Root/Work"
    // gives "Mail (Root/Work)". Placeholders left over once the values run out stay literally, as
    // does a % followed by any other character; unused values are dropped.
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format.at(i) == u'%' && i + 1 < format.size() && (format.at(i + 1) == u's' || format.at(i + 1) == u'd') &&
            value != values.end()) {
            out += *value++;
            ++i;
        } else {
            out += format.at(i);
        }
    }
    return out;
}

int CompareAsciiUpper(const QString& left, const QString& right)
{
    const qsizetype common = std::min(left.size(), right.size());
    const char16_t* l = reinterpret_cast<const char16_t*>(left.constData());
    const char16_t* r = reinterpret_cast<const char16_t*>(right.constData());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t a = AsciiUpperChar(l[i]);
        const char16_t b = AsciiUpperChar(r[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first: "ab" against "ABC" gives
    // -1. Non-ASCII units are compared by raw code.
    return sign(left.size() - right.size());
}

int TComparerTInfo2Item::Compare(const TInfo2Item& left, const TInfo2Item& right) const
{
    constexpr int SortDirection = 1;
    if (left.IsGroup != right.IsGroup)
        return (int(right.IsGroup) - int(left.IsGroup)) * SortDirection;
    int result = 0;
    switch (FSortMode) {
    case skCreated:
        // Creation dates closer than 1/86400 apart count as equal; expiry dates use 1e-6.
        result = compareDates(left.CDate(), right.CDate(), 1.0 / 86400.0);
        break;
    case skExpires:
        result = compareDates(left.EDate, right.EDate, 1e-6);
        break;
    case skImportance:
        // Widened to qint64 so that the subtraction cannot overflow int.
        result = sign(qint64(left.Importance) - qint64(right.Importance));
        break;
    case skCategory:
        result = CompareAsciiUpper(left.Category, right.Category);
        break;
    case skPassword:
    case skLogin:
    case skURL:
    case skComment: {
        QString l = protectedKey(left, FSortMode);
        QString r = protectedKey(right, FSortMode);
        result = CompareAsciiUpper(l, r);
        WipeString(l);
        WipeString(r);
        break;
    }
    default:
        result = CompareAsciiUpper(left.ID, right.ID);
        break;
    }
    return result * SortDirection;
}

void TComparerTInfo2Item::Sort(QVector<TInfo2Item*>& items) const
{
    // Unprotected keys are read directly in each comparison. Protected ones are decrypted once per
    // item below, instead of twice per comparison.
    if (!keyIsProtected(FSortMode)) {
        std::stable_sort(items.begin(), items.end(),
                         [this](const TInfo2Item* a, const TInfo2Item* b) { return Compare(*a, *b) < 0; });
        return;
    }
    std::vector<std::pair<QString, TInfo2Item*>> keyed;
    keyed.reserve(size_t(items.size()));
    for (TInfo2Item* item : std::as_const(items))
        keyed.emplace_back(protectedKey(*item, FSortMode), item);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // Repeats Compare's rule that folders come first, since this path does not call Compare.
        if (a.second->IsGroup != b.second->IsGroup)
            return a.second->IsGroup;
        return CompareAsciiUpper(a.first, b.first) < 0;
    });
    // Writes the sorted order back and wipes each clear key as soon as its pointer is placed.
    for (size_t i = 0; i < keyed.size(); ++i) {
        items[qsizetype(i)] = keyed[i].second;
        WipeString(keyed[i].first);
    }
}

TListRows CollectionRows(const TInfo2Items& collection, int sortMode)
{
    QVector<TInfo2Item*> groups;
    std::array<QVector<TInfo2Item*>, InfoClassCount> byClass;
    for (TInfo2Item* item : collection) {
        if (!IsListed(*item))
            continue;
        if (item->IsGroup)
            groups.append(item);
        else if (IsValidInfoClass(item->InfoClass()))
            byClass[size_t(item->InfoClass())].append(item);
    }
    const TComparerTInfo2Item comparer(sortMode);
    TListRows rows;
    // An upper bound: every item plus one heading per class and one for folders.
    rows.reserve(collection.Count() + InfoClassCount + 1);
    // Example: two folders and one password entry give "Folder", the two folders, the password
    // class name and the entry, five rows in all. A heading is added only when items follow it,
    // and classes appear in AllInfoClasses order.
    if (!groups.isEmpty()) {
        rows.append({LwTr("Folder"), nullptr});
        comparer.Sort(groups);
        for (TInfo2Item* folder : std::as_const(groups))
            rows.append({QString(), folder});
    }
    for (TInfoClass infoClass : AllInfoClasses) {
        QVector<TInfo2Item*>& list = byClass[size_t(infoClass)];
        if (list.isEmpty())
            continue;
        rows.append({InfoClassName(infoClass), nullptr});
        comparer.Sort(list);
        for (TInfo2Item* entry : std::as_const(list))
            rows.append({QString(), entry});
    }
    return rows;
}

TListRows FavoritesRows(const TPassFile& database)
{
    TListRows rows;
    rows.append({LwTr("Favorites"), nullptr});
    // Favorites keep their stored order. A fingerprint with no listed entry is skipped, but the
    // heading row is always present.
    for (const QString& fingerprint : database.Favorites) {
        TInfo2Item* item = database.FindItem(fingerprint);
        if (item && IsListed(*item))
            rows.append({QString(), item});
    }
    return rows;
}

QString SearchTextOf(const QString& boxText)
{
    return xmlTrimmed(boxText).toString();
}

void AppendSearchValues(const TInfo2Item& item, std::vector<QByteArray>& texts)
{
    // The order matters: ValuesMatch treats the first three values as protected without the field
    // key and all later ones as fields under it.
    texts.push_back(item.Login);
    texts.push_back(item.URL);
    texts.push_back(item.Comment);
    for (const TLwkField* field : item.Fields())
        texts.push_back(field->Value);
}

bool ValuesMatch(const QString& name, std::span<const QByteArray> texts, const TKey128* fieldKey,
                 const QString& upperText)
{
    // The name is plain text and is tested before any protected value is decrypted; the loop stops
    // at the first match.
    if (valueContains(name, upperText))
        return true;
    for (size_t i = 0; i < texts.size(); ++i)
        if (protectedContains(texts[i], i < 3 ? nullptr : fieldKey, upperText))
            return true;
    return false;
}

bool EntryMatches(const TInfo2Item& item, const QString& upperText)
{
    std::vector<QByteArray> texts;
    texts.reserve(size_t(3 + item.Fields().Count()));
    AppendSearchValues(item, texts);
    // `upperText` must already be upper-cased, because only the entry's values are raised before
    // comparing.
    return ValuesMatch(item.ID, texts, item.CustomFieldKey(), upperText);
}

int DefaultSelectedRow(const TListRows& rows)
{
    // Row 0 is a heading, so row 1 is the first item. A list with only a heading, or none, selects
    // nothing.
    return rows.size() > 1 ? 1 : -1;
}

QString RowTitle(const TInfo2Item& item, bool searchMode)
{
    if (!searchMode)
        return item.ID;
    return FormatPlaces(LwTr("%s (%s)"), {item.ID, item.GetLocation()});
}

QString ShortenedURL(const QString& url)
{
    qsizetype cut = url.size();
    for (QChar stop : {u'#', u'&', u';', u'?'}) {
        const qsizetype at = url.indexOf(stop);
        if (at >= 0 && at < cut)
            cut = at;
    }
    constexpr qsizetype MaxLength = 300;
    if (cut > MaxLength)
        return url.left(MaxLength) + QStringLiteral("...");
    return url.left(cut);
}

QString RowDetail(const TInfo2Item& item)
{
    if (item.IsGroup)
        return FormatPlaces(LwTr("Contains %d objects"), {QString::number(item.SubItems().Count())});
    return ShortenedURL(item.GetURL());
}

int ClassImageIndex(int infoClass)
{
    switch (infoClass) {
    case icCreditCard:
        return ImageCreditCard;
    case icLicense:
        return ImageLicense;
    case icIdentity:
        return ImageIdentity;
    case icInformation:
    case icECCard:
    case icEncryptedFile:
        return ImageInformation;
    default:
        return ImageDefaultEntry;
    }
}

int GetImageIndex(const TInfo2Item& item, const TPassFile* database)
{
    const int fallback = item.IsGroup ? ImageDefaultFolder : ClassImageIndex(item.InfoClass());
    const int index = item.ImageIndex;
    // Without a database, even a non-custom index falls back. An index above CustomImageOffset is
    // never used as given.
    if (index == -1 || index > CustomImageOffset || !database)
        return fallback;
    if (!item.ImageCustom)
        return index;
    // A custom icon counts only while it lies within the database's icon list and is not hidden.
    // It is then shifted by CustomImageOffset; otherwise the class or folder fallback is used.
    if (index >= 0 && index < database->IconItems.Count() && !database->IconItems[index]->Hidden)
        return index + CustomImageOffset;
    return fallback;
}
