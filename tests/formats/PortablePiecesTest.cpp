// The reader takes a document apart piece by piece (one small tree per entry) instead of parsing it whole. These
// tests hold it to the whole-document reading: every document, however odd, must give the same folders, entries,
// trash and lists, or the same failure, as reading the tree the XML reader builds from the whole text.

#include "crypto/Base64.h"
#include "crypto/BuiltInKeys.h"
#include "crypto/LWException.h"
#include "formats/PortableDates.h"
#include "formats/PortableReader.h"
#include "formats/PortableSections.h"
#include "formats/PortableWriter.h"
#include "model/DocumentNumbers.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "model/SortedStringList.h"
#include "model/XmlParser.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

const TKey256& testKey()
{
    static const TKey256 key = PortableKey(QStringLiteral("pieces"));
    return key;
}

// A fingerprint is shown only when the document holds it; one made up for an entry without one is not.
QString shownFingerprint(const QString& fingerprint, const QString& document)
{
    return !fingerprint.isEmpty() && document.contains(fingerprint) ? fingerprint : QStringLiteral("-");
}

QString listLine(const QStringList& items)
{
    return items.join(u',') + u'\n';
}

// ---- the reading of the whole tree, as the reference

struct TReference
{
    const QString& document;
    QString out;

    void group(const TXmlNode& node, int depth)
    {
        for (const TXmlNode* child : node.ChildNodes()) {
            out += QString(depth, u' ');
            if (child->HasAttribute(u"name")) {
                out += QStringLiteral("F %1 %2\n")
                           .arg(child->GetAttribute(u"name"),
                                shownFingerprint(child->GetAttribute(u"fingerprint"), document));
                if (child->HasChildNodes())
                    group(*child, depth + 1);
            } else {
                // Dates that cannot be converted fail the reading of the entry.
                for (const char16_t* name : {u"LASTMODIFIED", u"CREATED", u"LASTACCESSED", u"EXPIRYDATE"}) {
                    const QString date = child->GetChildValue(QStringView(name));
                    if (QStringView(name) != u"EXPIRYDATE" || date != u"00.00.0000")
                        readPortableDate(date);
                }
                TSortedStringList urls;
                if (const TXmlNode* list = child->HasChildNodes() ? child->Find(u"URLS") : nullptr)
                    for (const TXmlNode* url : list->ChildNodes())
                        urls.Add(url->Text());
                out += QStringLiteral("E %1|%2|%3|%4|%5\n")
                           .arg(child->GetChildValue(u"DESCRIPTION"), child->GetChildValue(u"PASSWORD"),
                                child->GetChildValue(u"USERNAME"),
                                shownFingerprint(child->GetChildValue(u"FINGERPRINT"), document))
                           .arg(urls.Count());
            }
        }
    }

    static QStringList decodeList(const QString& text)
    {
        QStringList lines;
        for (const QString& line : QString::fromUtf8(Base64Decode(text.trimmed().toLatin1())).split(u'\n'))
            if (!line.isEmpty())
                lines << line;
        return lines;
    }

    void read()
    {
        TXmlParser parser;
        parser.LoadText(document);
        const TXmlNode* root = parser.Root();
        const TXmlNode* header = root->HasChildNodes() ? root->Find(u"HEADER") : nullptr;
        if (header == nullptr)
            throw EInvalidFileFormat(QStringLiteral("format"));
        out += header->GetChildValue(u"HINT") + u'\n';
        const bool encrypted = docnum::readBool(header->GetChildValue(u"ENCRYPTED"), false);
        auto section = [&](QAnyStringView name) {
            const TXmlNode* node = root->Find(name);
            if (node == nullptr)
                return false;
            TXmlParser inner;
            const TXmlNode* groupNode = nullptr;
            if (encrypted) {
                QString plain;
                try {
                    plain = UnprotectPortableSection(node->Text(), testKey());
                } catch (const ECipherException&) {
                    throw EInvalidPassword(QStringLiteral("password"));
                }
                inner.LoadText(plain);
                if (inner.Root()->NodeName().compare(u"GROUP", Qt::CaseInsensitive) != 0)
                    throw EInvalidPassword(QStringLiteral("password"));
                groupNode = inner.Root();
            } else {
                if (!node->HasChildNodes())
                    throw EInvalidFileFormat(QStringLiteral("format"));
                groupNode = node->ChildNodes()[0];
            }
            group(*groupNode, 0);
            return true;
        };
        if (!section(u"PASSWORDS"))
            throw EInvalidFileFormat(QStringLiteral("format"));
        out += QStringLiteral("trash\n");
        section(u"RECYCLEBIN");
        for (const char16_t* name : {u"FAVORITES", u"SITESTOIGNORE", u"CATEGORIES"}) {
            const TXmlNode* node = root->Find(QStringView(name));
            if (node == nullptr) {
                out += u'\n';
                continue;
            }
            const QStringList items =
                decodeList(encrypted ? UnprotectPortableSection(node->Text(), testKey()) : node->Text());
            // Ignored sites and categories are kept as sorted lists: compare them the way the database holds them.
            TSortedStringList held;
            held.SetText(items.join(u'\n'));
            out += listLine(name[0] == u'F' ? items : held.Items());
        }
    }
};

// ---- the same dump from what the reader built

void dumpList(const TInfo2Items& list, const QString& document, int depth, QString& out)
{
    for (const TInfo2Item* item : list) {
        out += QString(depth, u' ');
        if (item->IsGroup) {
            out += QStringLiteral("F %1 %2\n").arg(item->ID, shownFingerprint(item->FingerPrint(), document));
            dumpList(item->SubItems(), document, depth + 1, out);
        } else {
            out +=
                QStringLiteral("E %1|%2|%3|%4|%5\n")
                    .arg(item->ID, item->GetPass(), item->GetLogin(), shownFingerprint(item->FingerPrint(), document))
                    .arg(item->URLs().Count());
        }
    }
}

QString failure(const std::exception& error)
{
    if (dynamic_cast<const EInvalidFileFormat*>(&error))
        return QStringLiteral("! invalid format");
    if (dynamic_cast<const EInvalidPassword*>(&error))
        return QStringLiteral("! invalid password");
    return QStringLiteral("! other error: ") + QString::fromUtf8(error.what());
}

QString readByReference(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    TReference reference{text, {}};
    try {
        reference.read();
    } catch (const std::exception& error) {
        return failure(error);
    }
    return reference.out;
}

QString readInPieces(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    TPassFile db;
    try {
        ReadPortableBytes(&db, db.Passwords, bytes, testKey());
    } catch (const std::exception& error) {
        return failure(error);
    }
    QString out = db.Hint + u'\n';
    dumpList(db.Passwords, text, 0, out);
    out += QStringLiteral("trash\n");
    dumpList(db.TrashCan, text, 0, out);
    out += listLine(db.Favorites);
    out += listLine(db.SitesToIgnore.Items());
    out += listLine(db.Categories.Items());
    return out;
}

// A small database with nested folders, trash and lists, written by the program's writer; `more` adds that many
// entries to the top level, enough of them to be parsed in several runs.
QByteArray writtenDocument(bool encrypted, int more = 0)
{
    TPassFile db;
    db.Hint = QStringLiteral("hint");
    TInfo2Item* folder = db.Passwords.Add();
    folder->IsGroup = true;
    folder->ID = QStringLiteral("Mail & more");
    TInfo2Item* sub = folder->SubItems().Add();
    sub->IsGroup = true;
    sub->ID = QStringLiteral("Deep");
    for (int i = 0; i < 3; ++i) {
        TInfo2Item* entry = (i == 1 ? sub->SubItems() : db.Passwords).Add();
        entry->ID = QStringLiteral("Entry %1 <x>").arg(i);
        entry->SetPass(QStringLiteral("pa\"ss%1").arg(i));
        entry->SetLogin(QStringLiteral("user%1").arg(i));
        entry->URLs().Add(QStringLiteral("https://example.org/%1").arg(i));
    }
    folder->SubItems().Add()->ID = QStringLiteral("Empty values");
    for (int i = 0; i < more; ++i) {
        TInfo2Item* entry = db.Passwords.Add();
        entry->ID = QStringLiteral("More %1").arg(i);
        entry->SetPass(QStringLiteral("secret %1").arg(i));
    }
    db.TrashCan.Add()->ID = QStringLiteral("Gone");
    db.Favorites = QStringList({QStringLiteral("fav1"), QStringLiteral("fav2")});
    db.Categories.SetText(QStringLiteral("Work\nHome"));
    db.SitesToIgnore.SetText(QStringLiteral("https://ignored.example"));
    return BuildPortableText(db, db.Passwords, QStringLiteral("doc"), encrypted ? testKey() : EmptyPasswordKey(), true)
        .toUtf8();
}

QByteArray encryptedSection(const QByteArray& plain)
{
    return ProtectPortableSection(QString::fromUtf8(plain), testKey()).toLatin1();
}

TEST(PortablePieces, OddDocumentsReadAsTheWholeTreeReadsThem)
{
    const QByteArray head = "<PASSWORDFILE><HEADER><HINT>h</HINT></HEADER>";
    const QByteArray encHead = "<PASSWORDFILE><HEADER><ENCRYPTED>True</ENCRYPTED></HEADER>";
    const QByteArray group = "<group name=\"g\" fingerprint=\"FP-ROOT\">";
    const QByteArray item = "<ITEM><DESCRIPTION>a</DESCRIPTION><PASSWORD>p</PASSWORD></ITEM>";
    const QByteArray cases[] = {
        writtenDocument(false),
        writtenDocument(true),
        "\xEF\xBB\xBF" + writtenDocument(false),
        writtenDocument(false, 150),
        writtenDocument(true, 150),
        // a prolog inside an entry closes everything: what follows is not part of the document
        head + "<PASSWORDS>" + group + "<ITEM><DESCRIPTION>a</DESCRIPTION><?xml version=\"1.0\"?><PASSWORD>p" +
            "</PASSWORD></ITEM>" + item + "</GROUP></PASSWORDS></PASSWORDFILE>",
        // end tags close the innermost element whatever their name
        head + "<PASSWORDS>" + group + "<ITEM><DESCRIPTION>a</X></FOO>" + item + "</GROUP></PASSWORDS><FAVORITES>" +
            "</FAVORITES></PASSWORDFILE>",
        // a ">" inside quotes does not end a tag; a folder written as an empty element
        head + "<PASSWORDS>" + group + "<group name=\"a>b\" fingerprint=\"F>1\">" + item +
            "</GROUP><group name=\"empty\"/><ITEM/>" + item + "</GROUP></PASSWORDS></PASSWORDFILE>",
        // a quote never closed swallows the rest
        head + "<PASSWORDS>" + group + item + "<ITEM a=\"x>" + item + "</GROUP></PASSWORDS></PASSWORDFILE>",
        // the document ends inside an entry
        head + "<PASSWORDS>" + group + item + "<ITEM><DESCRIPTION>cut</DESCRIPTION><PASSWORD>x",
        head + "<PASSWORDS>" + group + item + "<ITEM><DESCRIPTION>cut</DESCRIPTION><PASS",
        // the first section of a name counts, the header may stand anywhere, names ignore letter case
        "<PASSWORDFILE><passwords>" + group + item + "</GROUP></passwords><PASSWORDS>" + group +
            "</GROUP></PASSWORDS><Header><HINT>late</HINT></Header></PASSWORDFILE>",
        // elements after the document element are not read
        head + "</PASSWORDFILE><PASSWORDS>" + group + item + "</GROUP></PASSWORDS>",
        head + "<PASSWORDS/></PASSWORDFILE>",
        head + "<PASSWORDS>text only</PASSWORDS></PASSWORDFILE>",
        head + "<PASSWORDS><x/>" + group + item + "</GROUP></PASSWORDS></PASSWORDFILE>",
        head + "<PASSWORDS>" + group + "<!-- <ITEM> -->" + item + "</GROUP></PASSWORDS></PASSWORDFILE>",
        "<PASSWORDFILE/>" + head,
        "no document",
        // values with broken UTF-8 around the tags
        head + "<PASSWORDS>" + group + "<ITEM><DESCRIPTION>\xE2</DESCRIPTION><PASSWORD>\xF0\x9F</PASSWORD></ITEM>" +
            "</GROUP></PASSWORDS></PASSWORDFILE>",
        // encrypted sections: the text the reader gives the element, with entities, after an empty child, or none
        encHead + "<PASSWORDS>" + encryptedSection("<GROUP>" + item + "</GROUP>") + "</PASSWORDS></PASSWORDFILE>",
        encHead + "<PASSWORDS>ignored<x/>\n " + encryptedSection("<group>" + item + "</group>") +
            " \n</PASSWORDS></PASSWORDFILE>",
        encHead + "<PASSWORDS>" + encryptedSection("<GROUP>" + item + "</GROUP>").replace("A", "&#65;") +
            "</PASSWORDS></PASSWORDFILE>",
        encHead + "<PASSWORDS>" + encryptedSection("<GROUP>" + item + "</GROUP>").replace("a", "&apos;") +
            "</PASSWORDS></PASSWORDFILE>",
        encHead + "<PASSWORDS>" + encryptedSection("\xEF\xBB\xBF<?xml?><GROUP>" + item + "</GROUP>") +
            "</PASSWORDS></PASSWORDFILE>",
        encHead + "<PASSWORDS>" + encryptedSection("<ITEMS>" + item + "</ITEMS>") + "</PASSWORDS></PASSWORDFILE>",
        encHead + "<PASSWORDS>" + encryptedSection("") + "</PASSWORDS></PASSWORDFILE>",
        encHead + "<PASSWORDS>" + encryptedSection("<GROUP>" + item + "</GROUP>") + "ü</PASSWORDS></PASSWORDFILE>",
        encHead + "<PASSWORDS>" + encryptedSection("<GROUP>" + item + "</GROUP>"),
        encHead + "<PASSWORDS><x>" + encryptedSection("<GROUP>" + item + "</GROUP>") +
            "</x></PASSWORDS></PASSWORDFILE>",
        encHead + "<PASSWORDS>" +
            ProtectPortableSection(QStringLiteral("<GROUP/>"), PortableKey(QStringLiteral("other"))).toLatin1() +
            "</PASSWORDS></PASSWORDFILE>",
    };
    int index = 0;
    for (const QByteArray& document : cases) {
        SCOPED_TRACE(index++);
        SCOPED_TRACE(document.left(300).toStdString());
        EXPECT_EQ(readInPieces(document), readByReference(document));
    }
    // The cases reach every outcome, so agreeing is not agreeing on failure alone.
    EXPECT_EQ(readByReference(cases[0]).count(u'\n'), readInPieces(cases[1]).count(u'\n'));
    EXPECT_TRUE(readByReference(cases[1]).contains(QStringLiteral("E Entry 1 <x>|pa\"ss1|user1|")));
    EXPECT_EQ(readByReference(cases[14]), QStringLiteral("! invalid format"));
    EXPECT_EQ(readByReference(cases[25]), QStringLiteral("! invalid password"));
    EXPECT_GT(cases[3].size(), 100000); // more than two runs of entries
    EXPECT_EQ(readInPieces(cases[4]).count(QStringLiteral("|secret ")), 150);
}

// Damage the written documents at random in the characters that carry the structure, and compare every result.
TEST(PortablePieces, DamagedDocumentsReadAsTheWholeTreeReadsThem)
{
    const QByteArray tokens[] = {"<",      ">",        "/",    "\"",      "</GROUP>",
                                 "<ITEM>", "<?xml ?>", "<x/>", "</ITEM>", "<group name=\"n\">",
                                 "&amp;",  " ",        "\xC3"};
    QRandomGenerator random(20261214);
    for (bool encrypted : {false, true}) {
        const QByteArray original = writtenDocument(encrypted);
        for (int round = 0; round < 300; ++round) {
            QByteArray document = original;
            const int edits = 1 + int(random.bounded(4));
            for (int e = 0; e < edits; ++e) {
                const qsizetype at = qsizetype(random.bounded(quint32(document.size())));
                switch (random.bounded(3)) {
                case 0:
                    document.insert(at, tokens[random.bounded(int(std::size(tokens)))]);
                    break;
                case 1:
                    document.remove(at, 1 + random.bounded(12));
                    break;
                default:
                    document.truncate(at + (document.size() - at) / 2);
                    break;
                }
            }
            SCOPED_TRACE(document.toStdString());
            ASSERT_EQ(readInPieces(document), readByReference(document));
        }
    }
}

} // namespace
