/*
 * Builds deterministic test databases and renders databases and entries as text for comparison. A
 * seeded builder makes every word, password and field value, so the same options always produce
 * the same database. FillSampleDatabase first creates the folder tree, then collects every list in
 * pre-order and deals entries to those lists round-robin, optionally adding history versions. The
 * dumper writes one name=value line per field, with doubles at 17 significant digits and nested
 * entries indented, so two dumps are equal only when the databases match field for field.
 */
#include "SampleDatabase.h"

#include "model/Info2Item.h"
#include "model/PassFile.h"
#include <QStringList>
#include <random>
#include <vector>

namespace testsupport {

namespace {

// The vocabulary for names, notes and field values; WordCount follows its length.
const char* const Words[] = {"alpha",  "bravo",  "charlie", "delta", "echo",    "foxtrot",  "golf",    "hotel",
                             "india",  "juliet", "kilo",    "lima",  "mike",    "november", "oscar",   "papa",
                             "quebec", "romeo",  "sierra",  "tango", "uniform", "victor",   "whiskey", "xray"};
constexpr int WordCount = int(sizeof(Words) / sizeof(Words[0]));

class TSampleBuilder
{
public:
    // The generator is seeded from the options, and O keeps a reference to them, so the options
    // must outlive the builder.
    explicit TSampleBuilder(const TSampleOptions& options) : O(options), FRandom(options.Seed) {}

    QString word() { return QString::fromLatin1(Words[pick(WordCount)]); }
    // The 32-bit draw modulo n gives 0 to n-1; n must be positive.
    int pick(int n) { return int(FRandom() % unsigned(n)); }

    QString password()
    {
        // The set leaves out l, I, O, 0 and 1.
        static const char Chars[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789!$%&()*+-";
        QString text;
        // 12 to 20 characters. sizeof(Chars) - 1 leaves out the terminating null, so it is never
        // picked.
        const int length = 12 + pick(9);
        for (int i = 0; i < length; ++i)
            text.append(QLatin1Char(Chars[pick(int(sizeof(Chars)) - 1)]));
        return text;
    }

    QString notes()
    {
        QString text;
        text.reserve(O.NotesLength + 16);
        // Words end with a space or, one time in eight, a full stop and a newline. The text is
        // then cut to NotesLength and trimmed, so it can come out slightly shorter, and a length
        // of zero or less gives an empty note.
        while (text.size() < O.NotesLength) {
            text.append(word());
            text.append(pick(8) == 0 ? QStringLiteral(".\n") : QStringLiteral(" "));
        }
        text.truncate(O.NotesLength);
        return text.trimmed();
    }

    // Apart from the random words and password, every field follows from number, so tests can
    // predict it. Every third entry has no LastAccessed, every seventh expires a year after stamp,
    // every fifth is in Work, every fourth is tagged, and UsageCount cycles from 0 to 10. Created
    // lies 30 days before stamp.
    void fillEntry(TInfo2Item& e, int number, double stamp)
    {
        const QString site = word() + QString::number(number);
        e.ID = QStringLiteral("%1 account %2").arg(site, QString::number(number));
        e.SetLogin(QStringLiteral("user%1@%2.example.com").arg(number).arg(word()));
        e.SetPass(password());
        e.SetURL(QStringLiteral("https://www.%1.example.com/login").arg(site));
        e.SetComment(notes());
        e.SetCDate(stamp);
        e.Created = stamp - 30;
        e.LastAccessed = (number % 3 == 0) ? 0 : stamp + 0.25;
        if (number % 7 == 0)
            e.EDate = stamp + 365;
        e.Importance = number % 3;
        e.Category = (number % 5 == 0) ? QStringLiteral("Work") : QString();
        e.Tags = (number % 4 == 0) ? QStringLiteral("mail;shop") : QString();
        e.UsageCount = number % 11;
        for (int f = 0; f < O.CustomFields; ++f) {
            TLwkField* field = e.Fields().Add();
            field->name = QStringLiteral("Field %1").arg(f + 1);
            field->SetValue(QStringLiteral("%1-%2").arg(word()).arg(pick(100000)));
            // The first custom field is hidden; the rest are visible.
            field->Visible = f != 0;
        }
    }

    const TSampleOptions& O;
    std::mt19937 FRandom;
};

// Pre-order: each folder's list is followed by the lists of its own subfolders, so Folder 1's
// contents come right after the root and before Folder 2's.
void collectFolders(TInfo2Items& list, std::vector<TInfo2Items*>& out)
{
    for (TInfo2Item* item : list) {
        if (item->IsGroup) {
            out.push_back(&item->SubItems());
            collectFolders(item->SubItems(), out);
        }
    }
}

TInfo2Item* addFolder(TInfo2Items& list, const QString& name, double stamp)
{
    TInfo2Item* folder = list.Add();
    folder->IsGroup = true;
    folder->ID = name;
    folder->SetCDate(stamp);
    return folder;
}

// Folders themselves are not counted, only entries at any depth.
int countIn(const TInfo2Items& list)
{
    int n = 0;
    for (const TInfo2Item* item : list)
        n += item->IsGroup ? countIn(item->SubItems()) : 1;
    return n;
}

} // namespace

void FillSampleDatabase(TPassFile& AFile, const TSampleOptions& AOptions)
{
    TSampleBuilder b(AOptions);
    // All folders share this stamp, and entry dates count back from it.
    const double stamp = 46000.5;
    // Folders are created before any entry, so in every list the folders come first.
    for (int t = 0; t < AOptions.TopFolders; ++t) {
        TInfo2Item* top = addFolder(AFile.Passwords, QStringLiteral("Folder %1").arg(t + 1), stamp);
        for (int s = 0; s < AOptions.SubFolders; ++s) {
            TInfo2Item* sub = addFolder(top->SubItems(), QStringLiteral("Sub %1.%2").arg(t + 1).arg(s + 1), stamp);
            for (int ss = 0; ss < AOptions.SubSubFolders; ++ss)
                addFolder(sub->SubItems(), QStringLiteral("Deep %1.%2.%3").arg(t + 1).arg(s + 1).arg(ss + 1), stamp);
        }
    }
    // The root list comes first, so entry 0 lands there. With 16 lists, entry 17 goes to index 1,
    // which is Folder 1's contents.
    std::vector<TInfo2Items*> lists{&AFile.Passwords};
    collectFolders(AFile.Passwords, lists);
    for (TInfo2Items* list : lists)
        list->Reserve(list->Count() + AOptions.Entries / int(lists.size()) + 1);
    for (int i = 0; i < AOptions.Entries; ++i) {
        TInfo2Item* e = lists[size_t(i) % lists.size()]->Add();
        // CDate goes back one day per entry and repeats every 500 entries.
        b.fillEntry(*e, i, stamp - (i % 500));
        // Entries 0, HistoryEvery, 2 × HistoryEvery and so on get HistoryVersions versions each; a
        // HistoryEvery of zero or less adds none.
        if (AOptions.HistoryEvery > 0 && i % AOptions.HistoryEvery == 0) {
            for (int v = 0; v < AOptions.HistoryVersions; ++v) {
                TInfo2Item* version = e->HistoryItems().Add();
                // Each version uses the same number, so its predictable fields match the entry's.
                // It is dated 600 + v days before stamp and takes the entry's fingerprint.
                b.fillEntry(*version, i, stamp - 600 - v);
                version->SetFingerPrint(e->FingerPrint());
            }
        }
    }
}

namespace {

class TDumper
{
public:
    QString out;

    void line(const char* name, const QString& value) { out += QLatin1String(name) + u'=' + value + u'\n'; }
    void line(const char* name, const QByteArray& value) { line(name, QString::fromUtf8(value)); }
    void line(const char* name, qint64 value) { line(name, QString::number(value)); }
    // 17 significant digits round-trip every double, so dates that differ only in the last bit
    // still give different text.
    void line(const char* name, double value) { line(name, QString::number(value, 'g', 17)); }
    void line(const char* name, bool value) { line(name, QString::fromLatin1(value ? "true" : "false")); }

    // The ID line takes the caller's indent and every other line two spaces more, so nesting depth
    // shows in the text.
    void entry(const TInfo2Item& e, const QString& indent)
    {
        out += indent;
        line("ID", e.ID);
        const QString in = indent + QStringLiteral("  ");
        auto l = [&](const char* name, const auto& value) {
            out += in;
            line(name, value);
        };
        l("IsGroup", e.IsGroup);
        l("FingerPrint", e.FingerPrint());
        l("InfoClass", qint64(e.InfoClass()));
        l("Pass", e.Pass);
        l("Login", e.Login);
        l("URL", e.URL);
        l("Comment", e.Comment);
        l("CDate", e.CDate());
        l("EDate", e.EDate);
        l("Importance", qint64(e.Importance));
        l("Template", e.Template);
        l("ACM", qint64(e.ACM));
        l("ImageIndex", qint64(e.ImageIndex));
        l("ImageCustom", e.ImageCustom);
        l("ParamStr", e.ParamStr);
        l("Category", e.Category);
        l("CustomBrowser", e.CustomBrowser);
        l("Created", e.Created);
        l("LastAccessed", e.LastAccessed);
        l("UsageCount", qint64(e.UsageCount));
        l("DoNotAddon", e.DoNotAddon);
        l("MarkAsSafe", e.MarkAsSafe);
        l("RndType", qint64(e.RndType));
        l("RndCustom", e.RndCustom);
        l("SourceID", e.SourceID);
        l("SafeMode", e.SafeMode);
        l("SecondEye", e.SecondEye);
        l("LoginId", e.LoginId);
        l("PassId", e.PassId);
        l("Tags", e.Tags);
        l("Author", e.Author);
        l("DeletedBy", e.DeletedBy);
        // Lists inside an entry are joined with '|'. Fields, TANs and attachments get one line
        // each in stored order, with attachment data written as hex.
        l("URLs", e.URLs().Items().join(u'|'));
        for (const TLwkField* f : e.Fields())
            l("Field", f->name + u'|' + f->Value + u'|' + f->InputId + u'|' + (f->Visible ? u'1' : u'0'));
        for (const TTANItem* t : e.TANs())
            l("TAN", t->sNumber + u'|' + t->Value + u'|' + QString::number(t->Used, 'g', 17) + u'|' +
                         QString::number(t->Amount.Scaled) + u'|' + t->Comment + u'|' + t->CCode);
        for (const TAttachment* a : e.Attachments())
            l("Attachment", a->FileName + u'|' + a->OriginalPath + u'|' + QString::number(a->LastModified, 'g', 17) +
                                u'|' + QString::fromLatin1(a->Data.toHex()));
        // Each history version is introduced by a History: line and indented two levels further;
        // child entries follow one level in.
        for (const TInfo2Item* version : e.HistoryItems()) {
            out += in + QStringLiteral("History:\n");
            entry(*version, in + QStringLiteral("  "));
        }
        for (const TInfo2Item* child : e.SubItems())
            entry(*child, in);
    }
};

} // namespace

// File settings come first in a fixed order, then the Passwords tree and the TrashCan tree, each
// top-level entry two spaces in.
QString DumpDatabase(const TPassFile& F)
{
    TDumper d;
    d.line("FingerPrint", F.FingerPrint);
    d.line("Templates", F.Templates.join(u'|'));
    d.line("LastExpiryCheck", F.LastExpiryCheck);
    d.line("BackupInterval", qint64(F.BackupInterval));
    d.line("LastBackup", F.LastBackup);
    d.line("LastModified", F.LastModified);
    d.line("BackupLocation", qint64(F.BackupLocation));
    d.line("BackupPath", F.BackupPath);
    d.line("BackupDisplayName", F.BackupDisplayName);
    d.line("LastShowEditPass", F.LastShowEditPass);
    d.line("KeepHistory", F.KeepHistory);
    d.line("MaxHistory", qint64(F.MaxHistory));
    d.line("PolicyForce", F.PolicyForce);
    d.line("DictionaryCheck", F.DictionaryCheck);
    d.line("PolicyMinLength", qint64(F.PolicyMinLength));
    d.line("PolicyIncludeAtLeast", F.PolicyIncludeAtLeast);
    d.line("PolicyMinGroups", qint64(F.PolicyMinGroups));
    d.line("PolicySelectedGroups", qint64(F.PolicySelectedGroups));
    d.line("AccessRights", qint64(F.AccessRights));
    d.line("AccessPolicy", F.AccessPolicy);
    d.line("AccessLimitDate", F.AccessLimitDate);
    d.line("Favorites", F.Favorites.join(u'|'));
    d.line("SitesToIgnore", F.SitesToIgnore.Items().join(u'|'));
    d.line("Categories", F.Categories.Items().join(u'|'));
    d.line("AccessAllow", F.AccessAllow.join(u'|'));
    d.line("AccessDeny", F.AccessDeny.join(u'|'));
    d.line("LogAcess", F.LogAcess);
    d.line("Comments", F.Comments);
    d.line("Hint", F.Hint);
    d.line("LastSyncTime", F.LastSyncTime);
    d.line("AuthType", qint64(F.AuthType));
    d.line("EncType", qint64(F.EncType));
    d.line("KDFType", qint64(F.KDFType));
    d.line("KDFIterations", qint64(F.KDFIterations));
    d.line("LWServer", F.LWServer);
    d.line("ServerTime", F.ServerTime);
    d.line("ServerPort", qint64(F.ServerPort));
    d.line("ServerUser", F.ServerUser);
    d.line("ServerID", F.ServerID);
    d.line("ReasonDelete", F.ReasonDelete);
    d.line("RecycleKeepNumber", qint64(F.RecycleKeepNumber));
    d.line("InfoClasses", qint64(F.InfoClasses));
    for (const auto& h : F.MPHistoryItems)
        d.line("MPHistory", h->Hash + u'|' + QString::number(h->Created, 'g', 17));
    for (const TLwkField* f : F.GlobalFields)
        d.line("GlobalField", f->name + u'|' + f->Value + u'|' + (f->Visible ? u'1' : u'0'));
    for (const auto& i : F.IconItems)
        d.line("Icon", QString::number(i->CRC) + u'|' + (i->Hidden ? u'1' : u'0') + u'|' +
                           QString::fromLatin1(i->SmallData.toHex()) + u'|' +
                           QString::fromLatin1(i->LargeData.toHex()));
    for (const auto& t : F.GenTemplates) {
        QStringList v{t->TemplateName, t->UseOnlyText, t->AdditionalText};
        // The flags and positions of each generator template, in this fixed order after its three
        // texts.
        for (int n : {int(t->UseOnlyChars), int(t->Lower), int(t->Upper), int(t->Numbers), int(t->Special), t->LowerPos,
                      t->UpperPos, t->NumbersPos, t->SpecialPos, t->AdditionalPos, int(t->Additional), int(t->ForcePwd),
                      int(t->Exclude2), int(t->NoConsecutive), t->MaxLength, t->Rounds, int(t->CheckDictionary)})
            v.append(QString::number(n));
        d.line("GenTemplate", v.join(u'|'));
    }
    d.out += QStringLiteral("Passwords:\n");
    for (const TInfo2Item* e : F.Passwords)
        d.entry(*e, QStringLiteral("  "));
    d.out += QStringLiteral("TrashCan:\n");
    for (const TInfo2Item* e : F.TrashCan)
        d.entry(*e, QStringLiteral("  "));
    return d.out;
}

// Starts with no indent, unlike the trees in DumpDatabase.
QString DumpEntry(const TInfo2Item& AItem)
{
    TDumper d;
    d.entry(AItem, QString());
    return d.out;
}

int CountEntries(const TPassFile& AFile)
{
    // Only the password tree is counted; the trash can and history versions are not.
    return countIn(AFile.Passwords);
}

} // namespace testsupport
