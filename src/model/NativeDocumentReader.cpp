#include "model/NativeDocumentReader.h"

#include "crypto/Base64.h"
#include "crypto/CipherStreams.h"
#include "crypto/LWException.h"
#include "crypto/ValueProtection.h"
#include "crypto/Wiping.h"
#include "model/Clock.h"
#include "model/CodingThread.h"
#include "model/Compression.h"
#include "model/DocumentHeader.h"
#include "model/DocumentNumbers.h"
#include "model/DocumentScanner.h"
#include "model/DocumentTree.h"
#include "model/Fingerprint.h"
#include "model/FolderDepth.h"
#include "model/Info2Item.h"
#include "model/KeyingValues.h"
#include "model/PassFile.h"
#include <QIODevice>
#include <array>
#include <bitset>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace {

using TNode = TDocumentTree::TNode;
constexpr TNode NoNode = TDocumentTree::NoNode;
constexpr qint64 ReadChunk = 256 * 1024;
// From this size on (some ten thousand entries) the heap is grown in huge pages while entries are built.
constexpr qint64 LargeDocument = 8 << 20;

[[noreturn]] void invalidFormat()
{
    throw EInvalidFileFormat(LwTr("Invalid file format."));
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

using docraw::readBool;
using docraw::readCurrency;
using docraw::readDate;
using docraw::readInt;
using docraw::readUInt;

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

constexpr std::array<const char*, eeCount> EntryElementNames = {"description",   "type",
                                                                "secondeye",     "password",
                                                                "username",      "url",
                                                                "comment",       "lastmodified",
                                                                "expirydate",    "created",
                                                                "lastaccessed",  "fingerprint",
                                                                "importance",    "template",
                                                                "paramstr",      "category",
                                                                "imageindex",    "imagecustom",
                                                                "usagecount",    "donotaddon",
                                                                "markassafe",    "safemode",
                                                                "sourceid",      "deletedby",
                                                                "custombrowser", "autocompletemethod",
                                                                "rndtype",       "rndcustom",
                                                                "loginid",       "passid",
                                                                "tags",          "author",
                                                                "urls",          "customfields",
                                                                "tans",          "attachments",
                                                                "hitems"};

const std::unordered_map<std::string_view, int>& entryElementTable()
{
    static const std::unordered_map<std::string_view, int> table = [] {
        std::unordered_map<std::string_view, int> t;
        for (int i = 0; i < eeCount; ++i)
            t.emplace(EntryElementNames[size_t(i)], i);
        return t;
    }();
    return table;
}

// The element an entry's child stands for (its name without case), or -1.
int entryElement(QByteArrayView name)
{
    char lower[24];
    if (name.size() > qsizetype(sizeof lower))
        return -1;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char c = name[i];
        lower[i] = (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
    }
    const auto& table = entryElementTable();
    const auto it = table.find(std::string_view(lower, size_t(name.size())));
    return it == table.end() ? -1 : it->second;
}

struct TEntryNodes
{
    std::array<TNode, eeCount> node;
    const TDocumentTree& T;

    explicit TEntryNodes(TDocumentPart entry) : T(entry.tree())
    {
        node.fill(NoNode);
        // The collecting noted which element each child is, and kept only the first of a name.
        entry.forEachChild([this](TDocumentPart child) {
            const int index = T.Tag(child.node());
            if (index >= 0)
                node[size_t(index)] = child.node();
        });
    }
    QByteArrayView raw(TEntryElement e) const { return T.RawText(node[e]); }
    QString string(TEntryElement e) const { return T.Text(node[e]); }
    QByteArray bytes(TEntryElement e) const { return documentBytes(T.RawText(node[e])); }
    bool has(TEntryElement e) const { return node[e] != NoNode; }
    TDocumentPart part(TEntryElement e) const { return TDocumentPart(T, node[e]); }
};

// Decides which elements of an entry are worth keeping while it is collected: the entry elements (the first of a
// name, as the reading finds it), the children of its lists, and the same once more inside each history version.
// Anything else is never read, so it is not kept either: an entry costs the memory of what it holds, however much
// else a crafted document puts around it.
class TEntryFilter
{
public:
    // `depth` counts from the entry's own element (0); true when the element at that depth is to be kept. `tag`
    // becomes the entry element a kept element stands for (of the entry or of a history version), else -1.
    bool keep(int depth, QByteArrayView name, int& tag)
    {
        tag = -1;
        switch (depth) {
        case 0:
            FTop.reset();
            return true;
        case 1:
            tag = FTopKind = firstOf(FTop, entryElement(name));
            return FTopKind >= 0;
        case 2:
            FVersion.reset();
            FPiece.reset();
            return isList(FTopKind);
        case 3:
            if (FTopKind == eeHItems) {
                tag = FVersionKind = firstOf(FVersion, entryElement(name));
                return FVersionKind >= 0 && FVersionKind != eeHItems;
            }
            return firstOfPiece(FTopKind, name);
        case 4:
            FPiece.reset();
            return FTopKind == eeHItems && isList(FVersionKind);
        case 5:
            return FTopKind == eeHItems && firstOfPiece(FVersionKind, name);
        default:
            return false;
        }
    }

private:
    using TSeen = std::bitset<eeCount>;

    static bool isList(int kind)
    {
        return kind == eeUrls || kind == eeCustomFields || kind == eeTans || kind == eeAttachments || kind == eeHItems;
    }
    // The element's index when it is the first of its name, else -1.
    static int firstOf(TSeen& seen, int index)
    {
        if (index < 0 || seen.test(size_t(index)))
            return -1;
        seen.set(size_t(index));
        return index;
    }
    // A TAN's or an attachment's own elements, each the first of its name.
    bool firstOfPiece(int kind, QByteArrayView name)
    {
        static constexpr std::array<const char*, 6> TanElements = {"number", "value",   "used",
                                                                   "amount", "comment", "ccode"};
        static constexpr std::array<const char*, 4> AttachmentElements = {"filename", "originalpath", "lastmodified",
                                                                          "data"};
        auto find = [&](const auto& names) {
            for (size_t i = 0; i < names.size(); ++i)
                if (scantext::sameName(name, names[i]))
                    return firstOf(FPiece, int(i)) >= 0;
            return false;
        };
        if (kind == eeTans)
            return find(TanElements);
        if (kind == eeAttachments)
            return find(AttachmentElements);
        return false;
    }

    TSeen FTop;
    TSeen FVersion;
    TSeen FPiece;
    int FTopKind = -1;
    int FVersionKind = -1;
};

// The data elements besides the trees that the reader takes, each the first of its name.
constexpr std::array<const char*, 14> DataValueElements = {
    "favorites",    "sitestoignore", "categories",   "mphistoryitems", "globalfields", "accessallow",  "accessdeny",
    "accesspolicy", "logaccess",     "reasondelete", "policyforce",    "iconitems",    "gentemplates", "infoclasses"};

} // namespace

// Reads the data section's elements as they stream past: folders become folders at once, each entry (with its
// history) is collected as a small part and built when it ends, and the other elements are kept as parts for the
// end. Entries go into lists of their own; the database's lists are replaced only when the whole document has been
// read, so that a failure part-way leaves them as they were.
class TNativeDocumentReader::TDataReader : public TDocumentScanner::IHandler
{
public:
    explicit TDataReader(TNativeDocumentReader& reader) : R(reader) {}

    void StartElement(QByteArrayView name, const std::vector<TDocumentScanner::TAttribute>& attributes) override
    {
        ++FDepth;
        if (FSkipFrom)
            return;
        if (FCollecting) {
            int tag = -1;
            if (FCollecting == &FEntry && !FEntryFilter.keep(FDepth - FEntryDepth, name, tag)) {
                FSkipFrom = FDepth;
                return;
            }
            FCollecting->StartElement(name, attributes);
            if (tag >= 0)
                FCollecting->SetTag(FCollecting->Last(), tag);
            return;
        }
        if (FDepth == 1)
            return; // the section itself
        if (FDepth == 2) {
            TTree* tree = nullptr;
            if (!FPasswords.seen && scantext::sameName(name, "passwords"))
                tree = &FPasswords;
            else if (!FTrash.seen && scantext::sameName(name, "recyclebin"))
                tree = &FTrash;
            if (tree) {
                tree->seen = true;
                FTree = tree;
                FFolders.clear();
                return;
            }
            // Only what is read later is kept, and only the first of a name, which is the one read.
            const int value = dataValueElement(name);
            if (value < 0 || FValuesSeen.test(size_t(value))) {
                FSkipFrom = FDepth;
                return;
            }
            FValuesSeen.set(size_t(value));
            collect(FOthers, name, attributes);
            return;
        }
        if (!FTree)
            return;
        // In a tree: a folder carries a name attribute; anything else is an entry.
        FAttributeNames.Clear();
        FAttributeNames.StartElement(name, attributes);
        FAttributeNames.EndElement();
        const TDocumentPart element(FAttributeNames, FAttributeNames.Root());
        R.countEntries(1);
        if (element.hasAttr("name")) {
            CheckFolderDepth(FFolders.size());
            auto folder = std::make_unique<TInfo2Item>();
            TInfo2Item* raw = folder.get();
            add(std::move(folder));
            R.readFolder(element, *raw);
            FFolders.push_back({raw, FDepth});
            return;
        }
        FEntry.Clear();
        FEntryDepth = FDepth;
        int tag;
        FEntryFilter.keep(0, name, tag);
        collect(FEntry, name, attributes);
    }

    void EndElement() override
    {
        if (FSkipFrom) {
            if (FDepth == FSkipFrom)
                FSkipFrom = 0;
        } else if (FCollecting) {
            FCollecting->EndElement();
            if (!FCollecting->IsOpen()) {
                const bool entryDone = FCollecting == &FEntry; // entries are collected only inside a tree
                FCollecting = nullptr;
                if (entryDone) {
                    auto item = std::make_unique<TInfo2Item>();
                    TInfo2Item* raw = item.get();
                    add(std::move(item));
                    R.readEntryWithHistory(TDocumentPart(FEntry, FEntry.Root()), *raw);
                    if (R.FHeapGrowth)
                        R.FHeapGrowth->Grow();
                }
            }
        } else if (FTree) {
            if (!FFolders.empty() && FFolders.back().depth == FDepth)
                FFolders.pop_back();
            else if (FDepth == 2)
                FTree = nullptr;
        }
        --FDepth;
    }

    void Text(QByteArrayView piece, bool first, bool last) override
    {
        if (FCollecting && !FSkipFrom)
            FCollecting->Text(piece, first, last);
    }

    bool SawPasswords() const { return FPasswords.seen; }

    // Puts what was read into the database.
    void Commit()
    {
        TPassFile& F = R.F;
        auto move = [](std::vector<std::unique_ptr<TInfo2Item>>& from, TInfo2Items& to) {
            to.Clear();
            to.Reserve(int(from.size()));
            for (auto& item : from)
                to.Append(std::move(item));
            from.clear();
        };
        move(FPasswords.top, F.Passwords);
        move(FTrash.top, F.TrashCan);
        R.readDataValues(FOthers);
    }

private:
    struct TTree
    {
        bool seen = false;
        std::vector<std::unique_ptr<TInfo2Item>> top;
    };
    struct TOpenFolder
    {
        TInfo2Item* folder;
        int depth;
    };

    static int dataValueElement(QByteArrayView name)
    {
        for (size_t i = 0; i < DataValueElements.size(); ++i)
            if (scantext::sameName(name, DataValueElements[i]))
                return int(i);
        return -1;
    }
    void collect(TDocumentTree& tree, QByteArrayView name, const std::vector<TDocumentScanner::TAttribute>& attributes)
    {
        FCollecting = &tree;
        tree.StartElement(name, attributes);
    }
    void add(std::unique_ptr<TInfo2Item> item)
    {
        if (FFolders.empty())
            FTree->top.push_back(std::move(item));
        else
            FFolders.back().folder->SubItems().Append(std::move(item));
    }

    TNativeDocumentReader& R;
    int FDepth = 0;
    int FSkipFrom = 0; // depth of the element being skipped with its contents, 0 for none
    int FEntryDepth = 0;
    TEntryFilter FEntryFilter;
    std::bitset<DataValueElements.size()> FValuesSeen;
    TTree FPasswords;
    TTree FTrash;
    TTree* FTree = nullptr;
    std::vector<TOpenFolder> FFolders;
    TDocumentTree FEntry;
    TDocumentTree FOthers;
    TDocumentTree FAttributeNames;
    TDocumentTree* FCollecting = nullptr;
};

// The outer document: the header is collected and read as soon as it ends; the data section streams to the data
// reader, through Base64, the cipher and decompression when it is encrypted.
class TNativeDocumentReader::TDocumentReader : public TDocumentScanner::IHandler
{
public:
    TDocumentReader(TNativeDocumentReader& reader, const TKeyMaker& makeKey, qsizetype decompressLimit)
        : R(reader), FMakeKey(makeKey), FLimit(decompressLimit), FData(reader)
    {
    }

    void StartElement(QByteArrayView name, const std::vector<TDocumentScanner::TAttribute>& attributes) override
    {
        ++FDepth;
        checkHeaderReach();
        if (FCollecting) {
            FCollecting->StartElement(name, attributes);
        } else if (FDepth == 1) {
            FRootSeen = true;
        } else if (FDepth == 2) {
            FHasChildren = true;
            if (!FHeaderRead && scantext::sameName(name, "header")) {
                FCollecting = &FHeader;
                FHeader.StartElement(name, attributes);
            } else if (!FDataSeen && scantext::sameName(name, "data")) {
                FDataSeen = true;
                if (FHeaderRead) {
                    openData(name, attributes);
                } else {
                    // A data section before the header waits for it.
                    FCollecting = &FHeldData;
                    FHeldData.StartElement(name, attributes);
                }
            }
        } else if (FDataOpen && !FEncrypted) {
            FData.StartElement(name, attributes);
        }
    }

    void EndElement() override
    {
        if (FCollecting) {
            FCollecting->EndElement();
            if (!FCollecting->IsOpen()) {
                TDocumentTree* done = FCollecting;
                FCollecting = nullptr;
                if (done == &FHeader)
                    headerRead();
            }
        } else if (FDataOpen) {
            if (!FEncrypted)
                FData.EndElement();
            if (FDepth == 2)
                FDataOpen = false;
        }
        --FDepth;
    }

    void Text(QByteArrayView piece, bool first, bool last) override
    {
        checkHeaderReach();
        if (FCollecting)
            FCollecting->Text(piece, first, last);
        else if (FDataOpen && !FEncrypted)
            FData.Text(piece, first, last);
        else if (FDataOpen && FDepth == 2 && (first ? !FCipherTextDone : FInCipherText))
            cipherText(piece, last);
    }

    // After the end of the input.
    void Finish()
    {
        if (!FRootSeen || !FHasChildren || !FHeaderRead || !FDataSeen)
            invalidFormat();
        const TNode held = FHeldData.Root();
        if (held != NoNode) {
            // The held section, now that the header is known.
            openData(FHeldData.Name(held), {});
            if (FEncrypted) {
                cipherText(FHeldData.RawText(held), true);
            } else {
                for (TNode child = FHeldData.FirstChild(held); child != NoNode; child = FHeldData.Next(child))
                    FHeldData.Replay(child, FData, false);
                FData.EndElement();
            }
        }
        if (FEncrypted) {
            if (!FCipherTextDone)
                throw ECipherException(LwTr("Invalid file format."));
            if (!FData.SawPasswords())
                throw EInvalidPassword(LwTr("Invalid password."));
        } else if (!FData.SawPasswords()) {
            invalidFormat();
        }
        FData.Commit();
    }

private:
    // Until the header has been read, what comes before it is held; the header must end within the reach the login
    // reads it from, so that neither a huge header nor a data section held for it costs unbounded memory.
    void checkHeaderReach() const
    {
        if (!FHeaderRead && R.FInputBytes > MaxHeaderScan)
            HeaderOutOfReach();
    }

    void headerRead()
    {
        FHeaderRead = true;
        const TDocumentPart header(FHeader, FHeader.Root());
        R.readHeader(header);
        FEncrypted = readBool(header.rawChild("encrypted"), true);
        FCompressed = readBool(header.rawChild("compressed"), false);
        FKey = FMakeKey(header);
    }

    void openData(QByteArrayView name, const std::vector<TDocumentScanner::TAttribute>& attributes)
    {
        FDataOpen = true;
        if (!FEncrypted) {
            FData.StartElement(name, attributes);
            return;
        }
        FScanner.emplace(FData);
        // Decoding, deciphering and inflating run on a second thread while this one scans and builds entries.
        FDecoding.emplace(decodingChain(FKey, R.F.EncType == EncTypeAesCbc, FCompressed, FLimit),
                          [this](const char* data, qsizetype size) { FScanner->Feed(data, size); });
    }

    // Base64 text in, plain document text out.
    static TCodingThread::TMakeChain decodingChain(const TKey256& key, bool cbc, bool compressed, qsizetype limit)
    {
        return [&key, cbc, compressed, limit](TByteSink output) {
            struct TCoders
            {
                std::optional<compression::TInflater> inflater;
                std::optional<TCipherDecoder> cipher;
                std::optional<TBase64Decoder> base64;
            };
            auto coders = std::make_shared<TCoders>();
            TCoders* c = coders.get();
            if (compressed)
                c->inflater.emplace(limit, output);
            c->cipher.emplace(key.data(), int(key.size()), cbc, [c, output](const char* data, qsizetype size) {
                if (c->inflater)
                    c->inflater->Feed(data, size);
                else
                    output(data, size);
            });
            c->base64.emplace([c](const char* data, qsizetype size) { c->cipher->Write(data, size); });
            return TCodingThread::TChain{
                [coders](const char* data, qsizetype size) { coders->base64->Write(data, size); },
                [coders] {
                    coders->base64->Finish();
                    coders->cipher->Finish();
                    if (coders->inflater)
                        coders->inflater->Finish();
                }};
        };
    }

    // A piece of the section's Base64 text, which is trimmed: white space at its end is held back until more text
    // shows that it stood inside, where the decoder refuses it.
    void cipherText(QByteArrayView piece, bool last)
    {
        FInCipherText = true;
        qsizetype begin = 0;
        if (!FCipherStarted)
            while (begin < piece.size() && quint8(piece[begin]) <= 32)
                ++begin;
        qsizetype end = piece.size();
        while (end > begin && quint8(piece[end - 1]) <= 32)
            --end;
        if (end > begin) {
            if (FSpaceHeld)
                FDecoding->Write(" ", 1);
            FDecoding->Write(piece.data() + begin, end - begin);
            FCipherStarted = true;
            FSpaceHeld = end < piece.size();
        } else if (FCipherStarted && piece.size() > 0) {
            FSpaceHeld = true;
        }
        if (!last)
            return;
        FInCipherText = false;
        FCipherTextDone = true;
        FDecoding->Finish();
        FScanner->Finish();
    }

    TNativeDocumentReader& R;
    const TKeyMaker& FMakeKey;
    TKey256 FKey; // made once the header is known; before the decoding that holds on to it
    qsizetype FLimit;
    TDataReader FData;
    TDocumentTree* FCollecting = nullptr;
    int FDepth = 0;
    bool FRootSeen = false;
    bool FHasChildren = false;
    bool FHeaderRead = false;
    bool FDataSeen = false;
    bool FDataOpen = false;
    bool FEncrypted = true;
    bool FCompressed = false;
    bool FCipherStarted = false;
    bool FInCipherText = false;
    bool FCipherTextDone = false;
    bool FSpaceHeld = false;
    TDocumentTree FHeader;
    TDocumentTree FHeldData;
    std::optional<TDocumentScanner> FScanner;
    std::optional<TCodingThread> FDecoding; // after the scanner it delivers to: stopped before the scanner goes
};

void TNativeDocumentReader::Read(QIODevice& AStream, const TKey256& AKey)
{
    Read(AStream, [&AKey](const TDocumentPart&) { return AKey; });
}

void TNativeDocumentReader::Read(QIODevice& AStream, const TKeyMaker& AMakeKey)
{
    FNow = TClock::Now();
    // A sequential stream (a container's member) tells what it expects to deliver; only a hint for the buffers.
    const qint64 known = AStream.isSequential() ? AStream.bytesAvailable() : AStream.size() - AStream.pos();
    if (known >= LargeDocument)
        FHeapGrowth.emplace();
    TDocumentReader document(*this, AMakeKey, FDataCeiling);
    TDocumentScanner scanner(document);
    QByteArray chunk(qsizetype(known > 0 ? std::min<qint64>(known, ReadChunk) : ReadChunk), Qt::Uninitialized);
    while (!scanner.Stopped()) {
        const qint64 got = AStream.read(chunk.data(), chunk.size());
        if (got < 0)
            throw ELWException(AStream.errorString());
        if (got == 0)
            break;
        FInputBytes += got;
        scanner.Feed(chunk.constData(), qsizetype(got));
    }
    scanner.Finish();
    document.Finish();
}

void TNativeDocumentReader::readHeader(const TDocumentPart& h)
{
    // How the database is keyed and deciphered: refused when unknown, never guessed.
    CheckKeyingTypes(readInt(h.rawChild("authtype"), 0), readInt(h.rawChild("enctype"), 0));
    F.Compressed = readBool(h.rawChild("compressed"), false);
    F.OpenedUnencrypted = !readBool(h.rawChild("encrypted"), true);
    F.LWServer = h.childString("lwserver");
    F.ServerTime = readDate(h.rawChild("servertime"), 0);
    F.ServerPort = readInt(h.rawChild("serverport"), 0);
    F.ServerUser = h.childString("serveruser");
    F.ServerID = h.childString("serverid");
    F.SetOffline(readBool(h.rawChild("offline"), false));
    F.AuthType = readInt(h.rawChild("authtype"), 0);
    F.EncType = readInt(h.rawChild("enctype"), 0);
    F.KDFType = readInt(h.rawChild("kdftype"), 0);
    F.KDFIterations = readInt(h.rawChild("kdfiterations"), DefaultKDFIterations);
    F.Comments = h.childString("comments");
    F.DataFormat = readInt(h.rawChild("dataformat"), 0);
    F.LastSyncTime = readDate(h.rawChild("lastsynctime"), FNow);
    F.LastExpiryCheck = readDate(h.rawChild("lastexpirycheck"), 0);
    F.LastModified = readDate(h.rawChild("lastmodified"), 0);
    F.LastBackup = readDate(h.rawChild("lastbackup"), 0);
    F.Hint = h.childString("hint");
    F.FingerPrint = h.childString("fingerprint");
    if (F.FingerPrint.isEmpty())
        F.FingerPrint = NewFingerPrint();
    F.BackupInterval = readInt(h.rawChild("backupinterval"), 0);
    F.BackupPath = h.childString("backuppath");
    try {
        F.BackupDisplayName = UnprotectValue(h.childString("backupserver"));
    } catch (const ELWException&) {
        // The value is under the built-in key: no password can be at fault.
        throw EInvalidFileFormat(LwTr("The backup server setting of the database cannot be read."));
    }
    F.BackupLocation = readInt(h.rawChild("backuplocation"), 0);
    F.LastShowEditPass = readBool(h.rawChild("lastshoweditpass"), F.LastShowEditPass);
    F.KeepHistory = readBool(h.rawChild("keephistory"), F.KeepHistory);
    F.MaxHistory = readInt(h.rawChild("maxhistory"), F.MaxHistory);
    F.RecycleKeepNumber = readInt(h.rawChild("recyclekeepnumber"), F.RecycleKeepNumber);
}

void TNativeDocumentReader::readDataValues(const TDocumentTree& others)
{
    // The parts stand side by side at the top of the tree; the first of a name counts.
    auto find = [&others](QByteArrayView name) {
        for (TNode n = others.Root(); n != NoNode; n = others.Next(n))
            if (scantext::sameName(others.Name(n), name))
                return TDocumentPart(others, n);
        return TDocumentPart(others, NoNode);
    };
    F.Favorites = splitLines(find("favorites").string());
    F.SitesToIgnore.SetText(find("sitestoignore").string());
    F.Categories.SetText(find("categories").string());
    F.AccessAllow = splitLines(find("accessallow").string());
    F.AccessDeny = splitLines(find("accessdeny").string());

    F.MPHistoryItems.Clear();
    find("mphistoryitems").forEachChild([this](TDocumentPart node) {
        TMPHistoryItem* item = F.MPHistoryItems.Add();
        item->Hash = node.attr("hash");
        item->Created = readDate(node.rawAttr("created"), 0);
    });
    F.GlobalFields.Clear();
    find("globalfields").forEachChild([this](TDocumentPart node) {
        TLwkField* field = F.GlobalFields.Add();
        field->name = node.attr("name");
        field->Value = node.attrBytes("value");
        field->Visible = readBool(node.rawAttr("visible"), true);
    });
    F.GenTemplates.Clear();
    find("gentemplates").forEachChild([this](TDocumentPart node) {
        TGenTemplate* t = F.GenTemplates.Add();
        t->TemplateName = node.attr("name");
        auto flag = [&node](QByteArrayView name, bool& value) { value = readBool(node.rawChild(name), value); };
        auto number = [&node](QByteArrayView name, qint32& value) { value = readInt(node.rawChild(name), value); };
        flag("useonlychars", t->UseOnlyChars);
        t->UseOnlyText = node.childString("useonlytext");
        flag("lower", t->Lower);
        number("lowerpos", t->LowerPos);
        flag("upper", t->Upper);
        number("upperpos", t->UpperPos);
        flag("numbers", t->Numbers);
        number("numberspos", t->NumbersPos);
        flag("special", t->Special);
        number("specialpos", t->SpecialPos);
        flag("additional", t->Additional);
        number("additionalpos", t->AdditionalPos);
        t->AdditionalText = node.childString("additionaltext");
        flag("forcepwd", t->ForcePwd);
        flag("exclude2", t->Exclude2);
        flag("noconsecutive", t->NoConsecutive);
        number("maxlength", t->MaxLength);
        number("rounds", t->Rounds);
        flag("checkdictionary", t->CheckDictionary);
    });
    F.IconItems.Clear();
    find("iconitems").forEachChild([this](TDocumentPart node) {
        TIconItem* icon = F.IconItems.Add();
        icon->CRC = readUInt(node.rawAttr("crc"), 0);
        icon->Hidden = readBool(node.rawAttr("hidden"), false);
        icon->SmallData = Base64Decode(node.childString("small").toLatin1());
        icon->LargeData = Base64Decode(node.childString("large").toLatin1());
    });

    const TDocumentPart policy = find("accesspolicy");
    F.AccessPolicy = readBool(policy.rawAttr("active"), F.AccessPolicy);
    F.AccessRights = readUInt(policy.rawAttr("rights"), F.AccessRights);
    F.AccessLimitDate = readDate(policy.rawAttr("limitdate"), 0);
    F.LogAcess = readBool(find("logaccess").raw(), false);
    F.ReasonDelete = readBool(find("reasondelete").raw(), false);
    const TDocumentPart force = find("policyforce");
    F.PolicyForce = readBool(force.rawAttr("active"), F.PolicyForce);
    F.DictionaryCheck = readBool(force.rawAttr("dictionary"), F.DictionaryCheck);
    F.PolicyMinLength = readInt(force.rawAttr("minlength"), F.PolicyMinLength);
    F.PolicyIncludeAtLeast = readBool(force.rawAttr("includeatleast"), F.PolicyIncludeAtLeast);
    F.PolicyMinGroups = readInt(force.rawAttr("mingroups"), F.PolicyMinGroups);
    F.PolicySelectedGroups = readInt(force.rawAttr("selectedgroups"), F.PolicySelectedGroups);
    F.InfoClasses = readUInt(find("infoclasses").raw(), 0x7FFFFFFFu);
}

void TNativeDocumentReader::readFolder(const TDocumentPart& node, TInfo2Item& folder)
{
    // The fingerprint attribute decides the folder's fingerprint, even an empty one.
    folder.IsGroup = true;
    folder.ID = node.attr("name");
    folder.SetFingerPrint(node.attr("fingerprint"));
    folder.ImageIndex = readInt(node.rawAttr("imageindex"), -1);
    folder.ImageCustom = readBool(node.rawAttr("imagecustom"), false);
    folder.Category = node.attr("category");
    folder.Comment = node.attrBytes("comments");
    folder.SetCDate(readDate(node.rawAttr("lastmod"), 0));
}

void TNativeDocumentReader::countEntries(qint64 count)
{
    // Every entry, folder and history version this program writes takes several bytes of the document even when its
    // section compresses as well as deflate allows (its fingerprint alone differs from its neighbour's); one per
    // byte read leaves a wide margin. A section that unpacks into more is crafted to cost memory, not a database.
    constexpr qint64 Slack = 4096;
    FEntries += count;
    if (FEntries > FInputBytes + Slack)
        throw ELimitExceeded(LwTr("The database holds more entries than a file of its size can (%1 so far)."
                                  " The file is damaged.")
                                 .arg(FEntries));
}

QString TNativeDocumentReader::label(QByteArrayView raw)
{
    // Labels repeat across entries (field names, categories, tags): equal ones share one string. Only short texts
    // are pooled, and only so many, so that a hostile document cannot make the pool itself the cost.
    constexpr qsizetype MaxLabel = 64;
    constexpr qsizetype MaxLabels = 1 << 16;
    const QByteArrayView text = scantext::trimmed(raw);
    if (text.isEmpty())
        return QString();
    if (text.size() > MaxLabel)
        return documentValue(text);
    const QByteArray key = QByteArray::fromRawData(text.data(), text.size());
    const auto it = FLabels.constFind(key);
    if (it != FLabels.cend())
        return it.value();
    QString value = documentValue(text);
    if (FLabels.size() < MaxLabels)
        FLabels.insert(text.toByteArray(), value);
    return value;
}

void TNativeDocumentReader::readEntryWithHistory(const TDocumentPart& node, TInfo2Item& item)
{
    readEntry(node, item);
    const TDocumentPart history = node.child("hitems");
    if (!history.exists())
        return;
    TInfo2Items& versions = item.HistoryItems();
    countEntries(history.childCount());
    versions.Reserve(history.childCount());
    history.forEachChild(
        [&](TDocumentPart version) { readEntry(version, *versions.Append(std::make_unique<TInfo2Item>())); });
}

void TNativeDocumentReader::readEntry(const TDocumentPart& node, TInfo2Item& e)
{
    const TEntryNodes n(node);
    e.ID = n.string(eeDescription);
    const qint32 infoClass = readInt(n.raw(eeType), icPassword);
    e.SecondEye = readBool(n.raw(eeSecondEye), false);
    e.Pass = n.bytes(eePassword);
    e.Login = n.bytes(eeUserName);
    e.URL = n.bytes(eeUrl);
    e.Comment = n.bytes(eeComment);

    e.SetCDate(readDate(n.raw(eeLastModified), FNow));
    e.EDate = readDate(n.raw(eeExpiryDate), NoExpiryDate);
    e.Created = readDate(n.raw(eeCreated), FNow);
    e.LastAccessed = readDate(n.raw(eeLastAccessed), FNow);

    QString fingerprint = n.string(eeFingerprint);
    e.SetFingerPrint(fingerprint.isEmpty() ? NewFingerPrint() : fingerprint);
    e.Importance = readInt(n.raw(eeImportance), imMedium);
    e.Template = label(n.raw(eeTemplate));
    if (e.CDate() < 1.0)
        e.SetCDate(FNow);
    if (e.EDate < 1.0)
        e.EDate = NoExpiryDate;

    e.ParamStr = n.string(eeParamStr);
    e.Category = label(n.raw(eeCategory));
    e.ImageIndex = readInt(n.raw(eeImageIndex), -1);
    e.ImageCustom = readBool(n.raw(eeImageCustom), false);
    e.UsageCount = readInt(n.raw(eeUsageCount), 0);
    e.DoNotAddon = readBool(n.raw(eeDoNotAddon), false);
    e.MarkAsSafe = readBool(n.raw(eeMarkAsSafe), false);
    e.SafeMode = readBool(n.raw(eeSafeMode), false);
    e.SourceID = n.string(eeSourceId);
    e.DeletedBy = n.string(eeDeletedBy);
    e.CustomBrowser = label(n.raw(eeCustomBrowser));
    const qint32 acm = readInt(n.raw(eeAutoCompleteMethod), acDefault);
    e.ACM = (acm >= 0 && acm < AutoCompleteMethodCount) ? TAutoCompleteMethod(acm) : acDefault;
    e.RndType = readInt(n.raw(eeRndType), 1);
    e.RndCustom = n.string(eeRndCustom);
    e.LoginId = n.string(eeLoginId);
    e.PassId = n.string(eePassId);
    e.Tags = label(n.raw(eeTags));
    e.Author = label(n.raw(eeAuthor));

    n.part(eeUrls).forEachChild([&e](TDocumentPart url) { e.URLs().Add(url.string()); });
    if (n.has(eeCustomFields)) {
        TLwkFields& fields = e.Fields();
        fields.Reserve(n.part(eeCustomFields).childCount());
        n.part(eeCustomFields).forEachChild([this, &fields](TDocumentPart child) {
            TLwkField* field = fields.Add();
            field->name = label(child.rawAttr("name"));
            field->Value = child.attrBytes("value");
            field->Visible = readBool(child.rawAttr("visible"), true);
            field->InputId = label(child.rawAttr("inputid"));
        });
    }
    // The class's standard fields: cut or extended to the class's count, with the standard names. An ordinal outside
    // the known classes reads as a password entry.
    e.SetInfoClass(IsValidInfoClass(infoClass) ? TInfoClass(infoClass) : icPassword);
    e.ApplyClassFields();

    n.part(eeTans).forEachChild([&e](TDocumentPart child) {
        // Appended without numbering: the stored number replaces the generated one anyway.
        TTANItem* tan = e.TANs().Append(std::make_unique<TTANItem>());
        tan->sNumber = child.childString("number");
        tan->Value = child.childBytes("value");
        tan->Used = readDate(child.rawChild("used"), 0);
        tan->Amount.Scaled = readCurrency(child.rawChild("amount"), 0);
        tan->Comment = child.childString("comment");
        tan->CCode = child.childString("ccode");
    });
    n.part(eeAttachments).forEachChild([&e](TDocumentPart child) {
        TAttachment* attachment = e.Attachments().Add();
        attachment->FileName = child.childString("filename");
        attachment->OriginalPath = child.childString("originalpath");
        attachment->LastModified = readDate(child.rawChild("lastmodified"), 0);
        attachment->Data = Base64Decode(child.childString("data").toLatin1());
    });
}
