// The reading commands: info, ls, show, search.

#include "cli/CliDatabase.h"
#include "cli/CliSupport.h"
#include "cli/CommandArgs.h"
#include "cli/Commands.h"
#include "cli/EntryPath.h"
#include "cli/JsonOutput.h"
#include "cli/Printable.h"
#include "cli/TerminalColumns.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "model/Attachment.h"
#include "model/Info2Item.h"
#include "model/LwkField.h"
#include "model/TANItem.h"
#include "policy/ItemVisibility.h"
#include "settings/DisplayNames.h"
#include <QFileInfo>
#include <QJsonArray>

namespace {

// Stands in the text output wherever a secret is not shown: the password, hidden fields and TANs.
// The JSON output uses null instead.
const QString HiddenValue = QStringLiteral("********");

// Any type the switch does not return for, ftUnknown included, falls through to the translated
// "unknown".
QString FileTypeText(TFileType type)
{
    switch (type) {
    case ftLWKD:
        return QStringLiteral("LWKD");
    case ftLWKE:
        return QStringLiteral("LWKE");
    case ftLWK:
        return QStringLiteral("LWK");
    case ftLWKX:
        return QStringLiteral("LWKX");
    case ftUnknown:
        break;
    }
    return LwTr("unknown");
}

// Relies on DateJson's null for "no date". A zero date or one past NoExpiryDate prints as "-".
QString DateText(double value)
{
    const QJsonValue date = DateJson(value);
    return date.isNull() ? QStringLiteral("-") : date.toString();
}

// Walks a list in tree order, handing each item the window's lists show (the read or use right) with its path;
// `recursive` descends into folders. As the window's folder tree and search do, it descends into every folder,
// also one that its own list leaves out, since entries below it may carry their own rights.
template <typename Visit> void walk(const TInfo2Items& list, const QString& prefix, bool recursive, Visit&& visit)
{
    for (const TInfo2Item* item : list) {
        // Top-level items get their bare name and deeper ones are joined with "/", so "Cards"
        // under "Banking" gets the path "Banking/Cards".
        const QString path = prefix.isEmpty() ? item->ID : prefix + QLatin1Char('/') + item->ID;
        // IsListed only decides whether the item is handed to `visit`. Descending into folders is
        // decided separately below.
        if (IsListed(*item))
            visit(*item, path);
        // A folder that is not listed is still descended into, and its listed children are visited
        // under its full path.
        if (recursive && item->IsGroup)
            walk(item->SubItems(), path, true, visit);
    }
}

} // namespace

int CmdInfo(const QStringList& argv)
{
    TCommandArgs args(QStringLiteral("info"), QStringLiteral("FILE"),
                      LwTr("Show the clear header of a database (no password needed)."));
    args.jsonOption();
    // Exactly one positional argument is taken. When parse returns false, the command ends with
    // ExitOk without opening anything.
    if (!args.parse(argv, 1, 1))
        return ExitOk;
    TCurFile file;
    CheckReadableFile(args.positional(0));
    // The absolute path is stored before the header is read, so later reads do not depend on the
    // working directory.
    file.LocalFileName = QFileInfo(args.positional(0)).absoluteFilePath();
    ReadFileHeader(file);
    // Only LWKD and LWKE headers are accepted. LWK and LWKX are rejected here even though
    // FileTypeText can name them.
    if (file.FileType != ftLWKD && file.FileType != ftLWKE)
        throw EInvalidFileFormat(LwTr("Invalid file format."));
    // Any KDF other than PBKDF2 is reported as LMD, and any encryption other than AES-CBC as
    // AES-ECB.
    const bool pbkdf2 = file.KDFType == kdfPBKDF2;
    const QString kdf = pbkdf2 ? QStringLiteral("PBKDF2") : QStringLiteral("LMD");
    const QString cipher = file.EncType == etAES_CBC ? QStringLiteral("AES-CBC") : QStringLiteral("AES-ECB");
    if (args.isSet(QStringLiteral("json"))) {
        QJsonObject object;
        object.insert(QStringLiteral("fileType"), FileTypeText(file.FileType));
        object.insert(QStringLiteral("authentication"), AuthTypeText(file.AuthType));
        object.insert(QStringLiteral("passwordRequired"), UsesPassword(file.AuthType));
        object.insert(QStringLiteral("keyFileRequired"), UsesKeyFile(file.AuthType));
        object.insert(QStringLiteral("encryption"), cipher);
        object.insert(QStringLiteral("kdf"), kdf);
        // An iteration count is only written for PBKDF2.
        if (pbkdf2)
            object.insert(QStringLiteral("iterations"), file.KDFIterations);
        object.insert(QStringLiteral("hint"), file.Hint);
        object.insert(QStringLiteral("comments"), file.Comments);
        PrintJson(object);
        return ExitOk;
    }
    // The text form leaves out an empty hint or empty comments, while the JSON form always carries
    // both fields.
    Out().line(LwTr("File type:      %1").arg(FileTypeText(file.FileType)));
    Out().line(LwTr("Authentication: %1").arg(AuthTypeText(file.AuthType)));
    Out().line(LwTr("Encryption:     %1").arg(cipher));
    Out().line(LwTr("Key derivation: %1").arg(pbkdf2 ? LwTr("PBKDF2, %1 iterations").arg(file.KDFIterations) : kdf));
    if (!file.Hint.isEmpty())
        Out().line(LwTr("Hint:           %1").arg(Printable(file.Hint)));
    if (!file.Comments.isEmpty())
        Out().line(LwTr("Comments:       %1").arg(Printable(file.Comments)));
    return ExitOk;
}

int CmdList(const QStringList& argv)
{
    TCommandArgs args(QStringLiteral("ls"), QStringLiteral("FILE [FOLDER]"),
                      LwTr("List a folder (the top level by default); folders end in \"/\"."));
    args.option({QStringLiteral("R"), QStringLiteral("recursive")}, LwTr("List the folders below as well."));
    args.option({QStringLiteral("l"), QStringLiteral("long")}, LwTr("Show fingerprint and class as well."));
    args.option({QStringLiteral("trash")}, LwTr("List the trash (with where each entry came from)."));
    args.keyFileOption();
    args.jsonOption();
    if (!args.parse(argv, 1, 2))
        return ExitOk;
    TCliDatabase database(args.positional(0), args.value(QStringLiteral("key-file")));
    const bool json = args.isSet(QStringLiteral("json"));
    const bool longForm = args.isSet(QStringLiteral("long"));
    QJsonArray array;

    if (args.isSet(QStringLiteral("trash"))) {
        // The trash is a flat list, so it is not walked. Entries that IsListed rejects are skipped
        // just as in the tree.
        for (const TInfo2Item* item : database.db().TrashCan) {
            if (!IsListed(*item))
                continue;
            // The folder it came from is kept as that folder's fingerprint; gone or empty means the top level.
            const TInfo2Item* source = item->SourceID.isEmpty() ? nullptr : database.db().FindItem(item->SourceID);
            // The origin always ends in "/", for example "Banking/", or just "/" when the source
            // folder is missing or the top level.
            const QString origin = source ? EntryPathOf(*source) + QLatin1Char('/') : QStringLiteral("/");
            const QString name = item->IsGroup ? item->ID + QLatin1Char('/') : item->ID;
            if (json) {
                // The item's own name serves as its path, because the origin is reported
                // separately.
                QJsonObject object = EntrySummaryJson(*item, item->ID);
                object.insert(QStringLiteral("origin"), origin);
                object.insert(QStringLiteral("deleted"), DateJson(item->DeletionTime));
                array.append(object);
            } else {
                Out().line(Printable(name) + QLatin1Char('\t') + Printable(origin));
            }
        }
        if (json)
            PrintJson(array);
        return ExitOk;
    }

    // An empty folder argument lists the top level, as FindFolderList treats an empty path that
    // way.
    const TInfo2Items& list = FindFolderList(database.db(), args.positional(1));
    const bool recursive = args.isSet(QStringLiteral("recursive"));
    // JSON entries carry the plain path. Text lines mark folders with a trailing "/", and --long
    // puts the fingerprint and the class (or "Folder") before the path, separated by tabs.
    walk(list, QString(), recursive, [&](const TInfo2Item& item, const QString& path) {
        if (json) {
            array.append(EntrySummaryJson(item, path));
            return;
        }
        QString text = Printable(item.IsGroup ? path + QLatin1Char('/') : path);
        if (longForm)
            text = item.FingerPrint() + QLatin1Char('\t') +
                   (item.IsGroup ? LwTr("Folder") : InfoClassName(item.InfoClass())) + QLatin1Char('\t') + text;
        Out().line(text);
    });
    if (json)
        PrintJson(array);
    return ExitOk;
}

int CmdShow(const QStringList& argv)
{
    TCommandArgs args(QStringLiteral("show"), QStringLiteral("FILE ENTRY"),
                      LwTr("Show an entry (path or fingerprint); secret values stay hidden unless asked for."));
    args.option({QStringLiteral("s"), QStringLiteral("show-secrets")},
                LwTr("Show the password, hidden fields and TANs."));
    args.keyFileOption();
    args.jsonOption();
    if (!args.parse(argv, 2, 2))
        return ExitOk;
    TCliDatabase database(args.positional(0), args.value(QStringLiteral("key-file")));
    // FindEntry throws for an unknown reference, so `item` is never null below.
    TInfo2Item* item = FindEntry(database.db(), args.positional(1));
    const bool secrets = args.isSet(QStringLiteral("show-secrets"));
    // Opening an entry is what the editor's check guards; that also asks for a second password.
    database.check(TGuardedOperation::Edit, FolderOf(*item->Collection()), item);
    const QString path = EntryPathOf(*item);

    QJsonObject object = EntrySummaryJson(*item, path);
    QString password;
    // A folder only adds its count of direct children. Every other key below is only for entries.
    if (!item->IsGroup) {
        object.insert(QStringLiteral("username"), item->GetLogin());
        object.insert(QStringLiteral("url"), item->GetURL());
        object.insert(QStringLiteral("notes"), item->GetComment());
        // The password is only read out when it is to be shown, and it is wiped before the command
        // returns.
        if (secrets)
            password = item->GetPass();
        object.insert(QStringLiteral("password"), secrets ? QJsonValue(password) : QJsonValue(QJsonValue::Null));
        object.insert(QStringLiteral("created"), DateJson(item->Created));
        object.insert(QStringLiteral("modified"), DateJson(item->CDate()));
        object.insert(QStringLiteral("expires"), DateJson(item->EDate));
        QJsonArray fields;
        // The "hidden" flag is always written. A hidden field's value is null unless
        // --show-secrets is given, while a visible field always carries its value.
        for (const TLwkField* field : item->Fields()) {
            QJsonObject f;
            f.insert(QStringLiteral("name"), field->name);
            f.insert(QStringLiteral("caption"), FieldCaption(field->name));
            f.insert(QStringLiteral("hidden"), !field->Visible);
            f.insert(QStringLiteral("value"),
                     field->Visible || secrets ? QJsonValue(field->GetValue()) : QJsonValue(QJsonValue::Null));
            fields.append(f);
        }
        object.insert(QStringLiteral("fields"), fields);
        QJsonArray tans;
        for (const TTANItem* tan : item->TANs()) {
            QJsonObject t;
            t.insert(QStringLiteral("number"), tan->sNumber);
            // A TAN's number, used state and comment are always given, and its value only with
            // --show-secrets.
            t.insert(QStringLiteral("value"), secrets ? QJsonValue(tan->GetValue()) : QJsonValue(QJsonValue::Null));
            t.insert(QStringLiteral("used"), tan->IsUsed());
            t.insert(QStringLiteral("comment"), tan->Comment);
            tans.append(t);
        }
        object.insert(QStringLiteral("tans"), tans);
        QJsonArray attachments;
        for (const TAttachment* attachment : item->Attachments())
            attachments.append(attachment->FileName);
        object.insert(QStringLiteral("attachments"), attachments);
    } else {
        object.insert(QStringLiteral("children"), item->SubItems().Count());
    }

    if (args.isSet(QStringLiteral("json"))) {
        PrintJson(object);
    } else {
        // The values stand in one column after the widest caption, counted in terminal columns: a Japanese
        // caption is twice as wide as its count of characters.
        QList<QPair<QString, QString>> rows;
        // Rows are collected first because the padding width is only known once all captions are
        // in.
        auto row = [&rows](const QString& caption, const QString& value) { rows.append({caption, value}); };
        row(LwTr("Name:"), item->ID);
        row(LwTr("Path:"), path);
        row(LwTr("Fingerprint:"), item->FingerPrint());
        if (item->IsGroup) {
            row(LwTr("Type:"), LwTr("Folder"));
            row(LwTr("Children:"), QString::number(item->SubItems().Count()));
        } else {
            // The text form reuses the values already in the JSON object rather than reading them
            // from the entry again.
            row(LwTr("Class:"), object.value(QStringLiteral("class")).toString());
            row(LwTr("User name:"), object.value(QStringLiteral("username")).toString());
            row(LwTr("Password:"), secrets ? password : HiddenValue);
            row(LwTr("URL:"), object.value(QStringLiteral("url")).toString());
            row(LwTr("Created:"), DateText(item->Created));
            row(LwTr("Modified:"), DateText(item->CDate()));
            row(LwTr("Expires:"), DateText(item->EDate));
        }
        // For example, if the widest caption is "Fingerprint:" at 12 columns, every caption is
        // padded to 12 columns followed by one space.
        int captionColumns = 0;
        for (const auto& [caption, value] : rows)
            captionColumns = qMax(captionColumns, TerminalColumns(caption));
        for (const auto& [caption, value] : rows)
            Out().line(PadToColumns(caption, captionColumns) + QLatin1Char(' ') + Printable(value));
        // Notes, fields, TANs and attachments follow the rows as indented blocks, and each block
        // is printed only when it is not empty.
        if (!item->IsGroup) {
            const QString notes = object.value(QStringLiteral("notes")).toString();
            if (!notes.isEmpty()) {
                Out().line(LwTr("Notes:"));
                // Each line of the notes is indented and passed through Printable on its own, so a
                // note of several lines stays under its heading.
                for (const QString& line : notes.split(QLatin1Char('\n')))
                    Out().line(QStringLiteral("  ") + Printable(line));
            }
            const QJsonArray fields = object.value(QStringLiteral("fields")).toArray();
            if (!fields.isEmpty()) {
                Out().line(LwTr("Fields:"));
                for (const QJsonValue& f : fields) {
                    const QJsonObject field = f.toObject();
                    // A null value means the field is hidden and secrets were not asked for, so
                    // HiddenValue is printed in its place.
                    const QJsonValue value = field.value(QStringLiteral("value"));
                    Out().line(QStringLiteral("  %1: %2")
                                   .arg(Printable(field.value(QStringLiteral("caption")).toString()),
                                        value.isNull() ? HiddenValue : Printable(value.toString())));
                }
            }
            const QJsonArray tans = object.value(QStringLiteral("tans")).toArray();
            if (!tans.isEmpty()) {
                Out().line(LwTr("TANs:"));
                for (const QJsonValue& t : tans) {
                    const QJsonObject tan = t.toObject();
                    const QJsonValue value = tan.value(QStringLiteral("value"));
                    // Used TANs get " (used)" after their value.
                    Out().line(QStringLiteral("  %1: %2%3")
                                   .arg(Printable(tan.value(QStringLiteral("number")).toString()),
                                        value.isNull() ? HiddenValue : Printable(value.toString()),
                                        tan.value(QStringLiteral("used")).toBool() ? LwTr(" (used)") : QString()));
                }
            }
            const QJsonArray attachments = object.value(QStringLiteral("attachments")).toArray();
            if (!attachments.isEmpty()) {
                Out().line(LwTr("Attachments:"));
                for (const QJsonValue& a : attachments)
                    Out().line(QStringLiteral("  ") + Printable(a.toString()));
            }
        }
    }
    // The local copy of the password is wiped in both output forms. The output is only flushed
    // with flushAndWipe when secrets may have been written.
    WipeString(password);
    if (secrets)
        Out().flushAndWipe();
    return ExitOk;
}

int CmdSearch(const QStringList& argv)
{
    TCommandArgs args(QStringLiteral("search"), QStringLiteral("FILE TERM"),
                      LwTr("Find entries whose name, user name, URL, notes or field values contain TERM "
                           "(letter case ignored)."));
    args.keyFileOption();
    args.jsonOption();
    if (!args.parse(argv, 2, 2))
        return ExitOk;
    TCliDatabase database(args.positional(0), args.value(QStringLiteral("key-file")));
    const QString term = args.positional(1);
    const bool json = args.isSet(QStringLiteral("json"));
    QJsonArray array;
    // A match is a substring match with letter case ignored, so the term "bank" matches "Banking".
    auto has = [&term](const QString& text) { return text.contains(term, Qt::CaseInsensitive); };
    // An unprotected value is matched and wiped at once.
    auto secretHas = [&has](QString clear) {
        // `clear` is taken by value, so the copy the getter returned is the one that gets wiped
        // after the test.
        const bool found = has(clear);
        WipeString(clear);
        return found;
    };
    // Only what the window's search looks at: entries it lists (hidden ones would give their values away word by
    // word), and below every folder.
    walk(database.db().Passwords, QString(), true, [&](const TInfo2Item& item, const QString& path) {
        // Folders never match themselves, but walk still descends into them, so their entries are
        // searched.
        if (item.IsGroup)
            return;
        // The name is tested first, then the user name, the URL and the notes. Evaluation stops at
        // the first match, so later values are not read out.
        bool match =
            has(item.ID) || secretHas(item.GetLogin()) || secretHas(item.GetURL()) || secretHas(item.GetComment());
        // Field values under a second password that was not entered stay out of the search.
        if (!match && (item.CustomFieldKey() || !item.SecondEye)) {
            // The search stops at the first matching field, so the remaining field values are not
            // read out.
            for (const TLwkField* field : item.Fields())
                if (secretHas(field->GetValue())) {
                    match = true;
                    break;
                }
        }
        if (!match)
            return;
        // Each matching entry is reported once, by its path in tree order.
        if (json)
            array.append(EntrySummaryJson(item, path));
        else
            Out().line(Printable(path));
    });
    if (json)
        PrintJson(array);
    return ExitOk;
}
