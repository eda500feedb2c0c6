#include "formats/PortableReader.h"

#include "crypto/Base64.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "formats/PortableDates.h"
#include "formats/PortableScanner.h"
#include "formats/PortableSections.h"
#include "formats/PortableWriter.h"
#include "model/Clock.h"
#include "model/DocumentNumbers.h"
#include "model/DocumentScanner.h"
#include "model/Fingerprint.h"
#include "model/FolderDepth.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "model/XmlParser.h"
#include <QFile>
#include <memory>
#include <vector>

namespace {

[[noreturn]] void invalidFormat()
{
    throw EInvalidFileFormat(LwTr("Invalid file format."));
}

// Wipes a plain value copied out of the document once it has been stored in protected form.
struct TSecretText
{
    QString text;
    ~TSecretText() { WipeString(text); }
};

QString childText(const TXmlNode& node, QAnyStringView name)
{
    return node.GetChildValue(name);
}

bool hasChild(const TXmlNode& node, QAnyStringView name)
{
    return node.Find(name) != nullptr;
}

QStringList decodeList(const QString& base64)
{
    QByteArray bytes = Base64Decode(base64.trimmed().toLatin1());
    const QString text = QString::fromUtf8(bytes);
    QStringList lines;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines.append(line.toString());
    }
    return lines;
}

// A parsed document that is wiped however reading ends.
struct TWipedParser
{
    TXmlParser parser;
    ~TWipedParser() { parser.SecureClear(); }
};

// Parses one piece of the document (an element cut at its bounds) on its own.
const TXmlNode& parsePiece(TWipedParser& holder, QByteArrayView piece)
{
    holder.parser.LoadText(QString::fromUtf8(piece));
    return *holder.parser.Root();
}

// The element a document section stands for: its tag and where its text ends.
struct TPiece
{
    TPortableTag tag;
    qsizetype end = 0;
    bool found = false;
};

// The document element and the first child of each name the reader looks for. Finding them walks the whole text
// once without building anything, so the big sections are read later piece by piece.
struct TOutline
{
    bool hasRoot = false;
    bool rootHasChildren = false;
    TPiece header, passwords, recycleBin, favorites, sitesToIgnore, categories;

    explicit TOutline(QByteArrayView document);
    static QByteArrayView pieceOf(QByteArrayView document, const TPiece& piece)
    {
        return document.sliced(piece.tag.start, piece.end - piece.tag.start);
    }

private:
    void note(const TPiece& piece, QByteArrayView name);
};

TOutline::TOutline(QByteArrayView document)
{
    if (document.isEmpty() || document[0] != '<')
        return;
    TPortableScanner scanner(document, 0);
    TPortableTag tag;
    bool rootOpen = false;
    while (scanner.next(tag)) {
        if (tag.kind == TPortableTag::Prolog) {
            if (hasRoot)
                break; // the document element is closed and nothing after it counts
            continue;
        }
        if (tag.kind == TPortableTag::Close) {
            if (!rootOpen)
                continue;
            break;
        }
        if (!hasRoot) {
            hasRoot = true;
            rootOpen = tag.kind == TPortableTag::Open;
            if (!rootOpen)
                break;
            continue;
        }
        rootHasChildren = true;
        TPiece child{tag, tag.end, true};
        bool closedAll = false;
        if (tag.kind == TPortableTag::Open)
            child.end = scanner.skipElement(&closedAll);
        note(child, tag.name(document));
        if (closedAll)
            break;
    }
}

void TOutline::note(const TPiece& piece, QByteArrayView name)
{
    const std::pair<TPiece*, QByteArrayView> wantedNames[] = {
        {&header, QByteArrayView("HEADER")},
        {&passwords, QByteArrayView("PASSWORDS")},
        {&recycleBin, QByteArrayView("RECYCLEBIN")},
        {&favorites, QByteArrayView("FAVORITES")},
        {&sitesToIgnore, QByteArrayView("SITESTOIGNORE")},
        {&categories, QByteArrayView("CATEGORIES")},
    };
    for (const auto& [slot, wanted] : wantedNames) {
        if (scantext::sameName(name, wanted)) {
            if (!slot->found)
                *slot = piece;
            return;
        }
    }
}

// The text the reader gives an element: the last run of text after its own start tag or after an empty element
// directly inside it, where a "<" follows that run (text at the very end of the document is dropped).
QByteArrayView elementText(QByteArrayView document, const TPortableTag& element)
{
    if (element.kind != TPortableTag::Open)
        return {};
    QByteArrayView text;
    TPortableScanner scanner(document, element.end);
    TPortableTag tag;
    qsizetype from = element.end;
    bool takesText = true;
    int depth = 0;
    while (scanner.next(tag)) {
        if (takesText)
            text = document.sliced(from, tag.start - from);
        from = tag.end;
        switch (tag.kind) {
        case TPortableTag::Open:
            ++depth;
            takesText = false;
            break;
        case TPortableTag::Empty:
            takesText = depth == 0;
            break;
        case TPortableTag::Close:
            if (depth-- == 0)
                return text;
            takesText = false;
            break;
        case TPortableTag::Prolog:
            return text;
        }
    }
    // A "<" after the last run gives the run to the element even when its tag is never closed; with none the
    // reader drops the run and any earlier one stands.
    if (takesText) {
        const qsizetype lt = document.indexOf('<', from);
        if (lt >= 0)
            text = document.sliced(from, lt - from);
    }
    return text;
}

class TPortableTextReader
{
public:
    TPortableTextReader(TPassFile* database, const TKey256& key) : F(database), FKey(key) {}

    void read(TInfo2Items& list, QByteArrayView document);

private:
    // Reads the group of a section into `list`: the first child element, or the document an encrypted section
    // turns back into.
    void readSection(QByteArrayView document, const TPiece& section, TInfo2Items& list);
    void readEncryptedSection(QByteArrayView document, const TPiece& section, TInfo2Items& list);
    // Reads the children of the group whose start tag the scanner has just passed.
    void readGroup(QByteArrayView document, TPortableScanner& scanner, const TPortableTag& group, TInfo2Items& list);
    QString sectionText(const TXmlNode& section) const;
    void readItem(const TXmlNode& node, TInfo2Items& list);

    TPassFile* F;
    const TKey256& FKey;
    bool FEncrypted = false;
};

// A new entry at the end of `list` with the fingerprint given, or a new one when none is given.
TInfo2Item* appendEntry(TInfo2Items& list, const QString& fingerprint)
{
    auto item = std::make_unique<TInfo2Item>();
    item->SetFingerPrint(fingerprint.isEmpty() ? NewFingerPrint() : fingerprint);
    return list.Append(std::move(item));
}

QString TPortableTextReader::sectionText(const TXmlNode& section) const
{
    if (!FEncrypted)
        return section.Text();
    return UnprotectPortableSection(section.Text(), FKey);
}

void TPortableTextReader::readSection(QByteArrayView document, const TPiece& section, TInfo2Items& list)
{
    if (FEncrypted) {
        readEncryptedSection(document, section, list);
        return;
    }
    if (section.tag.kind != TPortableTag::Open)
        invalidFormat();
    TPortableScanner scanner(document, section.tag.end);
    TPortableTag group;
    do {
        if (!scanner.next(group))
            invalidFormat();
        // Anything but the first child element would end the section before a group was found.
        if (group.kind == TPortableTag::Close || group.kind == TPortableTag::Prolog)
            invalidFormat();
    } while (!group.opensElement());
    readGroup(document, scanner, group, list);
}

void TPortableTextReader::readEncryptedSection(QByteArrayView document, const TPiece& section, TInfo2Items& list)
{
    QByteArray plain;
    ScopedWipe wipePlain(plain);
    try {
        UnprotectPortableSection(elementText(document, section.tag), FKey, plain);
    } catch (const ECipherException&) {
        // A final block that does not check out is what another key gives.
        throw EInvalidPassword(LwTr("Invalid password."));
    }
    const QByteArrayView inner = withoutByteOrderMark(plain);
    TPortableTag root;
    bool found = false;
    if (!inner.isEmpty() && inner[0] == '<') {
        TPortableScanner scanner(inner, 0);
        while (!found && scanner.next(root))
            found = root.opensElement();
        if (found && scantext::sameName(root.name(inner), "GROUP")) {
            readGroup(inner, scanner, root, list);
            return;
        }
    }
    throw EInvalidPassword(LwTr("Invalid password."));
}

// Entries of one list waiting to be read together. Parsing has a fixed cost per document (name pool, first
// arena block, parser set-up), so consecutive entries are parsed as the children of one wrapper element. An entry
// gets the same subtree there as alone: the reader's rules do not depend on an element's depth.
class TEntryBatch
{
public:
    ~TEntryBatch() { WipeBytes(FText); }

    bool isEmpty() const { return FCount == 0; }
    bool isFull() const { return FText.size() >= kBatchBytes; }
    void add(QByteArrayView piece)
    {
        if (FCount == 0) {
            FText.reserve(kBatchBytes + piece.size() + 16);
            FText.append("<batch>");
        }
        // Outgrown by one large entry: the bytes it leaves behind hold plain values.
        if (FText.size() + piece.size() > FText.capacity())
            ReserveWiping(FText, FText.size() + piece.size() + 16);
        FText.append(piece.data(), piece.size());
        ++FCount;
    }
    // Parses the waiting entries and hands each to readItem. Nothing follows the last entry, so that one cut off
    // by the end of the document ends here exactly as it does there.
    template <class ReadItem> void flush(ReadItem&& readItem)
    {
        if (FCount == 0)
            return;
        TWipedParser parsed;
        const TXmlNode& wrapper = parsePiece(parsed, FText);
        WipeMemory(FText.data(), std::size_t(FText.size()));
        FText.resize(0);
        FCount = 0;
        for (const TXmlNode* entry : wrapper.ChildNodes())
            readItem(*entry);
    }

private:
    static constexpr qsizetype kBatchBytes = 48 * 1024;
    QByteArray FText;
    int FCount = 0;
};

void TPortableTextReader::readGroup(QByteArrayView document, TPortableScanner& scanner, const TPortableTag& group,
                                    TInfo2Items& list)
{
    if (group.kind != TPortableTag::Open)
        return;
    // The lists of the group and of the folders open inside it, innermost last.
    std::vector<TInfo2Items*> lists{&list};
    TEntryBatch batch;
    // Entries wait only while the list they go to stays the same, so the order of the tree is kept.
    const auto readWaiting = [&] {
        TInfo2Items& target = *lists.back();
        batch.flush([&](const TXmlNode& node) { readItem(node, target); });
    };
    TPortableTag tag;
    while (scanner.next(tag)) {
        if (tag.kind == TPortableTag::Prolog)
            break;
        if (tag.kind == TPortableTag::Close) {
            readWaiting();
            lists.pop_back();
            if (lists.empty())
                return;
            continue;
        }
        if (tag.mayHaveAttributes(document)) {
            TWipedParser start;
            const TXmlNode& node = parsePiece(start, document.sliced(tag.start, tag.end - tag.start));
            if (node.HasAttribute(u"name")) {
                readWaiting();
                CheckFolderDepth(lists.size() - 1);
                TInfo2Item* folder = appendEntry(*lists.back(), node.GetAttribute(u"fingerprint"));
                folder->IsGroup = true;
                folder->ID = node.GetAttribute(u"name");
                if (tag.kind == TPortableTag::Open)
                    lists.push_back(&folder->SubItems());
                continue;
            }
        }
        bool closedAll = false;
        const qsizetype end = tag.kind == TPortableTag::Open ? scanner.skipElement(&closedAll) : tag.end;
        batch.add(document.sliced(tag.start, end - tag.start));
        if (closedAll)
            break;
        if (batch.isFull())
            readWaiting();
    }
    readWaiting();
}

void TPortableTextReader::readItem(const TXmlNode& node, TInfo2Items& list)
{
    TInfo2Item* item = appendEntry(list, childText(node, u"FINGERPRINT"));
    item->ID = childText(node, u"DESCRIPTION");
    // An ordinal outside the known classes would index past the class tables: such an entry stays a login.
    const int infoClass = docnum::readInt(childText(node, u"TYPE"), 0);
    item->SetInfoClass(IsValidInfoClass(infoClass) ? TInfoClass(infoClass) : icPassword);
    {
        TSecretText pass{childText(node, u"PASSWORD")};
        item->SetPass(pass.text);
        TSecretText login{childText(node, u"USERNAME")};
        item->SetLogin(login.text);
        TSecretText url{childText(node, u"URL")};
        item->SetURL(url.text);
    }
    const int importance = docnum::readInt(childText(node, u"IMPORTANCE"), 1);
    item->Importance = importance >= 0 && importance <= 4 ? importance : 1;
    const TDateTime changed = readPortableDate(childText(node, u"LASTMODIFIED"));
    item->SetCDate(changed < 1.0 ? TClock::Now() : changed);
    const QString expiry = childText(node, u"EXPIRYDATE");
    if (expiry == u"00.00.0000") {
        item->EDate = NoExpiryDate;
    } else {
        const TDateTime date = readPortableDate(expiry);
        item->EDate = date < 1.0 ? NoExpiryDate : date;
    }
    {
        TSecretText comment{childText(node, u"COMMENT")};
        item->SetComment(comment.text);
    }
    item->ParamStr = childText(node, u"PARAMSTR");
    item->Category = childText(node, u"CATEGORY");
    item->Template = childText(node, u"TEMPLATE");
    item->ImageCustom = false;
    if (hasChild(node, u"IMAGEINDEX"))
        item->ImageIndex = docnum::readInt(childText(node, u"IMAGEINDEX"), -1);
    item->CustomBrowser = childText(node, u"CUSTOMBROWSER");
    const int acm = docnum::readInt(childText(node, u"AUTOCOMPLETEMETHOD"), 0);
    item->ACM = acm >= 0 && acm < AutoCompleteMethodCount ? TAutoCompleteMethod(acm) : acDefault;
    item->Created = readPortableDate(childText(node, u"CREATED"));
    item->LastAccessed = readPortableDate(childText(node, u"LASTACCESSED"));
    item->UsageCount = docnum::readInt(childText(node, u"usagecount"), 0);
    item->DoNotAddon = docnum::readBool(childText(node, u"DONOTADDON"), false);
    item->MarkAsSafe = docnum::readBool(childText(node, u"MARKASSAFE"), false);
    item->SafeMode = docnum::readBool(childText(node, u"SAFEMODE"), false);
    item->SourceID = childText(node, u"SOURCEID");
    item->DeletedBy = childText(node, u"deletedby");
    if (!node.HasChildNodes())
        return;

    if (const TXmlNode* urls = node.Find(u"URLS"))
        for (const TXmlNode* url : urls->ChildNodes())
            item->URLs().Add(url->Text());
    if (const TXmlNode* fields = node.Find(u"CUSTOMFIELDS")) {
        for (const TXmlNode* source : fields->ChildNodes()) {
            const QString name = childText(*source, u"NAME");
            TLwkField* field = item->Fields().Find(name);
            if (field == nullptr) {
                field = item->Fields().Add();
                field->name = name;
            }
            TSecretText value{childText(*source, u"VALUE")};
            field->SetValue(value.text);
            field->Visible = docnum::readBool(childText(*source, u"VISIBLE"), true);
        }
    }
    if (const TXmlNode* tans = node.Find(u"TANS")) {
        for (const TXmlNode* source : tans->ChildNodes()) {
            TTANItem* tan = item->TANs().Add();
            tan->sNumber = childText(*source, u"NUMBER");
            TSecretText value{childText(*source, u"VALUE")};
            tan->SetValue(value.text);
            tan->Used = hasChild(*source, u"USED") ? readPortableDate(childText(*source, u"USED")) : 0.0;
            tan->Amount.Scaled = docnum::readCurrency(childText(*source, u"AMOUNT"), 0);
            tan->Comment = childText(*source, u"COMMENT");
            tan->CCode = childText(*source, u"CCODE");
        }
    }
}

void TPortableTextReader::read(TInfo2Items& list, QByteArrayView document)
{
    document = withoutByteOrderMark(document);
    const TOutline outline(document);
    if (!outline.rootHasChildren || !outline.header.found)
        invalidFormat();
    {
        TWipedParser piece;
        const TXmlNode& header = parsePiece(piece, outline.pieceOf(document, outline.header));
        if (F != nullptr) {
            F->Comments = childText(header, u"COMMENTS");
            F->Hint = childText(header, u"HINT");
            F->FingerPrint = childText(header, u"FINGERPRINT");
            if (F->FingerPrint.isEmpty())
                F->FingerPrint = NewFingerPrint();
        }
        FEncrypted = docnum::readBool(childText(header, u"ENCRYPTED"), false);
    }

    if (!outline.passwords.found)
        invalidFormat();
    readSection(document, outline.passwords, list);
    if (F == nullptr)
        return;
    if (outline.recycleBin.found)
        readSection(document, outline.recycleBin, F->TrashCan);
    // The list sections are one short line each: read as small documents of their own.
    const auto listSection = [&](const TPiece& section) {
        TWipedParser piece;
        return decodeList(sectionText(parsePiece(piece, outline.pieceOf(document, section))));
    };
    if (outline.favorites.found)
        F->Favorites = listSection(outline.favorites);
    if (outline.sitesToIgnore.found)
        F->SitesToIgnore.SetText(listSection(outline.sitesToIgnore).join(u'\n'));
    if (outline.categories.found)
        F->Categories.SetText(listSection(outline.categories).join(u'\n'));
}

QByteArray readFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ELWException(LwTr("Cannot open file \"%1\". Error: %2").arg(path, file.errorString()));
    return file.readAll();
}

} // namespace

bool ReadPortableBytes(TPassFile* ADatabase, TInfo2Items& AList, QByteArrayView ADocument, const TKey256& AKey)
{
    TPortableTextReader(ADatabase, AKey).read(AList, ADocument);
    AList.UpdateItemsCount();
    return true;
}

bool ReadPortableText(TPassFile* ADatabase, TInfo2Items& AList, QString AText, const TKey256& AKey)
{
    QByteArray bytes = AText.toUtf8();
    WipeString(AText);
    ScopedWipe wipe(bytes);
    return ReadPortableBytes(ADatabase, AList, bytes, AKey);
}

bool ReadPortableFile(TPassFile* ADatabase, TInfo2Items& AList, const QString& APath, const TKey256& AKey)
{
    QByteArray bytes = readFileBytes(APath);
    ScopedWipe wipe(bytes);
    return ReadPortableBytes(ADatabase, AList, bytes, AKey);
}

bool ReadPortableFileWithPassword(TPassFile* ADatabase, TInfo2Items& AList, const QString& APath,
                                  const QString& APassword)
{
    return ReadPortableFile(ADatabase, AList, APath, PortableKey(APassword));
}

bool ReadPortableHeader(const QString& APath, QString& AHint, QString& AComments)
{
    QByteArray bytes = readFileBytes(APath);
    ScopedWipe wipe(bytes);
    const QByteArrayView document = withoutByteOrderMark(bytes);
    const TOutline outline(document);
    if (!outline.rootHasChildren || !outline.header.found)
        invalidFormat();
    TWipedParser piece;
    const TXmlNode& header = parsePiece(piece, outline.pieceOf(document, outline.header));
    AHint = childText(header, u"HINT");
    AComments = childText(header, u"COMMENTS");
    return true;
}
