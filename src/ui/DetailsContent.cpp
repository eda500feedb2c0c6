#include "ui/DetailsContent.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "settings/DisplayNames.h"
#include "ui/EntryListLogic.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <initializer_list>

namespace {

QString maskOf(QString clear)
{
    const QString mask(clear.size(), QLatin1Char('*'));
    WipeString(clear);
    return mask;
}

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

    const TLwkField* field(int n) const { return n >= 0 && n < FItem.Fields().Count() ? FItem.Fields()[n] : nullptr; }
    QString caption(int n) const
    {
        const TLwkField* f = field(n);
        return f ? FieldCaption(f->name) : QString();
    }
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
        bool ok = false;
        const qint64 days = text.trimmed().toLongLong(&ok);
        const QString shown =
            ok ? ShortDateText(double(days)) : QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
        AddDetailRow(FRows, caption(n), shown, 1);
    }
    void text(const char* label, const QString& value, int kind) { AddDetailRow(FRows, LwTr(label), value, kind); }
    void password(const char* label)
    {
        addSecretRow(FRows, LwTr(label), [item = &FItem] { return item->GetPass(); });
    }
    void expires()
    {
        if (FItem.EDate >= NoExpiryDate)
            text("Expires on", LwTr("Never"), 0);
        else if (FItem.EDate > 1)
            text("Expires on", ShortDateText(FItem.EDate), 0);
    }
    void dated(const char* label, double day)
    {
        if (day > 1)
            text(label, DateTimeText(day), 0);
    }
    void category() { text("Category", FItem.Category, 0); }
    void comments() { text("Comments", FItem.GetComment(), 7); }

private:
    TInfo2Item& FItem;
    QVector<TDetailRow>& FRows;
};

void entryRows(TInfo2Item& item, QVector<TDetailRow>& rows)
{
    RowBuilder b(item, rows);
    const bool secretsShown = item.CanRead() && !(item.SecondEye && !item.SecondKey());
    switch (item.InfoClass()) {
    case icPassword:
    case icRDP:
        b.text("User", item.GetLogin(), 4);
        if (secretsShown)
            b.password("Password");
        b.text("URL", item.GetURL(), 3);
        if (secretsShown)
            for (int n = 0; n < item.Fields().Count(); ++n)
                addSecretRow(rows, item.Fields()[n]->name, [it = &item, n] { return it->Fields()[n]->GetValue(); });
        b.category();
        if (item.Importance != imMedium)
            b.text("Importance", ImportanceName(item.Importance), 0);
        b.expires();
        b.dated("Last modified", item.CDate());
        b.dated("Last accessed", item.LastAccessed);
        b.comments();
        break;
    case icCreditCard:
        if (const TLwkField* type = b.field(0)) {
            const QString number = type->GetValue();
            if (!number.isEmpty())
                AddDetailRow(rows, b.caption(0), CardTypeName(number.toInt()), 0);
        }
        b.fields({1, 2, 3}, 1);
        b.fields({4}, 2);
        b.fields({5}, 1);
        b.fields({6}, 3);
        b.fields({7, 8}, 1);
        b.fields({9}, 2);
        b.comments();
        break;
    case icLicense:
        b.fields({0, 1, 2, 11, 3, 4}, 1);
        b.fields({5}, 3);
        b.fields({7}, 1);
        b.fields({8}, 2);
        b.dateField(9);
        b.fields({10}, 1);
        b.expires();
        b.category();
        b.comments();
        break;
    case icIdentity:
        b.fields({0, 2, 3, 1}, 1);
        b.fields({12}, 3);
        b.dateField(13);
        b.fields({4, 5, 16, 6, 7, 8, 9, 10, 11, 14, 15}, 1);
        b.category();
        b.comments();
        break;
    case icECCard:
        b.fields({0, 1, 2, 3, 4, 5}, 1);
        b.text("URL", item.GetURL(), 3);
        b.text("Login", item.GetLogin(), 1);
        b.password("Password");
        b.fields({6, 7, 8}, 1);
        b.fields({9}, 2);
        b.expires();
        b.comments();
        break;
    case icEncryptedFile:
        b.password("Password");
        b.category();
        b.comments();
        break;
    case icDocument:
        b.dated("Last modified", item.CDate());
        b.dated("Last accessed", item.LastAccessed);
        b.category();
        b.comments();
        break;
    default: // Information fills the memo; PuTTy and TeamViewer show no rows
        break;
    }
}

void folderRows(TInfo2Item& folder, QVector<TDetailRow>& rows)
{
    RowBuilder b(folder, rows);
    b.category();
    folder.SubItems().UpdateItemsCount();
    b.text("Passwords", QString::number(folder.SubItems().ItemsCount()), 0);
    b.text("Folders", QString::number(folder.SubItems().GroupsCount()), 0);
    b.text("Location", folder.GetLocation(), 0);
    b.dated("Last modified", folder.CDate());
    b.comments();
}

} // namespace

void AddDetailRow(QVector<TDetailRow>& rows, const QString& label, const QString& value, int kind)
{
    if (value.isEmpty())
        return;
    TDetailRow row;
    row.Label = label.contains(QLatin1Char(':')) ? label : label + QLatin1Char(':');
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
    c.Favorite = database && database->Favorites.contains(item->FingerPrint());
    if (item->InfoClass() == icInformation) {
        c.ShowMemo = true;
        if (item->Fields().Count() > 0)
            c.MemoText = item->Fields()[0]->GetValue();
        return c;
    }
    entryRows(*item, c.Rows);
    return c;
}
