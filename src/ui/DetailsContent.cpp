/*
 * Builds what the details panel shows for a chosen entry, a folder or the database root: title,
 * image, type line and labelled rows. MakeDetailsContent picks the case. Folders go to folderRows,
 * documents get their dates, category and comments, and most other classes follow their layout
 * through layoutRows. RowBuilder wraps the field lookups and row appends these share, and every
 * row passes through AddDetailRow, which drops empty values and ends labels with a colon. A secret
 * row holds only a mask of asterisks and a callback that can read the clear value again.
 */
#include "ui/DetailsContent.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "crypto/Wiping.h"
#include "model/Clock.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "settings/DisplayNames.h"
#include "ui/EntryLayout.h"
#include "ui/EntryListLogic.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <initializer_list>

namespace {

// The clear text is taken by value so that this copy can be wiped once its length is known; "abc"
// gives "***".
QString maskOf(QString clear)
{
    const QString mask(clear.size(), QLatin1Char('*'));
    WipeString(clear);
    return mask;
}

// The secret is read once, only to size the mask, and an empty secret adds no row. The row keeps
// the callback rather than the clear text, so the value is read from the item again when asked
// for.
void addSecretRow(QVector<TDetailRow>& rows, const QString& label, std::function<QString()> secret)
{
    const QString mask = maskOf(secret());
    if (mask.isEmpty())
        return;
    AddDetailRow(rows, label, mask, 2);
    rows.last().Secret = std::move(secret);
}

class RowBuilder
{
public:
    RowBuilder(TInfo2Item& item, QVector<TDetailRow>& rows) : FItem(item), FRows(rows) {}

    // Numbers out of range, negatives included, give null, so callers skip fields the entry does
    // not have.
    const TLwkField* field(int n) const { return n >= 0 && n < FItem.Fields().Count() ? FItem.Fields()[n] : nullptr; }
    QString caption(int n) const
    {
        const TLwkField* f = field(n);
        return f ? FieldCaption(f->name) : QString();
    }
    // Kind 2 makes masked rows whose callback captures the item's address and the field number,
    // not the value.
    void fields(std::initializer_list<int> numbers, int kind)
    {
        for (int n : numbers) {
            if (kind == 2) {
                if (field(n))
                    addSecretRow(FRows, caption(n), [item = &FItem, n] { return item->Fields()[n]->GetValue(); });
            } else if (const TLwkField* f = field(n)) {
                AddDetailRow(FRows, caption(n), f->GetValue(), kind);
            }
        }
    }
    // A field holding a whole number of days, shown as a short date (today when it is no number).
    void dateField(int n)
    {
        const TLwkField* f = field(n);
        if (!f)
            return;
        const QString text = f->GetValue();
        if (text.isEmpty())
            return;
        const qint64 today = qint64(TClock::Today());
        AddDetailRow(FRows, caption(n), ShortDateText(double(DayNumberOf(text, today))), 1);
    }
    void text(const char* label, const QString& value, int kind) { AddDetailRow(FRows, LwTr(label), value, kind); }
    // Dates at or above NoExpiryDate read "Never". A day of 1 or less is taken as unset and adds
    // no row.
    void expires(const QString& label)
    {
        if (FItem.EDate >= NoExpiryDate)
            AddDetailRow(FRows, label, LwTr("Never"), 0);
        else if (FItem.EDate > 1)
            AddDetailRow(FRows, label, ShortDateText(FItem.EDate), 0);
    }
    // Days of 1 or less count as unset and add no row.
    void dated(const char* label, double day)
    {
        if (day > 1)
            text(label, DateTimeText(day), 0);
    }
    void category() { text(LwTrNoop("Category"), FItem.Category, 0); }
    // Kind 7 keeps the comment's line breaks, as AddDetailRow shows.
    void comments() { text(LwTrNoop("Comments"), FItem.GetComment(), 7); }

private:
    TInfo2Item& FItem;
    QVector<TDetailRow>& FRows;
};

// The rows of an entry follow its class's layout, so that the panel and the editor show a class alike. A secret
// is unprotected only when the entry may be read and its second password is known.
void layoutRows(TInfo2Item& item, QVector<TDetailRow>& rows)
{
    RowBuilder b(item, rows);
    // Take a readable entry with SecondEye set and no second key: secretsShown is false, so its
    // secret and generated rows are left out entirely. For login classes the extra fields after
    // the URL are left out as well.
    const bool secretsShown = item.CanRead() && !(item.SecondEye && !item.SecondKey());
    const bool loginClass = item.InfoClass() == icPassword || item.InfoClass() == icRDP;
    for (const TEntryRow& row : EntryRows(item.InfoClass())) {
        const QString label = RowLabel(row, item, true);
        const bool secret = row.Kind == rkSecret || row.Kind == rkGenerated;
        // Addresses and paths become kind 3, which, like 7, keeps line breaks. Other kinds pass
        // through unchanged.
        const int shownKind = secret ? 2 : row.Kind == rkAddress || row.Kind == rkPath ? 3 : row.Kind;
        if (secret && !secretsShown)
            continue;
        switch (row.Binding) {
        case TRowBinding::ID:
            break;
        case TRowBinding::User:
            AddDetailRow(rows, label, item.GetLogin(), shownKind);
            break;
        case TRowBinding::Password:
            addSecretRow(rows, label, [it = &item] { return it->GetPass(); });
            break;
        case TRowBinding::URL:
            AddDetailRow(rows, label, item.GetURL(), shownKind);
            // For password and RDP entries, each custom field follows the URL as a masked row
            // labelled with the field's raw name.
            if (loginClass && secretsShown)
                for (int n = 0; n < item.Fields().Count(); ++n)
                    addSecretRow(rows, item.Fields()[n]->name, [it = &item, n] { return it->Fields()[n]->GetValue(); });
            break;
        case TRowBinding::Category:
            b.category();
            break;
        case TRowBinding::Importance:
            // Medium importance adds no row.
            if (item.Importance != imMedium)
                AddDetailRow(rows, label, ImportanceName(item.Importance), 0);
            break;
        case TRowBinding::EDate:
            // A card keeps its expiry as the month-and-year text it was given.
            if (row.Also & raMonthYearText)
                b.fields({3}, 1);
            else
                b.expires(label);
            break;
        case TRowBinding::Comment:
            if (loginClass) {
                b.dated(LwTrNoop("Last modified"), item.CDate());
                b.dated(LwTrNoop("Last accessed"), item.LastAccessed);
            }
            b.comments();
            break;
        case TRowBinding::Field:
            if (row.List == TRowList::CardTypes) {
                if (const TLwkField* type = b.field(row.Field); type && !type->GetValue().isEmpty())
                    AddDetailRow(rows, label, CardTypeName(type->GetValue().toInt()), 0);
            } else if (row.Kind == rkDate) {
                b.dateField(row.Field);
            } else {
                // Name rows are shown as plain kind 1 rows.
                b.fields({row.Field}, shownKind == rkName ? 1 : shownKind);
            }
            break;
        }
    }
}

void entryRows(TInfo2Item& item, QVector<TDetailRow>& rows)
{
    switch (item.InfoClass()) {
    case icDocument: {
        RowBuilder b(item, rows);
        b.dated(LwTrNoop("Last modified"), item.CDate());
        b.dated(LwTrNoop("Last accessed"), item.LastAccessed);
        b.category();
        b.comments();
        break;
    }
    case icPuTTy:
    case icTeamViewer: // their settings are for the programs they start, not for reading
        break;
    default:
        layoutRows(item, rows);
        break;
    }
}

void folderRows(TInfo2Item& folder, QVector<TDetailRow>& rows)
{
    RowBuilder b(folder, rows);
    b.category();
    // The counts are brought up to date before they are read, so the numbers shown match the
    // folder's current sub-items.
    folder.SubItems().UpdateItemsCount();
    b.text(LwTrNoop("Passwords"), QString::number(folder.SubItems().ItemsCount()), 0);
    b.text(LwTrNoop("Folders"), QString::number(folder.SubItems().GroupsCount()), 0);
    b.text(LwTrNoop("Location"), folder.GetLocation(), 0);
    b.dated(LwTrNoop("Last modified"), folder.CDate());
    b.comments();
}

} // namespace

void AddDetailRow(QVector<TDetailRow>& rows, const QString& label, const QString& value, int kind)
{
    if (value.isEmpty())
        return;
    TDetailRow row;
    // A label that already holds a colon stays as it is: "Host:" stays "Host:", while "Host"
    // becomes "Host:".
    row.Label = label.contains(QLatin1Char(':')) ? label : label + QLatin1Char(':');
    // For every kind but 7 and 3, each CR LF, LF or CR becomes two spaces, so "a\r\nb" becomes "a
    // b". CR LF is replaced first so that it turns into two spaces, not four.
    row.Value = (kind == 7 || kind == 3) ? value
                                         : QString(value)
                                               .replace(QStringLiteral("\r\n"), QStringLiteral("  "))
                                               .replace(QLatin1Char('\n'), QStringLiteral("  "))
                                               .replace(QLatin1Char('\r'), QStringLiteral("  "));
    row.Kind = kind;
    rows.append(std::move(row));
}

QString ShortDateText(double day)
{
    return QLocale().toString(QDateTimeFromDateTime(day).date(), QLocale::ShortFormat);
}

QString DateTimeText(double day)
{
    return QLocale().toString(QDateTimeFromDateTime(day), QLocale::ShortFormat);
}

TDetailsContent MakeDetailsContent(TInfo2Item* item, const TPassFile* database, const QString& nodeCaption,
                                   int itemRows)
{
    TDetailsContent c;
    if (!item) {
        c.Image = ImageDatabaseRoot;
        // With no item the root is shown. The title falls back to "Lockwell" when there is no
        // database or the caption is empty, and the object count from itemRows is shown only with
        // a database.
        c.Title = (!database || nodeCaption.isEmpty()) ? QStringLiteral("Lockwell") : nodeCaption;
        if (database)
            c.TypeLine = FormatPlaces(LwTr("%d objects"), {QString::number(itemRows)});
        return c;
    }
    c.Title = item->ID;
    c.Image = GetImageIndex(*item, database);
    if (item->IsGroup) {
        c.TypeLine = LwTr("Folder");
        folderRows(*item, c.Rows);
        return c;
    }
    c.TypeLine = InfoClassName(item->InfoClass());
    c.ShowFavorite = true;
    // The favourite flag is looked up by fingerprint and is false without a database.
    c.Favorite = database && database->Favorites.contains(item->FingerPrint());
    // Information entries show their first field as the memo, or no memo text when they have no
    // fields, and get no rows.
    if (item->InfoClass() == icInformation) {
        c.ShowMemo = true;
        if (item->Fields().Count() > 0)
            c.MemoText = item->Fields()[0]->GetValue();
        return c;
    }
    entryRows(*item, c.Rows);
    return c;
}
