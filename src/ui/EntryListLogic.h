#pragma once

#include "crypto/Keys.h"
#include "policy/ItemVisibility.h"
#include <QString>
#include <QVector>
#include <initializer_list>
#include <span>
#include <vector>

class TInfo2Item;
class TInfo2Items;
class TPassFile;

// What the entry list of a database tab shows.
enum TListMode { lmNormal, lmTrash, lmFavorites, lmSearch, lmEmpty };

// Data values of the two special tree nodes (they are also their image positions).
inline constexpr int FavoritesMarker = 26;
inline constexpr int RecycleBinMarker = 47;

// Built-in image positions the view uses.
inline constexpr int ImageDefaultEntry = 0;
inline constexpr int ImageSearchResults = 3;
inline constexpr int ImageDatabaseRoot = 4;
inline constexpr int ImageFavorites = 26;
inline constexpr int ImageDefaultFolder = 46;
inline constexpr int ImageRecycleBin = 47;
inline constexpr int ImageCreditCard = 49;
inline constexpr int ImageLicense = 51;
inline constexpr int ImageIdentity = 52;
inline constexpr int ImageInformation = 53; // also EC cards and encrypted files
inline constexpr int ImageCardTypes = 54;   // 54 to 60: the card types in their list order
inline constexpr int CardTypeImages = 7;
inline constexpr int ImageDatabaseFile = 61;
inline constexpr int CustomImageOffset = 63;

// The image of an entry class: what a new entry of the class is given, and what an entry shows when it has no
// usable image of its own.
int ClassImageIndex(int infoClass);

// Fills the %s and %d places of a translated text in order, without rescanning what was put in.
QString FormatPlaces(const QString& format, std::initializer_list<QString> values);

// Ordinal comparison in which only a-z are folded to upper case; the shorter text first on a common prefix.
int CompareAsciiUpper(const QString& left, const QString& right);

// The order of list rows: folders before entries, then by the key SortMode selects, ascending.
class TComparerTInfo2Item
{
public:
    explicit TComparerTInfo2Item(int sortMode) : FSortMode(sortMode) {}
    int Compare(const TInfo2Item& left, const TInfo2Item& right) const;
    // Sorts with the comparison above. Keys held protected are unprotected once per entry rather than once per
    // comparison, and wiped afterwards.
    void Sort(QVector<TInfo2Item*>& items) const;

private:
    int FSortMode;
};

// One row of the entry list: a header (Item null) or an entry or folder.
struct TListRow
{
    QString Header;
    TInfo2Item* Item = nullptr;
    bool isHeader() const { return Item == nullptr; }
};
using TListRows = QVector<TListRow>;

// A folder's content (also the recycle bin's): header "Folder" and the folders, then one header per entry class
// in class order with that class's entries, each group sorted.
TListRows CollectionRows(const TInfo2Items& collection, int sortMode);
// The favorites in the database's order, under the header "Favorites"; fingerprints without a listed entry are
// left out.
TListRows FavoritesRows(const TPassFile& database);
// The search text the box's text stands for: without leading and trailing characters up to U+0020.
QString SearchTextOf(const QString& boxText);
// The protected values a search looks at besides the name, in their stored form: the user name, URL and comment
// under the fixed key, then the custom field values under the entry's field key (or the fixed key without one).
// Appended to `texts` as copies, so that they can be matched away from the entry, on another thread, while the
// entry may change.
void AppendSearchValues(const TInfo2Item& item, std::vector<QByteArray>& texts);
// True when the name or one of those values (as appended) contains `upperText` (already upper-cased), after
// upper-casing the value. Each value is unprotected, matched and wiped at once. A value that cannot be unprotected
// (a custom field under a second password not entered yet) does not match.
bool ValuesMatch(const QString& name, std::span<const QByteArray> texts, const TKey128* fieldKey,
                 const QString& upperText);
bool EntryMatches(const TInfo2Item& item, const QString& upperText);
// The row to select after a refill: the first one below the first header when there are several rows, else -1.
int DefaultSelectedRow(const TListRows& rows);

// Row texts.
QString RowTitle(const TInfo2Item& item, bool searchMode);
QString RowDetail(const TInfo2Item& item);
// The URL cut before the first '#', '&', ';' or '?' and shortened to 300 characters plus "...".
QString ShortenedURL(const QString& url);
// Image position of an entry or folder; `database` null when none is open. An entry without a usable image shows
// its class's image.
int GetImageIndex(const TInfo2Item& item, const TPassFile* database);
