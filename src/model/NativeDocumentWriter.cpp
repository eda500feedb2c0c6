/*
 * Writes a database to a stream as the native text document: a clear header built whole in memory,
 * then a data section rendered piece by piece. TDocumentText is the one buffer every writer
 * appends to, and the small element functions add tags, attributes and escaped values to it.
 * TDataWriter walks the database's lists and values in a fixed order. Write puts the header first,
 * then the data section: it goes straight to the stream when plain, or through compression, the
 * cipher and Base64 on a coding thread when encrypted, handed on in DrainSize runs in both cases.
 */
#include "model/NativeDocumentWriter.h"

#include "crypto/Base64.h"
#include "crypto/CipherStreams.h"
#include "crypto/LWException.h"
#include "crypto/ValueProtection.h"
#include "crypto/Wiping.h"
#include "model/Clock.h"
#include "model/CodingThread.h"
#include "model/Compression.h"
#include "model/DocumentNumbers.h"
#include "model/FolderDepth.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "model/TextUtils.h"
#include <QBuffer>
#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

// A UTF-8 text buffer. Without a drain it grows: growth copies into a fresh block and wipes the old one, so the plain
// data fragment never leaves unwiped copies behind on the heap; the owner wipes the final block. With a drain, the
// text is handed on whenever the next piece would not fit, and the same block is reused, so a document of any size
// passes through a fixed amount of memory.
class TDocumentText
{
public:
    // The block starts at the expected size but never below 256 bytes, so a tiny estimate does not
    // regrow at once; it is left uninitialized because only the bytes below FLength are ever read.
    explicit TDocumentText(qsizetype expected, TByteSink drain = {})
        : FBytes(std::max<qsizetype>(expected, 256), Qt::Uninitialized), FDrain(std::move(drain))
    {
    }
    ~TDocumentText() { WipeBytes(FBytes); }

    // Room for `extra` more bytes; returns where they go.
    char* reserve(qsizetype extra)
    {
        // With a drain, the text is handed on first and FLength drops to 0, so the block grows
        // only when one piece exceeds the whole block. For example, a 256 KiB block holding 200
        // KiB, asked for 300 KiB, drains and then grows to max(512 KiB, 0 + 300 KiB) = 512 KiB.
        if (FBytes.size() - FLength < extra) {
            if (FDrain)
                drain();
            if (FBytes.size() - FLength < extra)
                ResizeWiping(FBytes, FLength, std::max(FBytes.size() * 2, FLength + extra));
        }
        // The pointer holds only until the next reserve, since growth may move the block; callers
        // write through it, then call commit.
        return FBytes.data() + FLength;
    }
    // Hands everything written so far to the drain.
    void drain()
    {
        // The drain receives the bytes from the start of the block; resetting FLength lets the
        // next piece overwrite them in place.
        if (FLength > 0)
            FDrain(FBytes.constData(), FLength);
        FLength = 0;
    }
    // The end must lie within the room the last reserve returned, because the length is measured
    // from the block's start.
    void commit(char* end) { FLength = end - FBytes.constData(); }

    void raw(const char* text, qsizetype length)
    {
        std::memcpy(reserve(length), text, size_t(length));
        FLength += length;
    }
    // N counts the literal's terminating NUL, which is dropped: lit("<item") has N = 6 and writes
    // 5 bytes.
    template <std::size_t N> void lit(const char (&text)[N]) { raw(text, qsizetype(N - 1)); }
    void bytes(const QByteArray& text) { raw(text.constData(), text.size()); }

    // One character, or the entity of one of the five special characters; returns the end of what was written.
    static char* ascii(char c, char* out)
    {
        // The end pointer is returned so that callers can chain writes; the longest result is 6
        // bytes ("&apos;", "&quot;"), which sets the 6-per-unit reserve in escaped.
        switch (c) {
        case '&':
            return static_cast<char*>(std::memcpy(out, "&amp;", 5)) + 5;
        case '<':
            return static_cast<char*>(std::memcpy(out, "&lt;", 4)) + 4;
        case '>':
            return static_cast<char*>(std::memcpy(out, "&gt;", 4)) + 4;
        case '\'':
            return static_cast<char*>(std::memcpy(out, "&apos;", 6)) + 6;
        case '"':
            return static_cast<char*>(std::memcpy(out, "&quot;", 6)) + 6;
        default:
            *out = c;
            return out + 1;
        }
    }

    // The value trimmed (codes up to 32 off both ends), the five special characters replaced by their entities,
    // as UTF-8. Unpaired surrogates become U+FFFD.
    void escaped(QStringView text)
    {
        const char16_t* p = text.utf16();
        const char16_t* end = p + text.size();
        while (p < end && *p <= 32)
            ++p;
        while (end > p && end[-1] <= 32)
            --end;
        // Six bytes per UTF-16 unit covers the worst case: an entity takes 6, a BMP character 3,
        // and a surrogate pair takes 4 for its two units.
        char* out = reserve((end - p) * 6);
        while (p < end) {
            const char16_t c = *p++;
            // Each range gives 1, 2 or 3 bytes; for example U+00E9 is below 0x800 and becomes C3
            // A9.
            if (c < 0x80) {
                out = ascii(char(c), out);
            } else if (c < 0x800) {
                *out++ = char(0xC0 | (c >> 6));
                *out++ = char(0x80 | (c & 0x3F));
            } else if (c >= 0xD800 && c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
                // A high surrogate followed by a low one forms one code point: D83D DE00 gives
                // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as four bytes.
                const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
                *out++ = char(0xF0 | (u >> 18));
                *out++ = char(0x80 | ((u >> 12) & 0x3F));
                *out++ = char(0x80 | ((u >> 6) & 0x3F));
                *out++ = char(0x80 | (u & 0x3F));
            } else {
                // A surrogate that is not part of a pair (a lone low one, or a high one without a
                // low one after it) becomes U+FFFD, written as EF BF BD.
                const char16_t v = (c >= 0xD800 && c <= 0xDFFF) ? char16_t(0xFFFD) : c;
                *out++ = char(0xE0 | (v >> 12));
                *out++ = char(0x80 | ((v >> 6) & 0x3F));
                *out++ = char(0x80 | (v & 0x3F));
            }
        }
        commit(out);
    }

    template <class TValue> void escaped(const TRareValue<TValue>& value) { escaped(value.value()); }

    // The same for a value held as UTF-8 bytes (protected forms).
    void escaped(QByteArrayView text)
    {
        const char* p = text.data();
        const char* end = p + text.size();
        // Trimming goes by unsigned byte value, so bytes of multibyte sequences (0x80 and above)
        // are never trimmed.
        while (p < end && quint8(*p) <= 32)
            ++p;
        while (end > p && quint8(end[-1]) <= 32)
            --end;
        char* out = reserve((end - p) * 6);
        for (; p < end; ++p)
            out = ascii(*p, out); // bytes of longer UTF-8 sequences pass through as they are
        commit(out);
    }

    void integer(qint32 value)
    {
        char* out = reserve(12);
        char digits[12];
        int n = 0;
        // The magnitude is taken in unsigned arithmetic so that the most negative value also
        // works: -2147483648 becomes 2147483648, which fits in quint32.
        quint32 magnitude = value < 0 ? quint32(0) - quint32(value) : quint32(value);
        // Digits come out least significant first and are reversed below: 305 yields '5', '0', '3'
        // and is written as "305"; 12 bytes hold 10 digits and a sign.
        do {
            digits[n++] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            *out++ = '-';
        while (n > 0)
            *out++ = digits[--n];
        commit(out);
    }
    void date(double value)
    {
        char* out = reserve(docnum::MaxDateLength);
        // writeDate reports how many bytes it wrote, and commit advances by that many within the
        // MaxDateLength reserved.
        commit(out + docnum::writeDate(out, value));
    }

    qsizetype size() const { return FLength; }
    // Hands the text over; the caller owns (and wipes) it.
    QByteArray take()
    {
        // The array is cut to the written length and swapped out, leaving this object empty, so
        // its destructor wipes nothing that was handed over.
        FBytes.resize(FLength);
        QByteArray result;
        result.swap(FBytes);
        FLength = 0;
        return result;
    }

private:
    QByteArray FBytes;
    qsizetype FLength = 0;
    TByteSink FDrain;
};

// Element writers. Names are literals; values are escaped.
template <std::size_t N> void open(TDocumentText& out, const char (&name)[N])
{
    // Names are written without escaping; only literal names reach here.
    out.raw("<", 1);
    out.raw(name, qsizetype(N - 1));
    out.raw(">", 1);
}
template <std::size_t N> void close(TDocumentText& out, const char (&name)[N])
{
    out.raw("</", 2);
    out.raw(name, qsizetype(N - 1));
    out.raw(">", 1);
}
// Values come as QStringView (texts) or QByteArrayView (protected forms held as UTF-8).
template <std::size_t N, class TValue> void text(TDocumentText& out, const char (&name)[N], const TValue& value)
{
    open(out, name);
    out.escaped(value);
    close(out, name);
}
template <std::size_t N, class TValue> void textIfAny(TDocumentText& out, const char (&name)[N], const TValue& value)
{
    // An empty value writes no element at all. A value of only spaces is not empty here, so it
    // writes an element whose text is trimmed to nothing.
    if (!value.isEmpty())
        text(out, name, value);
}
template <std::size_t N> void integer(TDocumentText& out, const char (&name)[N], qint32 value)
{
    open(out, name);
    out.integer(value);
    close(out, name);
}
template <std::size_t N> void date(TDocumentText& out, const char (&name)[N], double value)
{
    open(out, name);
    out.date(value);
    close(out, name);
}
template <std::size_t N> void dateIfSet(TDocumentText& out, const char (&name)[N], double value)
{
    // Only values above 1.0 count as set; 0, 1 and negative values write nothing.
    if (value > 1.0)
        date(out, name, value);
}
template <std::size_t N> void flagIfSet(TDocumentText& out, const char (&name)[N], bool value)
{
    // Only true is written, as 1; a missing element stands for false.
    if (value)
        integer(out, name, 1);
}
// Attribute values go inside double quotes, and escaping '"' keeps a value from ending the
// attribute early.
template <std::size_t N, class TValue> void attr(TDocumentText& out, const char (&name)[N], const TValue& value)
{
    out.raw(" ", 1);
    out.raw(name, qsizetype(N - 1));
    out.raw("=\"", 2);
    out.escaped(value);
    out.raw("\"", 1);
}
template <std::size_t N> void attrInt(TDocumentText& out, const char (&name)[N], qint32 value)
{
    out.raw(" ", 1);
    out.raw(name, qsizetype(N - 1));
    out.raw("=\"", 2);
    out.integer(value);
    out.raw("\"", 1);
}
template <std::size_t N> void attrDate(TDocumentText& out, const char (&name)[N], double value)
{
    out.raw(" ", 1);
    out.raw(name, qsizetype(N - 1));
    out.raw("=\"", 2);
    out.date(value);
    out.raw("\"", 1);
}

QByteArray base64(const QByteArray& bytes)
{
    return bytes.toBase64(); // standard alphabet with padding, no line breaks
}

// How the writer walks a list of the tree.
enum class TListKind {
    // TListKind picks how much of a list is written.
    All,       // everything
    Filtered,  // ask the export filter for every entry and folder
    TrashOfMe, // trash during an export: top-level entries deleted by this database's server user only
};

class TDataWriter
{
public:
    TDataWriter(const TPassFile& file, TDocumentText& out) : F(file), out(out) {}

    void writeData()
    {
        // Setting an export event is what turns filtering on for the whole data section.
        const bool filtered = bool(F.OnExportItemEvent);
        open(out, "passwords");
        writeList(F.Passwords, filtered ? TListKind::Filtered : TListKind::All, false);
        close(out, "passwords");
        // The recycle bin is written only when it is not empty, with trash set so that its entries
        // also carry sourceid and deletedby.
        if (!F.TrashCan.IsEmpty()) {
            open(out, "recyclebin");
            writeList(F.TrashCan, filtered ? TListKind::TrashOfMe : TListKind::All, true);
            close(out, "recyclebin");
        }
        // The lists are joined into one text with a newline between values.
        textIfAny(out, "favorites", F.Favorites.join(u'\n'));
        textIfAny(out, "sitestoignore", F.SitesToIgnore.Text());
        textIfAny(out, "categories", F.Categories.Text());
        if (!F.MPHistoryItems.IsEmpty()) {
            open(out, "mphistoryitems");
            for (const auto& item : F.MPHistoryItems) {
                out.lit("<item");
                attr(out, "hash", item->Hash);
                attrDate(out, "created", item->Created);
                out.lit("/>");
            }
            close(out, "mphistoryitems");
        }
        if (!F.GlobalFields.IsEmpty()) {
            open(out, "globalfields");
            for (const TLwkField* field : F.GlobalFields) {
                out.lit("<field");
                attr(out, "name", field->name);
                attr(out, "value", field->Value);
                attrInt(out, "visible", field->Visible ? 1 : 0);
                out.lit("/>");
            }
            close(out, "globalfields");
        }
        textIfAny(out, "accessallow", F.AccessAllow.join(u'\n'));
        textIfAny(out, "accessdeny", F.AccessDeny.join(u'\n'));
        out.lit("<accesspolicy");
        attrInt(out, "active", F.AccessPolicy ? 1 : 0);
        attrInt(out, "rights", qint32(F.AccessRights));
        // A limit date that is NaN or infinite is written as 0; a finite one loses its fractional
        // part, so 45123.75 becomes 45123.
        attrDate(out, "limitdate", std::isfinite(F.AccessLimitDate) ? std::trunc(F.AccessLimitDate) : 0.0);
        out.lit("/>");
        flagIfSet(out, "logaccess", F.LogAcess);
        flagIfSet(out, "reasondelete", F.ReasonDelete);
        out.lit("<policyforce");
        // Unlike the flag elements, these booleans are always written, as 1 or 0.
        attrInt(out, "active", F.PolicyForce ? 1 : 0);
        attrInt(out, "dictionary", F.DictionaryCheck ? 1 : 0);
        attrInt(out, "minlength", F.PolicyMinLength);
        attrInt(out, "includeatleast", F.PolicyIncludeAtLeast ? 1 : 0);
        attrInt(out, "mingroups", F.PolicyMinGroups);
        attrInt(out, "selectedgroups", F.PolicySelectedGroups);
        out.lit("/>");
        if (!F.IconItems.IsEmpty()) {
            open(out, "iconitems");
            for (const auto& icon : F.IconItems) {
                out.lit("<icon");
                attrInt(out, "crc", qint32(icon->CRC));
                attrInt(out, "hidden", icon->Hidden ? 1 : 0);
                out.lit(">");
                open(out, "small");
                // Base64 text contains none of the five special characters, so it is written raw
                // without escaping.
                out.bytes(base64(icon->SmallData));
                close(out, "small");
                open(out, "large");
                out.bytes(base64(icon->LargeData));
                close(out, "large");
                close(out, "icon");
            }
            close(out, "iconitems");
        }
        if (!F.GenTemplates.IsEmpty()) {
            open(out, "gentemplates");
            for (const auto& t : F.GenTemplates)
                writeGenTemplate(*t);
            close(out, "gentemplates");
        }
        // The element is left out when the value equals 0x7FFFFFFF.
        if (F.InfoClasses != 0x7FFFFFFFu)
            integer(out, "infoclasses", qint32(F.InfoClasses));
    }

private:
    void writeGenTemplate(const TGenTemplate& t)
    {
        // A child element is written only where the template differs from a default-constructed
        // one.
        const TGenTemplate d; // the defaults: a child is written only where the value differs
        out.lit("<gentemplate");
        attr(out, "name", t.TemplateName);
        out.lit(">");
        // The name is taken by reference so that the literal array, with its length N, reaches the
        // integer template unchanged.
        auto flag = [this](auto& name, bool value, bool def) {
            if (value != def)
                integer(out, name, value ? 1 : 0);
        };
        auto number = [this](auto& name, qint32 value, qint32 def) {
            if (value != def)
                integer(out, name, value);
        };
        flag("useonlychars", t.UseOnlyChars, d.UseOnlyChars);
        textIfAny(out, "useonlytext", t.UseOnlyText);
        flag("lower", t.Lower, d.Lower);
        number("lowerpos", t.LowerPos, d.LowerPos);
        flag("upper", t.Upper, d.Upper);
        number("upperpos", t.UpperPos, d.UpperPos);
        flag("numbers", t.Numbers, d.Numbers);
        number("numberspos", t.NumbersPos, d.NumbersPos);
        flag("special", t.Special, d.Special);
        number("specialpos", t.SpecialPos, d.SpecialPos);
        flag("additional", t.Additional, d.Additional);
        number("additionalpos", t.AdditionalPos, d.AdditionalPos);
        textIfAny(out, "additionaltext", t.AdditionalText);
        flag("forcepwd", t.ForcePwd, d.ForcePwd);
        flag("exclude2", t.Exclude2, d.Exclude2);
        flag("noconsecutive", t.NoConsecutive, d.NoConsecutive);
        // maxlength is not compared with the default; only positive values are written.
        if (t.MaxLength > 0)
            integer(out, "maxlength", t.MaxLength);
        number("rounds", t.Rounds, d.Rounds);
        flag("checkdictionary", t.CheckDictionary, d.CheckDictionary);
        close(out, "gentemplate");
    }

    bool accepted(const TInfo2Item& item, TListKind kind) const
    {
        switch (kind) {
        case TListKind::All:
            return true;
        case TListKind::Filtered:
            return F.OnExportItemEvent(item);
        case TListKind::TrashOfMe:
            // With no server ID, nothing in the trash passes; otherwise the entry's DeletedBy is
            // compared with the ID by SameTextAscii.
            return !F.ServerID.isEmpty() && SameTextAscii(item.DeletedBy.value(), F.ServerID);
        }
        return true;
    }

    void writeList(const TInfo2Items& list, TListKind kind, bool trash)
    {
        for (const TInfo2Item* item : list) {
            // A rejected folder is skipped whole, with everything beneath it.
            if (!accepted(*item, kind))
                continue;
            // Inside the trash only its top level is filtered; folders there are written whole.
            const TListKind below = kind == TListKind::TrashOfMe ? TListKind::All : kind;
            if (item->IsGroup)
                writeGroup(*item, below, trash);
            else
                writeItem(*item, trash);
        }
    }

    void writeGroup(const TInfo2Item& group, TListKind kind, bool trash)
    {
        // A tree nested deeper than a reader takes would be saved into a file that no longer opens.
        CheckFolderDepth(FOpenFolders);
        out.lit("<group");
        attr(out, "name", group.ID);
        attr(out, "fingerprint", group.FingerPrint());
        attrInt(out, "imageindex", group.ImageIndex);
        attrInt(out, "imagecustom", group.ImageCustom ? 1 : 0);
        attrDate(out, "lastmod", group.CDate());
        attr(out, "category", group.Category);
        attr(out, "comments", group.Comment);
        out.lit(">");
        // The counter rises around the recursion, so CheckFolderDepth sees how many folders
        // enclose the one being opened.
        ++FOpenFolders;
        writeList(group.SubItems(), kind, trash);
        --FOpenFolders;
        close(out, "group");
    }

    void writeItem(const TInfo2Item& item, bool trash)
    {
        open(out, "item");
        writeEntryElements(item, trash);
        if (!item.HistoryItems().IsEmpty()) {
            open(out, "hitems");
            // Each history version is written with the same element set as the entry itself.
            for (const TInfo2Item* version : item.HistoryItems()) {
                open(out, "hitem");
                writeEntryElements(*version, trash);
                close(out, "hitem");
            }
            close(out, "hitems");
        }
        close(out, "item");
    }

    void writeEntryElements(const TInfo2Item& e, bool trash)
    {
        // Description and fingerprint are always written, even when empty; most other elements are
        // left out when empty or at the value tested here.
        text(out, "description", e.ID);
        if (e.InfoClass() != icPassword)
            integer(out, "type", e.InfoClass());
        textIfAny(out, "password", e.Pass);
        textIfAny(out, "username", e.Login);
        textIfAny(out, "url", e.URL);
        textIfAny(out, "comment", e.Comment);
        dateIfSet(out, "lastmodified", e.CDate());
        // The expiry date is written only when set and below NoExpiryDate.
        if (e.EDate > 1.0 && e.EDate < NoExpiryDate)
            date(out, "expirydate", e.EDate);
        if (e.Importance != imMedium)
            integer(out, "importance", e.Importance);
        text(out, "fingerprint", e.FingerPrint());
        flagIfSet(out, "secondeye", e.SecondEye);
        textIfAny(out, "template", e.Template);
        if (e.ImageIndex != -1)
            integer(out, "imageindex", e.ImageIndex);
        flagIfSet(out, "imagecustom", e.ImageCustom);
        textIfAny(out, "paramstr", e.ParamStr);
        textIfAny(out, "category", e.Category);
        textIfAny(out, "custombrowser", e.CustomBrowser);
        if (e.ACM != acDefault)
            integer(out, "autocompletemethod", e.ACM);
        textIfAny(out, "loginid", e.LoginId);
        textIfAny(out, "passid", e.PassId);
        dateIfSet(out, "created", e.Created);
        dateIfSet(out, "lastaccessed", e.LastAccessed);
        flagIfSet(out, "donotaddon", e.DoNotAddon);
        flagIfSet(out, "markassafe", e.MarkAsSafe);
        flagIfSet(out, "safemode", e.SafeMode);
        if (e.RndType != 1)
            integer(out, "rndtype", e.RndType);
        textIfAny(out, "rndcustom", e.RndCustom);
        if (e.UsageCount > 0)
            integer(out, "usagecount", e.UsageCount);
        // sourceid and deletedby appear only for entries written inside the recycle bin.
        if (trash) {
            textIfAny(out, "sourceid", e.SourceID);
            textIfAny(out, "deletedby", e.DeletedBy);
        }
        textIfAny(out, "tags", e.Tags);
        textIfAny(out, "author", e.Author);
        if (!e.URLs().IsEmpty()) {
            open(out, "urls");
            for (const QString& url : e.URLs())
                text(out, "url", url);
            close(out, "urls");
        }
        if (!e.Fields().IsEmpty()) {
            open(out, "customfields");
            for (const TLwkField* field : e.Fields()) {
                out.lit("<field");
                attr(out, "name", field->name);
                if (!field->Value.isEmpty())
                    attr(out, "value", field->Value);
                if (!field->InputId.isEmpty())
                    attr(out, "inputid", field->InputId);
                // Visibility is written only when off, so a field with no visible attribute is one
                // that is visible.
                if (!field->Visible)
                    out.lit(" visible=\"0\"");
                out.lit("/>");
            }
            close(out, "customfields");
        }
        if (!e.TANs().IsEmpty()) {
            open(out, "tans");
            for (const TTANItem* tan : e.TANs()) {
                open(out, "tan");
                text(out, "number", tan->sNumber);
                text(out, "value", tan->Value);
                dateIfSet(out, "used", tan->Used);
                // An amount is written only when its scaled value is positive, formatted by
                // docnum::formatCurrency.
                if (tan->Amount.Scaled > 0) {
                    open(out, "amount");
                    out.bytes(docnum::formatCurrency(tan->Amount.Scaled));
                    close(out, "amount");
                }
                textIfAny(out, "comment", tan->Comment);
                textIfAny(out, "ccode", tan->CCode);
                close(out, "tan");
            }
            close(out, "tans");
        }
        if (!e.Attachments().IsEmpty()) {
            open(out, "attachments");
            for (const TAttachment* attachment : e.Attachments()) {
                open(out, "attachment");
                text(out, "filename", attachment->FileName);
                textIfAny(out, "originalpath", attachment->OriginalPath);
                dateIfSet(out, "lastmodified", attachment->LastModified);
                open(out, "data");
                out.bytes(base64(attachment->Data));
                close(out, "data");
                close(out, "attachment");
            }
            close(out, "attachments");
        }
    }

    const TPassFile& F;
    // FOpenFolders is the number of groups currently open around the write position.
    std::size_t FOpenFolders = 0;
    TDocumentText& out;
};

// The amount of text rendered before it is handed on: large enough for long runs through the compressor and the
// cipher, small enough to stay in cache.
constexpr qsizetype DrainSize = 256 * 1024;

} // namespace

QByteArray TNativeDocumentWriter::header(bool AEncrypt) const
{
    // No drain is given, so the buffer grows to hold the whole header, which take then hands over.
    TDocumentText out(2048);
    out.lit("<?xml version=\"1.0\" encoding=\"utf-8\"?><passwordfile xmlns=\"");
    out.raw(NativeDocumentNamespace, qsizetype(sizeof(NativeDocumentNamespace) - 1));
    out.lit("\">");
    open(out, "header");
    text(out, "application", u"Lockwell");
    integer(out, "encrypted", AEncrypt ? 1 : 0);
    // Compressed is 1 only when encrypting as well, matching Write, which compresses only in its
    // encrypted branch.
    integer(out, "compressed", AEncrypt && F.Compressed ? 1 : 0);
    textIfAny(out, "lwserver", F.LWServer);
    dateIfSet(out, "servertime", F.ServerTime);
    if (F.ServerPort > 0)
        integer(out, "serverport", F.ServerPort);
    textIfAny(out, "serveruser", F.ServerUser);
    textIfAny(out, "serverid", F.ServerID);
    flagIfSet(out, "offline", F.Offline());
    integer(out, "authtype", F.AuthType);
    integer(out, "enctype", F.EncType);
    integer(out, "kdftype", F.KDFType);
    if (F.KDFIterations != DefaultKDFIterations)
        integer(out, "kdfiterations", F.KDFIterations);
    textIfAny(out, "comments", F.Comments);
    integer(out, "dataformat", NativeDocumentDataFormat);
    date(out, "lastsynctime", F.LastSyncTime);
    dateIfSet(out, "lastexpirycheck", F.LastExpiryCheck);
    dateIfSet(out, "lastmodified", F.LastModified);
    dateIfSet(out, "lastbackup", F.LastBackup);
    // The datetime element records the clock at the moment of writing, not a stored value.
    date(out, "datetime", TClock::Now());
    textIfAny(out, "hint", F.Hint);
    text(out, "fingerprint", F.FingerPrint);
    if (F.BackupInterval > 0)
        integer(out, "backupinterval", F.BackupInterval);
    textIfAny(out, "backuppath", F.BackupPath);
    if (!F.BackupDisplayName.isEmpty())
        text(out, "backupserver", ProtectValue(F.BackupDisplayName));
    if (F.BackupLocation != 0)
        integer(out, "backuplocation", F.BackupLocation);
    flagIfSet(out, "lastshoweditpass", F.LastShowEditPass);
    // keephistory is written only when off, as 0; maxhistory and recyclekeepnumber are left out at
    // 7 and 1000.
    if (!F.KeepHistory)
        integer(out, "keephistory", 0);
    if (F.MaxHistory != 7)
        integer(out, "maxhistory", F.MaxHistory);
    if (F.RecycleKeepNumber != 1000)
        integer(out, "recyclekeepnumber", F.RecycleKeepNumber);
    close(out, "header");
    return out.take();
}

namespace {

// Plain document text in, Base64 text out.
TCodingThread::TMakeChain encodingChain(const TKey256& key, bool cbc, bool compressed)
{
    // Plain text flows through the deflater when compressing, then the cipher, then Base64, then
    // output.
    return [&key, cbc, compressed](TByteSink output) {
        struct TCoders
        {
            std::optional<TBase64Encoder> base64;
            std::optional<TCipherEncoder> cipher;
            std::optional<compression::TDeflater> deflater;
        };
        // The coders are shared by the write and finish closures; each inner sink holds a raw
        // pointer to them, which points into that same shared block.
        auto coders = std::make_shared<TCoders>();
        TCoders* c = coders.get();
        // Coders are built from the output backwards, because each one's sink calls the next coder
        // along, which must already exist.
        c->base64.emplace(output);
        c->cipher.emplace(key.data(), int(key.size()), cbc,
                          [c](const char* data, qsizetype size) { c->base64->Write(data, size); });
        if (compressed)
            c->deflater.emplace(1, [c](const char* data, qsizetype size) { c->cipher->Write(data, size); });
        return TCodingThread::TChain{[coders](const char* data, qsizetype size) {
                                         if (coders->deflater)
                                             coders->deflater->Write(data, size);
                                         else
                                             coders->cipher->Write(data, size);
                                     },
                                     [coders] {
                                         // Finishing follows the data's order: the deflater
                                         // flushes its remaining output into the cipher, the
                                         // cipher its last block into Base64, and Base64 its final
                                         // text; reversing this would drop the tail.
                                         if (coders->deflater)
                                             coders->deflater->Finish();
                                         coders->cipher->Finish();
                                         coders->base64->Finish();
                                     }};
    };
}

} // namespace

void TNativeDocumentWriter::Write(QIODevice& AStream, bool AEncrypt, const TKey256& AKey) const
{
    // A short write throws ELWException with the stream's error text, so a partial document is
    // never reported as a success.
    auto put = [&AStream](const char* data, qsizetype size) {
        if (AStream.write(data, size) != size)
            throw ELWException(AStream.errorString());
    };
    const QByteArray head = header(AEncrypt);
    put(head.constData(), head.size());
    // "<data>" is 6 bytes; the closing text "</data></passwordfile>" is 7 + 15 = 22.
    put("<data>", 6);
    if (!AEncrypt) {
        // Rendered text goes straight to the stream in DrainSize runs; the final drain sends the
        // rest, which would otherwise be lost.
        TDocumentText out(DrainSize, put);
        TDataWriter(F, out).writeData();
        out.drain();
    } else {
        // The fragment streams through compression, the cipher and Base64 in runs, so neither its plain text nor any
        // intermediate form exists whole. The coding runs on a second thread while this one renders; the Base64 text
        // comes back here to be written.
        TCodingThread encoding(encodingChain(AKey, F.EncType == EncTypeAesCbc, F.Compressed), put);
        TDocumentText out(DrainSize, [&encoding](const char* data, qsizetype size) { encoding.Write(data, size); });
        // The encrypted wrapper tags are rendered inside the enciphered text, so they exist only
        // after decoding.
        out.lit("<encrypted>");
        TDataWriter(F, out).writeData();
        out.lit("</encrypted>");
        // The last run enters the chain before encoding.Finish, so the chain's finishing steps run
        // after all of the text has been written.
        out.drain();
        encoding.Finish();
    }
    put("</data></passwordfile>", 22);
}
