#include "formats/PortableReader.h"

#include "crypto/Base64.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "formats/PortableDates.h"
#include "formats/PortableSections.h"
#include "formats/PortableWriter.h"
#include "model/Clock.h"
#include "model/DocumentNumbers.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "model/XmlParser.h"
#include <QFile>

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

class TPortableTextReader
{
public:
    TPortableTextReader(TPassFile* database, const TKey256& key) : F(database), FKey(key) {}

    void read(TInfo2Items& list, QString text);

private:
    // The group of a section: the first child, or the document an encrypted section turns back into.
    // `holder` keeps that document alive while the group is read.
    const TXmlNode* sectionGroup(const TXmlNode& section, TXmlParser& holder) const;
    QString sectionText(const TXmlNode& section) const;
    void readGroup(const TXmlNode& group, TInfo2Items& list);
    void readItem(const TXmlNode& node, TInfo2Items& list);

    TPassFile* F;
    const TKey256& FKey;
    bool FEncrypted = false;
};

QString TPortableTextReader::sectionText(const TXmlNode& section) const
{
    if (!FEncrypted)
        return section.Text();
    return UnprotectPortableSection(section.Text(), FKey);
}

const TXmlNode* TPortableTextReader::sectionGroup(const TXmlNode& section, TXmlParser& holder) const
{
    if (!FEncrypted) {
        if (!section.HasChildNodes())
            invalidFormat();
        return section.ChildNodes()[0];
    }
    QString text;
    try {
        text = UnprotectPortableSection(section.Text(), FKey);
    } catch (const ECipherException&) {
        // A final block that does not check out is what another key gives.
        throw EInvalidPassword(LwTr("Invalid password."));
    }
    holder.LoadText(std::move(text));
    if (holder.Root()->NodeName().compare(u"GROUP", Qt::CaseInsensitive) != 0)
        throw EInvalidPassword(LwTr("Invalid password."));
    return holder.Root();
}

void TPortableTextReader::readGroup(const TXmlNode& group, TInfo2Items& list)
{
    for (const TXmlNode* child : group.ChildNodes()) {
        if (child->HasAttribute(u"name")) {
            TInfo2Item* folder = list.Add();
            folder->IsGroup = true;
            folder->ID = child->GetAttribute(u"name");
            const QString fingerprint = child->GetAttribute(u"fingerprint");
            if (!fingerprint.isEmpty())
                folder->SetFingerPrint(fingerprint);
            if (child->HasChildNodes())
                readGroup(*child, folder->SubItems());
        } else {
            readItem(*child, list);
        }
    }
}

void TPortableTextReader::readItem(const TXmlNode& node, TInfo2Items& list)
{
    TInfo2Item* item = list.Add();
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
    const QString fingerprint = childText(node, u"FINGERPRINT");
    if (!fingerprint.isEmpty())
        item->SetFingerPrint(fingerprint);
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

void TPortableTextReader::read(TInfo2Items& list, QString text)
{
    TWipedParser document;
    TXmlParser& parser = document.parser;
    parser.LoadText(std::move(text));

    const TXmlNode* root = parser.Root();
    if (root == nullptr || !root->HasChildNodes())
        invalidFormat();
    const TXmlNode* header = root->Find(u"HEADER");
    if (header == nullptr)
        invalidFormat();
    if (F != nullptr) {
        F->Comments = childText(*header, u"COMMENTS");
        F->Hint = childText(*header, u"HINT");
        F->FingerPrint = childText(*header, u"FINGERPRINT");
        if (F->FingerPrint.isEmpty())
            F->FingerPrint = NewFingerPrint();
    }
    FEncrypted = docnum::readBool(childText(*header, u"ENCRYPTED"), false);

    const TXmlNode* passwords = root->Find(u"PASSWORDS");
    if (passwords == nullptr)
        invalidFormat();
    {
        TWipedParser holder;
        readGroup(*sectionGroup(*passwords, holder.parser), list);
    }
    if (F == nullptr)
        return;
    if (const TXmlNode* trash = root->Find(u"RECYCLEBIN")) {
        TWipedParser holder;
        readGroup(*sectionGroup(*trash, holder.parser), F->TrashCan);
    }
    if (const TXmlNode* node = root->Find(u"FAVORITES"))
        F->Favorites = decodeList(sectionText(*node));
    if (const TXmlNode* node = root->Find(u"SITESTOIGNORE"))
        F->SitesToIgnore.SetText(decodeList(sectionText(*node)).join(u'\n'));
    if (const TXmlNode* node = root->Find(u"CATEGORIES"))
        F->Categories.SetText(decodeList(sectionText(*node)).join(u'\n'));
}

QString readFileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ELWException(LwTr("Cannot open file \"%1\". Error: %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    ScopedWipe wipe(bytes);
    return QString::fromUtf8(bytes);
}

} // namespace

bool ReadPortableText(TPassFile* ADatabase, TInfo2Items& AList, QString AText, const TKey256& AKey)
{
    TPortableTextReader(ADatabase, AKey).read(AList, std::move(AText));
    AList.UpdateItemsCount();
    return true;
}

bool ReadPortableFile(TPassFile* ADatabase, TInfo2Items& AList, const QString& APath, const TKey256& AKey)
{
    return ReadPortableText(ADatabase, AList, readFileText(APath), AKey);
}

bool ReadPortableFileWithPassword(TPassFile* ADatabase, TInfo2Items& AList, const QString& APath,
                                  const QString& APassword)
{
    return ReadPortableFile(ADatabase, AList, APath, PortableKey(APassword));
}

bool ReadPortableHeader(const QString& APath, QString& AHint, QString& AComments)
{
    TWipedParser document;
    document.parser.LoadText(readFileText(APath));
    const TXmlNode* root = document.parser.Root();
    const TXmlNode* header = root != nullptr && root->HasChildNodes() ? root->Find(u"HEADER") : nullptr;
    if (header == nullptr)
        invalidFormat();
    AHint = childText(*header, u"HINT");
    AComments = childText(*header, u"COMMENTS");
    return true;
}
