/*
 * Builds the portable XML document for a list of entries: a header and the entries' group tree,
 * plus, for the database's top list, the recycle bin, favorites, sites to ignore and categories.
 * TPortableTextWriter appends lines to FText in UTF-16. flush() encodes them to UTF-8 and hands
 * them to FSink. FSink is appendBytes into FOut, or, inside an encrypted group section, a cipher
 * encoder chained into a Base64 encoder chained into appendBytes. Text buffers are wiped before
 * reuse or release. The public functions wrap build() to return bytes or a string, or to write a
 * device or a file through TSafeFile.
 */
#include "formats/PortableWriter.h"

#include "crypto/Base64.h"
#include "crypto/BuiltInKeys.h"
#include "crypto/CipherStreams.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "formats/DatabaseKey.h"
#include "formats/PortableDates.h"
#include "formats/PortableSections.h"
#include "model/FolderDepth.h"
#include "model/Clock.h"
#include "model/DocumentNumbers.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "model/SafeFile.h"
#include "model/XmlText.h"
#include <QFileInfo>
#include <QStringEncoder>
#include <algorithm>
#include <utility>

namespace {

// Entries and folders in the whole tree below `list`.
int countEntries(const TInfo2Items& list)
{
    // Each item counts once plus its whole subtree; a folder holding two entries gives 3.
    int count = 0;
    for (const TInfo2Item* item : list)
        count += 1 + countEntries(item->SubItems());
    return count;
}

class TPortableTextWriter
{
public:
    // Encryption is decided only by comparing the key with the built-in empty-password key; any
    // other key encrypts the sections.
    TPortableTextWriter(const TPassFile& database, const TKey256& key, bool withSubfolders,
                        const TPortableFilter& filter)
        : F(database), FKey(key), FEncrypted(key != EmptyPasswordKey()), FWithSubfolders(withSubfolders),
          FFilter(filter)
    {
    }

    // The document as UTF-8 bytes; the caller wipes them.
    QByteArray build(const TInfo2Items& list, const QString& targetName);

private:
    static void lit(QString& out, const char16_t* text) { out += QStringView(text); }
    // Values are escaped here, while number, boolean and date write digits or a fixed format
    // unescaped; every helper ends its line with a newline.
    static void element(QString& out, const char16_t* open, QStringView value, const char16_t* close)
    {
        out += QStringView(open);
        appendXmlEscaped(out, value);
        out += QStringView(close);
        out += u'\n';
    }
    static void number(QString& out, const char16_t* open, qint64 value, const char16_t* close)
    {
        out += QStringView(open);
        out += QString::number(value);
        out += QStringView(close);
        out += u'\n';
    }
    static void boolean(QString& out, const char16_t* open, bool value, const char16_t* close)
    {
        out += QStringView(open);
        // Booleans are written as -1 for true and 0 for false.
        out += value ? u"-1" : u"0";
        out += QStringView(close);
        out += u'\n';
    }
    static void date(QString& out, const char16_t* open, TDateTime value, bool withTime, const char16_t* close)
    {
        out += QStringView(open);
        appendPortableDate(out, value, withTime);
        out += QStringView(close);
        out += u'\n';
    }
    // A secret value: copied out, written, wiped.
    static void secret(QString& out, const char16_t* open, QString value, const char16_t* close)
    {
        element(out, open, value, close);
        WipeString(value);
    }

    // Lines are written to FText and handed on in runs of whole entries, as UTF-8, to FSink: straight into the
    // document, or through the cipher and Base64 coders while an encrypted section is written. Neither the whole
    // text in UTF-16 nor the plain content of a section is ever held at once.
    void flush();
    void flushIfLarge()
    {
        // This is called only between whole entries, so a run can exceed kRun by one entry, which
        // the extra 4096 reserved for FText allows for.
        if (FText.size() >= kRun)
            flush();
    }
    void appendBytes(const char* data, qsizetype size);
    void groupSection(const char16_t* open, const TInfo2Items& source, const char16_t* close,
                      const QString& targetName);

    // `folder` is the group's own entry, null for the document's top group (named `rootName`). It is passed rather
    // than asked of the list: the children of a folder without any are a shared empty list that knows no owner.
    void writeGroup(QString& out, const TInfo2Item* folder, const TInfo2Items& list, const QString& rootName);
    void writeChildren(QString& out, const TInfo2Items& list);
    void writeItem(QString& out, const TInfo2Item& item);
    // Appends a section's lines, or in encrypted form the single line that replaces them.
    void section(QString& out, const char16_t* open, const QString& content, const char16_t* close);
    QString listText(const QStringList& items) const;

    const TPassFile& F;
    const TKey256& FKey;
    const bool FEncrypted;
    const bool FWithSubfolders;
    const TPortableFilter& FFilter;
    std::size_t FOpenGroups = 0;

    static constexpr qsizetype kRun = 32 * 1024;
    QString FText;
    QStringEncoder FEncoder{QStringEncoder::Utf8};
    QByteArray FEncoded;
    QByteArray FOut;
    TByteSink FSink;
};

void TPortableTextWriter::appendBytes(const char* data, qsizetype size)
{
    // The document holds plain secrets when it is not encrypted: a buffer it outgrows is wiped, not just released.
    if (FOut.size() + size > FOut.capacity())
        ReserveWiping(FOut, std::max(FOut.capacity() * 2, FOut.size() + size));
    FOut.append(data, size);
}

void TPortableTextWriter::flush()
{
    if (FText.isEmpty())
        return;
    // requiredSpace gives the worst-case UTF-8 size of the run; FEncoded only ever grows, and its
    // old bytes are wiped first because resizing may move them.
    const qsizetype room = FEncoder.requiredSpace(FText.size());
    if (FEncoded.size() < room) {
        WipeBytes(FEncoded);
        FEncoded.resize(room);
    }
    char* end = FEncoder.appendToBuffer(FEncoded.data(), FText);
    // Only the bytes actually produced, from the buffer start to `end`, are handed on and then
    // wiped.
    FSink(FEncoded.constData(), end - FEncoded.constData());
    WipeMemory(FEncoded.data(), std::size_t(end - FEncoded.constData()));
    // Keep the buffer for the next run; only its characters go.
    WipeMemory(FText.data(), std::size_t(FText.size()) * sizeof(QChar));
    // resize(0) keeps the capacity that the reserve in build set up.
    FText.resize(0);
}

void TPortableTextWriter::groupSection(const char16_t* open, const TInfo2Items& source, const char16_t* close,
                                       const QString& targetName)
{
    lit(FText, open);
    FText += u'\n';
    if (!FEncrypted) {
        writeGroup(FText, source.GetOwner(), source, targetName);
    } else {
        // This flush happens before the sink is swapped, so the opening tag and everything before
        // it reach the document unenciphered.
        flush();
        TBase64Encoder base64([this](const char* data, qsizetype size) { appendBytes(data, size); });
        TCipherEncoder cipher(FKey.data(), int(FKey.size()), false,
                              [&base64](const char* data, qsizetype size) { base64.Write(data, size); });
        // std::exchange installs the cipher sink and keeps the document sink for restoring
        // afterwards.
        const TByteSink document =
            std::exchange(FSink, [&cipher](const char* data, qsizetype size) { cipher.Write(data, size); });
        writeGroup(FText, source.GetOwner(), source, targetName);
        // The group's last run must reach the cipher before the sink is restored, or it would be
        // written in plain form.
        flush();
        FSink = document;
        // The cipher finishes first so that its final block passes into Base64, which then writes
        // its last group; both write straight through appendBytes, so the sink is already restored
        // by then.
        cipher.Finish();
        base64.Finish();
        // The newline ends the single Base64 line before the closing tag.
        FText += u'\n';
    }
    lit(FText, close);
    FText += u'\n';
    flush();
}

QString TPortableTextWriter::listText(const QStringList& items) const
{
    QString text;
    for (const QString& line : items) {
        text += line;
        text += u'\n';
    }
    // A list becomes Base64 of its lines joined with newlines as UTF-8; {"a","b"} encodes
    // "a\nb\n", followed by a newline outside the Base64.
    return QString::fromLatin1(Base64Encode(text.toUtf8())) + u'\n';
}

void TPortableTextWriter::section(QString& out, const char16_t* open, const QString& content, const char16_t* close)
{
    out += QStringView(open);
    out += u'\n';
    if (FEncrypted) {
        // These smaller sections are enciphered whole by ProtectPortableSection and written as one
        // line.
        out += ProtectPortableSection(content, FKey);
        out += u'\n';
    } else {
        // The unencrypted content already ends with the newline that listText adds.
        out += content;
    }
    out += QStringView(close);
    out += u'\n';
}

void TPortableTextWriter::writeGroup(QString& out, const TInfo2Item* owner, const TInfo2Items& list,
                                     const QString& rootName)
{
    // The document's top group is no folder of the tree; the folders below it may nest only as deep as a reader
    // takes, or the export would not import again.
    if (FOpenGroups > 0)
        CheckFolderDepth(FOpenGroups - 1);
    // The top group carries only the name and the database's fingerprint; folders add their image,
    // date, category and comment.
    if (owner == nullptr) {
        lit(out, u"<group name=\"");
        appendXmlEscaped(out, rootName);
        lit(out, u"\" fingerprint=\"");
        // Escaped although a well-formed fingerprint needs none: one read from a foreign file may be anything.
        appendXmlEscaped(out, F.FingerPrint);
        lit(out, u"\">\n");
    } else {
        lit(out, u"<group name=\"");
        appendXmlEscaped(out, owner->ID);
        lit(out, u"\" fingerprint=\"");
        appendXmlEscaped(out, owner->FingerPrint());
        lit(out, u"\" imageindex=\"");
        out += QString::number(owner->ImageIndex);
        lit(out, u"\" imagecustom=\"");
        out += owner->ImageCustom ? u'1' : u'0';
        lit(out, u"\" lastmod=\"");
        out += QString::fromLatin1(docnum::formatDate(owner->CDate()));
        lit(out, u"\" category=\"");
        appendXmlEscaped(out, owner->Category);
        lit(out, u"\" comments=\"");
        appendXmlEscaped(out, QString::fromUtf8(owner->Comment));
        lit(out, u"\">\n");
    }
    // The counter brackets the children, so nested writeGroup calls see their own depth.
    ++FOpenGroups;
    writeChildren(out, list);
    --FOpenGroups;
    // The reader closes the innermost element whatever its name, so the upper-case close tag
    // matches the lower-case opening one.
    lit(out, u"</GROUP>\n");
}

void TPortableTextWriter::writeChildren(QString& out, const TInfo2Items& list)
{
    for (const TInfo2Item* item : list) {
        // The filter is applied to folders as well, so a rejected folder drops its whole subtree.
        if (FFilter && !FFilter(*item))
            continue;
        if (item->IsGroup) {
            // Without subfolders, folders and everything in them are left out, and only entries
            // directly in the list are written.
            if (FWithSubfolders)
                writeGroup(out, item, item->SubItems(), {});
        } else if (item->CanRead()) {
            writeItem(out, *item);
            // Runs are handed on only between entries, so a run break never falls inside an
            // entry's lines.
            flushIfLarge();
        }
    }
}

void TPortableTextWriter::writeItem(QString& out, const TInfo2Item& item)
{
    lit(out, u"<ITEM>\n");
    element(out, u"<DESCRIPTION>", item.ID, u"</DESCRIPTION>");
    number(out, u"<TYPE>", item.InfoClass(), u"</TYPE>");
    secret(out, u"<PASSWORD>", item.GetPass(), u"</PASSWORD>");
    secret(out, u"<USERNAME>", item.GetLogin(), u"</USERNAME>");
    secret(out, u"<URL>", item.GetURL(), u"</URL>");
    date(out, u"<LASTMODIFIED FMT=\"dd.mm.yyyy hh:mm:ss\">", item.CDate(), true, u"</LASTMODIFIED>");
    // An entry without expiry is written with an all-zero date.
    if (item.EDate == NoExpiryDate)
        lit(out, u"<EXPIRYDATE FMT=\"dd.mm.yyyy\">00.00.0000</EXPIRYDATE>\n");
    else
        date(out, u"<EXPIRYDATE FMT=\"dd.mm.yyyy\">", item.EDate, false, u"</EXPIRYDATE>");
    number(out, u"<IMPORTANCE>", item.Importance, u"</IMPORTANCE>");
    secret(out, u"<COMMENT>", item.GetComment(), u"</COMMENT>");
    element(out, u"<FINGERPRINT>", item.FingerPrint(), u"</FINGERPRINT>");
    element(out, u"<TEMPLATE>", item.Template.value(), u"</TEMPLATE>");
    // The image index is written only for a built-in image that has an index.
    if (!item.ImageCustom && item.ImageIndex != -1) {
        number(out, u"<IMAGEINDEX>", item.ImageIndex, u"</IMAGEINDEX>");
        lit(out, u"<IMAGECUSTOM>0</IMAGECUSTOM>\n");
    }
    element(out, u"<PARAMSTR>", item.ParamStr.value(), u"</PARAMSTR>");
    element(out, u"<CATEGORY>", item.Category, u"</CATEGORY>");
    element(out, u"<CUSTOMBROWSER>", item.CustomBrowser.value(), u"</CUSTOMBROWSER>");
    number(out, u"<AUTOCOMPLETEMETHOD>", item.ACM, u"</AUTOCOMPLETEMETHOD>");
    date(out, u"<CREATED FMT=\"dd.mm.yyyy hh:mm:ss\">", item.Created, true, u"</CREATED>");
    date(out, u"<LASTACCESSED FMT=\"dd.mm.yyyy hh:mm:ss\">", item.LastAccessed, true, u"</LASTACCESSED>");
    boolean(out, u"<DONOTADDON>", item.DoNotAddon, u"</DONOTADDON>");
    boolean(out, u"<MARKASSAFE>", item.MarkAsSafe, u"</MARKASSAFE>");
    boolean(out, u"<SAFEMODE>", item.SafeMode, u"</SAFEMODE>");
    element(out, u"<SOURCEID>", item.SourceID.value(), u"</SOURCEID>");
    if (!item.URLs().IsEmpty()) {
        lit(out, u"<URLS>\n");
        for (const QString& url : item.URLs())
            element(out, u"<URL>", url, u"</URL>");
        lit(out, u"</URLS>\n");
    }
    if (item.Fields().Count() > 0) {
        lit(out, u"<CUSTOMFIELDS>\n");
        for (const TLwkField* field : item.Fields()) {
            lit(out, u"<FIELD>\n");
            element(out, u"<NAME>", field->name, u"</NAME>");
            secret(out, u"<VALUE>", field->GetValue(), u"</VALUE>");
            boolean(out, u"<VISIBLE>", field->Visible, u"</VISIBLE>");
            lit(out, u"</FIELD>\n");
        }
        lit(out, u"</CUSTOMFIELDS>\n");
    }
    if (item.TANs().Count() > 0) {
        lit(out, u"<TANS>\n");
        for (const TTANItem* tan : item.TANs()) {
            lit(out, u"<TAN>\n");
            element(out, u"<NUMBER>", tan->sNumber, u"</NUMBER>");
            secret(out, u"<VALUE>", tan->GetValue(), u"</VALUE>");
            // A used value of 1.0 or less is treated as unset, and the element is left out.
            if (tan->Used > 1.0)
                date(out, u"<USED FMT=\"dd.mm.yyyy hh:mm:ss\">", tan->Used, true, u"</USED>");
            lit(out, u"<AMOUNT>");
            out += QString::fromLatin1(docnum::formatCurrency(tan->Amount.Scaled));
            lit(out, u"</AMOUNT>\n");
            element(out, u"<COMMENT>", tan->Comment, u"</COMMENT>");
            element(out, u"<CCODE>", tan->CCode, u"</CCODE>");
            lit(out, u"</TAN>\n");
        }
        lit(out, u"</TANS>\n");
    }
    lit(out, u"</ITEM>\n");
}

QByteArray TPortableTextWriter::build(const TInfo2Items& list, const QString& targetName)
{
    // Outside encrypted sections, flushed bytes go straight into the document buffer.
    FSink = [this](const char* data, qsizetype size) { appendBytes(data, size); };
    // Room for every entry at a generous size: pages never written are never touched, while growing would copy.
    FOut.reserve(4096 + qsizetype(countEntries(list) + (&list == &F.Passwords ? countEntries(F.TrashCan) : 0)) * 4096);
    FText.reserve(kRun + 4096);
    auto& out = FText;
    lit(out, u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PASSWORDFILE xmlns=\"");
    out += QLatin1String(PortableDocumentNamespace);
    lit(out, u"\">\n<HEADER>\n<APPLICATION>Lockwell</APPLICATION>\n<VERSION>12.0.0</VERSION>\n");
    element(out, u"<COMMENTS>", F.Comments, u"</COMMENTS>");
    element(out, u"<HINT>", F.Hint, u"</HINT>");
    element(out, u"<FINGERPRINT>", F.FingerPrint, u"</FINGERPRINT>");
    // The header's date is the moment of export, not a stored value.
    date(out, u"<DATETIME FMT=\"dd.mm.yyyy hh:mm:ss\">", TClock::Now(), true, u"</DATETIME>");
    lit(out, FEncrypted ? u"<ENCRYPTED>True</ENCRYPTED>\n" : u"<ENCRYPTED>False</ENCRYPTED>\n");
    number(out, u"<BACKUPINTERVAL>", F.BackupInterval, u"</BACKUPINTERVAL>");
    date(out, u"<LASTBACKUP FMT=\"dd.mm.yyyy hh:mm:ss\">", F.LastBackup, true, u"</LASTBACKUP>");
    lit(out, u"</HEADER>\n");

    groupSection(u"<PASSWORDS>", list, u"</PASSWORDS>", targetName);
    // Only an export of the database's top list carries the recycle bin and the three lists; a
    // folder export has the passwords section alone.
    if (&list == &F.Passwords) {
        groupSection(u"<RECYCLEBIN>", F.TrashCan, u"</RECYCLEBIN>", targetName);
        section(out, u"<FAVORITES>", listText(F.Favorites), u"</FAVORITES>");
        section(out, u"<SITESTOIGNORE>", listText(F.SitesToIgnore.Items()), u"</SITESTOIGNORE>");
        section(out, u"<CATEGORIES>", listText(F.Categories.Items()), u"</CATEGORIES>");
    }
    lit(out, u"</PASSWORDFILE>\n");
    // The last lines are flushed before the buffers are wiped.
    flush();
    WipeString(FText);
    WipeBytes(FEncoded);
    // std::exchange hands FOut to the caller and leaves the member empty, so the writer keeps no
    // copy of the document.
    return std::exchange(FOut, QByteArray());
}

} // namespace

TKey256 PortableKey(const QString& APassword)
{
    // A default TCurFile is used with only the key derivation and authentication type set, and no
    // key file is passed.
    TCurFile file;
    file.KDFType = kdfLMD;
    file.AuthType = atPasswordOnly;
    return MakeKey(APassword, nullptr, file);
}

QByteArray BuildPortableBytes(const TPassFile& ADatabase, const TInfo2Items& AList, const QString& ATargetName,
                              const TKey256& AKey, bool AWithSubfolders, const TPortableFilter& AFilter)
{
    // A fresh writer is used for each call, since its buffers and group counter belong to one
    // build.
    return TPortableTextWriter(ADatabase, AKey, AWithSubfolders, AFilter).build(AList, ATargetName);
}

QString BuildPortableText(const TPassFile& ADatabase, const TInfo2Items& AList, const QString& ATargetName,
                          const TKey256& AKey, bool AWithSubfolders, const TPortableFilter& AFilter)
{
    QByteArray bytes = BuildPortableBytes(ADatabase, AList, ATargetName, AKey, AWithSubfolders, AFilter);
    // ScopedWipe wipes the bytes on return, after the QString has been made from them.
    ScopedWipe wipeBytes(bytes);
    return QString::fromUtf8(bytes);
}

void WritePortableDevice(QIODevice& ADevice, const TPassFile& ADatabase, const TInfo2Items& AList,
                         const QString& ATargetName, const TKey256& AKey, bool AWithSubfolders,
                         const TPortableFilter& AFilter)
{
    QByteArray bytes = BuildPortableBytes(ADatabase, AList, ATargetName, AKey, AWithSubfolders, AFilter);
    ScopedWipe wipeBytes(bytes);
    // Any short write is treated as a failure, and the device's own error text is reported.
    if (ADevice.write(bytes) != bytes.size())
        throw ELWException(ADevice.errorString());
}

void WritePortableFile(const TPassFile& ADatabase, const TInfo2Items& AList, const QString& APath, const TKey256& AKey,
                       bool AWithSubfolders, const TPortableFilter& AFilter)
{
    // The top group is named after the file's complete base name, so "/tmp/vault.export.xml" gives
    // "vault.export".
    TSafeFile file(APath);
    file.write([&](QIODevice& device) {
        WritePortableDevice(device, ADatabase, AList, QFileInfo(APath).completeBaseName(), AKey, AWithSubfolders,
                            AFilter);
    });
    // commit() is reached only when writing did not throw.
    file.commit();
}

void WritePortableFileWithPassword(const TPassFile& ADatabase, const TInfo2Items& AList, const QString& APath,
                                   const QString& APassword, bool AWithSubfolders, const TPortableFilter& AFilter)
{
    WritePortableFile(ADatabase, AList, APath, PortableKey(APassword), AWithSubfolders, AFilter);
}
