#include "model/NativeDocumentReader.h"

#include "crypto/Base64.h"
#include "crypto/CipherStreams.h"
#include "crypto/LWException.h"
#include "crypto/ValueProtection.h"
#include "crypto/Wiping.h"
#include "model/Clock.h"
#include "model/Compression.h"
#include "model/DocumentNumbers.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "model/XmlParser.h"
#include "model/XmlText.h"
#include <QBuffer>
#include <QHash>
#include <QStringDecoder>
#include <array>
#include <optional>

namespace {

[[noreturn]] void invalidFormat()
{
    throw EInvalidFileFormat(LwTr("Invalid file format."));
}

QStringView childText(const TXmlNode& node, QStringView name)
{
    const TXmlNode* child = node.Find(name);
    return child ? child->TextView() : QStringView();
}
QString childString(const TXmlNode& node, QStringView name)
{
    const TXmlNode* child = node.Find(name);
    return child ? child->Text() : QString();
}
QStringView attrText(const TXmlNode& node, QStringView name)
{
    const TXmlAttribute* attribute = node.Attributes().Find(name);
    return attribute ? attribute->ValueView() : QStringView();
}
QString attrString(const TXmlNode& node, QStringView name)
{
    const TXmlAttribute* attribute = node.Attributes().Find(name);
    return attribute ? attribute->Value() : QString();
}
bool hasAttr(const TXmlNode& node, QStringView name)
{
    return node.Attributes().Find(name) != nullptr;
}

// Lines as a string list takes them from a whole text: split at CR LF, CR or LF; a final line break adds no empty
// line.
QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.sliced(start, i - start).toString());
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.sliced(start).toString());
    return lines;
}

// The entry elements by name. One pass over an entry's children files each child under its element (the first of a
// name wins, as a lookup by name would find it), instead of one scan of the children per element.
enum TEntryElement : int {
    eeDescription,
    eeType,
    eeSecondEye,
    eePassword,
    eeUserName,
    eeUrl,
    eeComment,
    eeLastModified,
    eeExpiryDate,
    eeCreated,
    eeLastAccessed,
    eeFingerprint,
    eeImportance,
    eeTemplate,
    eeParamStr,
    eeCategory,
    eeImageIndex,
    eeImageCustom,
    eeUsageCount,
    eeDoNotAddon,
    eeMarkAsSafe,
    eeSafeMode,
    eeSourceId,
    eeDeletedBy,
    eeCustomBrowser,
    eeAutoCompleteMethod,
    eeRndType,
    eeRndCustom,
    eeLoginId,
    eePassId,
    eeTags,
    eeAuthor,
    eeUrls,
    eeCustomFields,
    eeTans,
    eeAttachments,
    eeHItems,
    eeCount
};

constexpr std::array<const char16_t*, eeCount> EntryElementNames = {u"description",   u"type",
                                                                    u"secondeye",     u"password",
                                                                    u"username",      u"url",
                                                                    u"comment",       u"lastmodified",
                                                                    u"expirydate",    u"created",
                                                                    u"lastaccessed",  u"fingerprint",
                                                                    u"importance",    u"template",
                                                                    u"paramstr",      u"category",
                                                                    u"imageindex",    u"imagecustom",
                                                                    u"usagecount",    u"donotaddon",
                                                                    u"markassafe",    u"safemode",
                                                                    u"sourceid",      u"deletedby",
                                                                    u"custombrowser", u"autocompletemethod",
                                                                    u"rndtype",       u"rndcustom",
                                                                    u"loginid",       u"passid",
                                                                    u"tags",          u"author",
                                                                    u"urls",          u"customfields",
                                                                    u"tans",          u"attachments",
                                                                    u"hitems"};

class TEntryElementTable
{
public:
    TEntryElementTable()
    {
        for (int i = 0; i < eeCount; ++i)
            FByKey.insert(xmlNameKey(QStringView(EntryElementNames[size_t(i)])), i);
    }
    int find(QStringView name) const
    {
        for (auto it = FByKey.constFind(xmlNameKey(name)); it != FByKey.cend() && it.key() == xmlNameKey(name); ++it)
            if (xmlSameNameAscii(name, QStringView(EntryElementNames[size_t(it.value())])))
                return it.value();
        return -1;
    }

private:
    QMultiHash<quint32, int> FByKey;
};

const TEntryElementTable& entryElementTable()
{
    static const TEntryElementTable table;
    return table;
}

struct TEntryNodes
{
    std::array<const TXmlNode*, eeCount> node{};

    explicit TEntryNodes(const TXmlNode& entry)
    {
        const TEntryElementTable& table = entryElementTable();
        for (const TXmlNode* child : entry.ChildNodes()) {
            const int index = table.find(child->NodeName());
            if (index >= 0 && !node[size_t(index)])
                node[size_t(index)] = child;
        }
    }
    QStringView text(TEntryElement e) const { return node[e] ? node[e]->TextView() : QStringView(); }
    QString string(TEntryElement e) const { return node[e] ? node[e]->Text() : QString(); }
    bool has(TEntryElement e) const { return node[e] != nullptr; }
};

// Growing UTF-16 text that wipes every buffer it gives up.
class TPlainText
{
public:
    explicit TPlainText(qsizetype expected) : FText(std::max<qsizetype>(expected, 1024), Qt::Uninitialized) {}
    ~TPlainText() { WipeString(FText); }

    void append(QStringDecoder& decoder, QByteArrayView bytes)
    {
        const qsizetype need = decoder.requiredSpace(bytes.size());
        if (FText.size() - FLength < need) {
            QString bigger(std::max(FText.size() * 2, FLength + need), Qt::Uninitialized);
            std::copy_n(FText.constData(), FLength, bigger.data());
            WipeString(FText);
            FText.swap(bigger);
        }
        QChar* end = decoder.appendToBuffer(FText.data() + FLength, bytes);
        FLength = end - FText.constData();
    }
    QString take()
    {
        FText.truncate(FLength);
        QString result;
        result.swap(FText);
        return result;
    }

private:
    QString FText;
    qsizetype FLength = 0;
};

// Reads a text of Base64 characters as Latin-1 bytes, a piece at a time, so that the long text of a data section
// is not copied whole. Characters beyond Latin-1 read as '?', which the Base64 decoder refuses.
class TLatin1Source : public QIODevice
{
public:
    explicit TLatin1Source(QStringView text) : FText(text) { open(QIODevice::ReadOnly); }
    qint64 size() const override { return FText.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 at = pos();
        const qint64 n = std::min<qint64>(maxSize, FText.size() - at);
        const char16_t* from = FText.utf16() + at;
        for (qint64 i = 0; i < n; ++i)
            data[i] = from[i] < 0x100 ? char(from[i]) : '?';
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QStringView FText;
};

// A write-only device that hands everything written to a function.
class TChunkSinkDevice : public QIODevice
{
public:
    explicit TChunkSinkDevice(compression::TChunkSink sink) : FSink(std::move(sink)) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        FSink(data, qsizetype(size));
        return size;
    }

private:
    compression::TChunkSink FSink;
};

} // namespace

QByteArray TNativeDocumentReader::DecodeDataSection(QStringView ABase64)
{
    TLatin1Source source(ABase64);
    QByteArray cipher;
    cipher.reserve(ABase64.size() / 4 * 3 + 3);
    QBuffer target(&cipher);
    target.open(QIODevice::WriteOnly);
    Base64DecodeStream(source, target);
    return cipher;
}

QString TNativeDocumentReader::DecryptDataSection(const QByteArray& ACipher, const TKey256& AKey, int AEncType,
                                                  bool ACompressed)
{
    // Decrypted bytes go straight on to the inflater (or the text decoder), so the plain bytes never exist whole.
    // Documents expand two- to three-fold; untouched reserve costs no memory.
    TPlainText text(ACompressed ? ACipher.size() * 4 : ACipher.size());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    auto toText = [&](const char* data, qsizetype size) { text.append(decoder, QByteArrayView(data, size)); };
    std::optional<compression::TInflater> inflater;
    if (ACompressed)
        inflater.emplace(compression::documentDecompressLimit(ACipher.size()), toText);
    TChunkSinkDevice plain([&](const char* data, qsizetype size) {
        if (inflater)
            inflater->Feed(data, size);
        else
            toText(data, size);
    });
    QByteArray cipher = ACipher; // shares the bytes; QBuffer only reads
    QBuffer source(&cipher);
    source.open(QIODevice::ReadOnly);
    if (AEncType == EncTypeAesCbc)
        CipherStreamCBC(source, plain, AKey.data(), int(AKey.size()), false);
    else
        CipherStreamECB(source, plain, AKey.data(), int(AKey.size()), false);
    if (inflater)
        inflater->Finish();
    return text.take();
}

void TNativeDocumentReader::Read(QIODevice& AStream, const TKey256& AKey)
{
    FNow = TClock::Now();
    bool encrypted = true;
    bool compressed = false;
    auto document = std::make_unique<TXmlParser>();
    document->LoadFromStream(AStream);
    TXmlNode* root = document->Root();
    if (!root->HasChildNodes())
        invalidFormat();
    const TXmlNode* header = root->Find(u"header");
    if (!header)
        invalidFormat();
    readHeader(*header);
    encrypted = docnum::readBool(childText(*header, u"encrypted"), true);
    compressed = docnum::readBool(childText(*header, u"compressed"), false);
    TXmlNode* data = root->Find(u"data");
    if (!data)
        invalidFormat();

    if (!encrypted) {
        if (!data->Find(u"passwords"))
            invalidFormat();
        readData(*data);
        return;
    }
    QByteArray cipher = DecodeDataSection(data->TextView());
    document.reset(); // the outer document (mostly Base64) is no longer needed
    QString plain = DecryptDataSection(cipher, AKey, F.EncType, compressed);
    cipher = QByteArray();
    TXmlParser fragment;
    fragment.LoadText(std::move(plain));
    TXmlNode* elements = fragment.Root();
    try {
        if (!elements->Find(u"passwords"))
            throw EInvalidPassword(LwTr("Invalid password."));
        readData(*elements);
    } catch (...) {
        fragment.SecureClear();
        throw;
    }
    fragment.SecureClear();
}

void TNativeDocumentReader::readHeader(const TXmlNode& h)
{
    F.Compressed = docnum::readBool(childText(h, u"compressed"), false);
    F.LWServer = childString(h, u"lwserver");
    F.ServerTime = docnum::readDate(childText(h, u"servertime"), 0);
    F.ServerPort = docnum::readInt(childText(h, u"serverport"), 0);
    F.ServerUser = childString(h, u"serveruser");
    F.ServerID = childString(h, u"serverid");
    F.SetOffline(docnum::readBool(childText(h, u"offline"), false));
    F.AuthType = docnum::readInt(childText(h, u"authtype"), 0);
    F.EncType = docnum::readInt(childText(h, u"enctype"), 0);
    F.KDFType = docnum::readInt(childText(h, u"kdftype"), 0);
    F.KDFIterations = docnum::readInt(childText(h, u"kdfiterations"), DefaultKDFIterations);
    F.Comments = childString(h, u"comments");
    F.DataFormat = docnum::readInt(childText(h, u"dataformat"), 0);
    F.LastSyncTime = docnum::readDate(childText(h, u"lastsynctime"), FNow);
    F.LastExpiryCheck = docnum::readDate(childText(h, u"lastexpirycheck"), 0);
    F.LastModified = docnum::readDate(childText(h, u"lastmodified"), 0);
    F.LastBackup = docnum::readDate(childText(h, u"lastbackup"), 0);
    F.Hint = childString(h, u"hint");
    F.FingerPrint = childString(h, u"fingerprint");
    if (F.FingerPrint.isEmpty())
        F.FingerPrint = NewFingerPrint();
    F.BackupInterval = docnum::readInt(childText(h, u"backupinterval"), 0);
    F.BackupPath = childString(h, u"backuppath");
    F.BackupDisplayName = UnprotectValue(childString(h, u"backupserver"));
    F.BackupLocation = docnum::readInt(childText(h, u"backuplocation"), 0);
    F.LastShowEditPass = docnum::readBool(childText(h, u"lastshoweditpass"), F.LastShowEditPass);
    F.KeepHistory = docnum::readBool(childText(h, u"keephistory"), F.KeepHistory);
    F.MaxHistory = docnum::readInt(childText(h, u"maxhistory"), F.MaxHistory);
    F.RecycleKeepNumber = docnum::readInt(childText(h, u"recyclekeepnumber"), F.RecycleKeepNumber);
}

void TNativeDocumentReader::readData(TXmlNode& d)
{
    F.Passwords.Clear();
    readTree(*d.Find(u"passwords"), F.Passwords);
    F.TrashCan.Clear();
    if (TXmlNode* trash = d.Find(u"recyclebin"))
        readTree(*trash, F.TrashCan);

    F.Favorites = splitLines(childText(d, u"favorites"));
    F.SitesToIgnore.SetText(childString(d, u"sitestoignore"));
    F.Categories.SetText(childString(d, u"categories"));
    F.AccessAllow = splitLines(childText(d, u"accessallow"));
    F.AccessDeny = splitLines(childText(d, u"accessdeny"));

    F.MPHistoryItems.Clear();
    if (const TXmlNode* list = d.Find(u"mphistoryitems")) {
        for (const TXmlNode* node : list->ChildNodes()) {
            TMPHistoryItem* item = F.MPHistoryItems.Add();
            item->Hash = attrString(*node, u"hash");
            item->Created = docnum::readDate(attrText(*node, u"created"), 0);
        }
    }
    F.GlobalFields.Clear();
    if (const TXmlNode* list = d.Find(u"globalfields")) {
        for (const TXmlNode* node : list->ChildNodes()) {
            TLwkField* field = F.GlobalFields.Add();
            field->name = attrString(*node, u"name");
            field->Value = attrString(*node, u"value");
            field->Visible = docnum::readBool(attrText(*node, u"visible"), true);
        }
    }
    F.GenTemplates.Clear();
    if (const TXmlNode* list = d.Find(u"gentemplates")) {
        for (const TXmlNode* node : list->ChildNodes()) {
            TGenTemplate* t = F.GenTemplates.Add();
            t->TemplateName = attrString(*node, u"name");
            auto flag = [node](QStringView name, bool& value) {
                value = docnum::readBool(childText(*node, name), value);
            };
            auto number = [node](QStringView name, qint32& value) {
                value = docnum::readInt(childText(*node, name), value);
            };
            flag(u"useonlychars", t->UseOnlyChars);
            t->UseOnlyText = childString(*node, u"useonlytext");
            flag(u"lower", t->Lower);
            number(u"lowerpos", t->LowerPos);
            flag(u"upper", t->Upper);
            number(u"upperpos", t->UpperPos);
            flag(u"numbers", t->Numbers);
            number(u"numberspos", t->NumbersPos);
            flag(u"special", t->Special);
            number(u"specialpos", t->SpecialPos);
            flag(u"additional", t->Additional);
            number(u"additionalpos", t->AdditionalPos);
            t->AdditionalText = childString(*node, u"additionaltext");
            flag(u"forcepwd", t->ForcePwd);
            flag(u"exclude2", t->Exclude2);
            flag(u"noconsecutive", t->NoConsecutive);
            number(u"maxlength", t->MaxLength);
            number(u"rounds", t->Rounds);
            flag(u"checkdictionary", t->CheckDictionary);
        }
    }
    F.IconItems.Clear();
    if (const TXmlNode* list = d.Find(u"iconitems")) {
        for (const TXmlNode* node : list->ChildNodes()) {
            TIconItem* icon = F.IconItems.Add();
            icon->CRC = docnum::readUInt(attrText(*node, u"crc"), 0);
            icon->Hidden = docnum::readBool(attrText(*node, u"hidden"), false);
            icon->SmallData = Base64Decode(childText(*node, u"small").toLatin1());
            icon->LargeData = Base64Decode(childText(*node, u"large").toLatin1());
        }
    }

    const TXmlNode* policy = d.Find(u"accesspolicy");
    const TXmlNode none;
    if (!policy)
        policy = &none;
    F.AccessPolicy = docnum::readBool(attrText(*policy, u"active"), F.AccessPolicy);
    F.AccessRights = docnum::readUInt(attrText(*policy, u"rights"), F.AccessRights);
    F.AccessLimitDate = docnum::readDate(attrText(*policy, u"limitdate"), 0);
    F.LogAcess = docnum::readBool(childText(d, u"logaccess"), false);
    F.ReasonDelete = docnum::readBool(childText(d, u"reasondelete"), false);
    const TXmlNode* force = d.Find(u"policyforce");
    if (!force)
        force = &none;
    F.PolicyForce = docnum::readBool(attrText(*force, u"active"), F.PolicyForce);
    F.DictionaryCheck = docnum::readBool(attrText(*force, u"dictionary"), F.DictionaryCheck);
    F.PolicyMinLength = docnum::readInt(attrText(*force, u"minlength"), F.PolicyMinLength);
    F.PolicyIncludeAtLeast = docnum::readBool(attrText(*force, u"includeatleast"), F.PolicyIncludeAtLeast);
    F.PolicyMinGroups = docnum::readInt(attrText(*force, u"mingroups"), F.PolicyMinGroups);
    F.PolicySelectedGroups = docnum::readInt(attrText(*force, u"selectedgroups"), F.PolicySelectedGroups);
    F.InfoClasses = docnum::readUInt(childText(d, u"infoclasses"), 0x7FFFFFFFu);
}

void TNativeDocumentReader::readTree(TXmlNode& listNode, TInfo2Items& list)
{
    list.Reserve(list.Count() + listNode.ChildNodes().Count());
    for (TXmlNode* node : listNode.ChildNodes()) {
        if (hasAttr(*node, u"name")) {
            // The fingerprint attribute decides the folder's fingerprint, even an empty one.
            TInfo2Item* folder = list.Append(std::make_unique<TInfo2Item>());
            folder->IsGroup = true;
            folder->ID = attrString(*node, u"name");
            folder->SetFingerPrint(attrString(*node, u"fingerprint"));
            folder->ImageIndex = docnum::readInt(attrText(*node, u"imageindex"), -1);
            folder->ImageCustom = docnum::readBool(attrText(*node, u"imagecustom"), false);
            folder->Category = attrString(*node, u"category");
            folder->Comment = attrString(*node, u"comments");
            folder->SetCDate(docnum::readDate(attrText(*node, u"lastmod"), 0));
            if (node->HasChildNodes())
                readTree(*node, folder->SubItems());
        } else {
            TInfo2Item* item = list.Append(std::make_unique<TInfo2Item>());
            readEntry(*node, *item);
            if (const TXmlNode* history = node->Find(u"hitems")) {
                TInfo2Items& versions = item->HistoryItems();
                versions.Reserve(history->ChildNodes().Count());
                for (const TXmlNode* version : history->ChildNodes())
                    readEntry(*version, *versions.Append(std::make_unique<TInfo2Item>()));
            }
        }
        // The entry is built; its part of the document is no longer needed.
        node->ChildNodes().Clear();
    }
}

void TNativeDocumentReader::readEntry(const TXmlNode& node, TInfo2Item& e)
{
    const TEntryNodes n(node);
    e.ID = n.string(eeDescription);
    const qint32 infoClass = docnum::readInt(n.text(eeType), icPassword);
    e.SecondEye = docnum::readBool(n.text(eeSecondEye), false);
    e.Pass = n.string(eePassword);
    e.Login = n.string(eeUserName);
    e.URL = n.string(eeUrl);
    e.Comment = n.string(eeComment);

    e.SetCDate(docnum::readDate(n.text(eeLastModified), FNow));
    e.EDate = docnum::readDate(n.text(eeExpiryDate), NoExpiryDate);
    e.Created = docnum::readDate(n.text(eeCreated), FNow);
    e.LastAccessed = docnum::readDate(n.text(eeLastAccessed), FNow);

    QString fingerprint = n.string(eeFingerprint);
    e.SetFingerPrint(fingerprint.isEmpty() ? NewFingerPrint() : fingerprint);
    e.Importance = docnum::readInt(n.text(eeImportance), imMedium);
    e.Template = n.string(eeTemplate);
    if (e.CDate() < 1.0)
        e.SetCDate(FNow);
    if (e.EDate < 1.0)
        e.EDate = NoExpiryDate;

    e.ParamStr = n.string(eeParamStr);
    e.Category = n.string(eeCategory);
    e.ImageIndex = docnum::readInt(n.text(eeImageIndex), -1);
    e.ImageCustom = docnum::readBool(n.text(eeImageCustom), false);
    e.UsageCount = docnum::readInt(n.text(eeUsageCount), 0);
    e.DoNotAddon = docnum::readBool(n.text(eeDoNotAddon), false);
    e.MarkAsSafe = docnum::readBool(n.text(eeMarkAsSafe), false);
    e.SafeMode = docnum::readBool(n.text(eeSafeMode), false);
    e.SourceID = n.string(eeSourceId);
    e.DeletedBy = n.string(eeDeletedBy);
    e.CustomBrowser = n.string(eeCustomBrowser);
    const qint32 acm = docnum::readInt(n.text(eeAutoCompleteMethod), acDefault);
    e.ACM = (acm >= 0 && acm < AutoCompleteMethodCount) ? TAutoCompleteMethod(acm) : acDefault;
    e.RndType = docnum::readInt(n.text(eeRndType), 1);
    e.RndCustom = n.string(eeRndCustom);
    e.LoginId = n.string(eeLoginId);
    e.PassId = n.string(eePassId);
    e.Tags = n.string(eeTags);
    e.Author = n.string(eeAuthor);

    if (n.has(eeUrls))
        for (const TXmlNode* url : n.node[eeUrls]->ChildNodes())
            e.URLs().Add(url->Text());
    if (n.has(eeCustomFields)) {
        TLwkFields& fields = e.Fields();
        fields.Reserve(n.node[eeCustomFields]->ChildNodes().Count());
        for (const TXmlNode* child : n.node[eeCustomFields]->ChildNodes()) {
            TLwkField* field = fields.Add();
            field->name = attrString(*child, u"name");
            field->Value = attrString(*child, u"value");
            field->Visible = docnum::readBool(attrText(*child, u"visible"), true);
            field->InputId = attrString(*child, u"inputid");
        }
    }
    // The class's standard fields: cut or extended to the class's count, with the standard names. An ordinal outside
    // the known classes reads as a password entry.
    e.SetInfoClass(IsValidInfoClass(infoClass) ? TInfoClass(infoClass) : icPassword);
    e.ApplyClassFields();

    if (n.has(eeTans)) {
        for (const TXmlNode* child : n.node[eeTans]->ChildNodes()) {
            // Appended without numbering: the stored number replaces the generated one anyway.
            TTANItem* tan = e.TANs().Append(std::make_unique<TTANItem>());
            tan->sNumber = childString(*child, u"number");
            tan->Value = childString(*child, u"value");
            tan->Used = docnum::readDate(childText(*child, u"used"), 0);
            tan->Amount.Scaled = docnum::readCurrency(childText(*child, u"amount"), 0);
            tan->Comment = childString(*child, u"comment");
            tan->CCode = childString(*child, u"ccode");
        }
    }
    if (n.has(eeAttachments)) {
        for (const TXmlNode* child : n.node[eeAttachments]->ChildNodes()) {
            TAttachment* attachment = e.Attachments().Add();
            attachment->FileName = childString(*child, u"filename");
            attachment->OriginalPath = childString(*child, u"originalpath");
            attachment->LastModified = docnum::readDate(childText(*child, u"lastmodified"), 0);
            attachment->Data = Base64Decode(childText(*child, u"data").toLatin1());
        }
    }
}
