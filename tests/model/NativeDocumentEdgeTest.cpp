// Edge cases of the native document and its reading of bad input.
#include "crypto/CipherStreams.h"
#include "crypto/LWException.h"
#include "crypto/ValueProtection.h"
#include "model/Clock.h"
#include "model/Compression.h"
#include "model/Info2Item.h"
#include "model/NativeDocumentReader.h"
#include "model/PassFile.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <random>

namespace {

TKey256 keyOf(quint8 seed)
{
    TKey256 key;
    for (size_t i = 0; i < key.size(); ++i)
        key.data()[i] = quint8(seed + i * 5);
    return key;
}

// Writes the file into an in-memory buffer and returns the bytes. The key is passed through
// unchanged, so callers that save unencrypted may leave it at its default.
QByteArray save(const TPassFile& file, bool encrypt, const TKey256& key = TKey256())
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    file.SaveToStream(buffer, encrypt, key);
    return buffer.data();
}

// Wraps the bytes in a read-only buffer and loads them into `file`. Any exception from
// LoadFromStream reaches the caller; errorOf and refusal catch the program's own errors and turn
// them into messages.
void load(TPassFile& file, const QByteArray& document, const TKey256& key = TKey256())
{
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    file.LoadFromStream(buffer, key);
}

// A plain document around the given data elements.
QByteArray plainDocument(const QByteArray& dataElements, const QByteArray& headerElements = "")
{
    // The extra header elements go after `<encrypted>0</encrypted>`. Tests use this to add keying
    // types, the offline flag or a backup server to an otherwise plain document.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><passwordfile><header><encrypted>0</encrypted>" + headerElements +
           "</header><data>" + dataElements + "</data></passwordfile>";
}

// An encrypted document whose data section holds exactly `plain`.
QByteArray encryptedDocument(QByteArray plain, const TKey256& key, bool cbc, bool compressed)
{
    // The data is compressed before it is encrypted, so a reader must decrypt first and then
    // inflate, in that order.
    if (compressed)
        plain = compression::zlibCompress(plain, 1);
    QBuffer source(&plain);
    source.open(QIODevice::ReadOnly);
    QByteArray cipher;
    QBuffer target(&cipher);
    target.open(QIODevice::WriteOnly);
    if (cbc)
        CipherStreamCBC(source, target, key.data(), 32, true);
    else
        CipherStreamECB(source, target, key.data(), 32, true);
    // The data section is the Base64 form of the cipher text. The `<compressed>` and `<enctype>`
    // values mirror the arguments (enctype 1 for CBC, 0 for ECB), so the reader undoes exactly the
    // steps taken above.
    return QByteArray("<?xml version=\"1.0\"?><passwordfile><header><encrypted>1</encrypted><compressed>") +
           (compressed ? "1" : "0") + "</compressed><enctype>" + (cbc ? "1" : "0") + "</enctype></header><data>" +
           cipher.toBase64() + "</data></passwordfile>";
}

// Only ELWException and its subclasses are caught here. Any other exception leaves the helper and
// fails the calling test, which is how these tests show that bad input yields only the program's
// own errors.
QString errorOf(const QByteArray& document, const TKey256& key = TKey256())
{
    TPassFile file;
    try {
        load(file, document, key);
    } catch (const ELWException& e) {
        return e.message();
    }
    return QStringLiteral("no error");
}

TEST(NativeDocument, OmitsDefaultsAndWritesNumbersAsSpecified)
{
    // Pins the time the saver writes into `<datetime>`, so the expected text below can be exact.
    TClockOverride clock(46000.5);
    TPassFile F;
    // 4096 is also the value read back when `<kdfiterations>` is absent (see the header-defaults
    // test), so it is left out of the output.
    F.KDFIterations = 4096;
    // Set on an unencrypted save: the output still says compressed 0, and the file reads back as
    // not compressed.
    F.Compressed = true;
    TInfo2Item* e = F.Passwords.Add();
    // The spaces are trimmed on save, and `<description>` holds "padded name".
    e->ID = QStringLiteral("  padded name  ");
    e->SetCDate(45123.5);
    // A zero access time is not written; on load the missing element becomes the clock's time at
    // that moment.
    e->LastAccessed = 0;
    // A template left at its defaults writes only its name. Template C writes only the two values
    // that differ from the defaults.
    TGenTemplate* defaults = F.GenTemplates.Add();
    defaults->TemplateName = QStringLiteral("D");
    TGenTemplate* changed = F.GenTemplates.Add();
    changed->TemplateName = QStringLiteral("C");
    changed->LowerPos = 10;
    changed->Rounds = 20;
    const QByteArray text = save(F, false);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?><passwordfile xmlns=\"https://"));
    EXPECT_TRUE(text.contains("/schemas/passwordfile/12.0/passwordfile.xsd\"><header><application>Lockwell"));
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_TRUE(text.contains("<encrypted>0</encrypted><compressed>0</compressed>"));
    EXPECT_FALSE(text.contains("<kdfiterations>"));
    EXPECT_TRUE(text.contains("<dataformat>14</dataformat>"));
    // Numbers are written with a comma as the decimal separator: 46000.5 becomes "46000,5", and
    // 45123.5 in `<lastmodified>` becomes "45123,5".
    EXPECT_TRUE(text.contains("<datetime>46000,5</datetime>"));
    EXPECT_TRUE(text.contains("<description>padded name</description>"));
    EXPECT_TRUE(text.contains("<lastmodified>45123,5</lastmodified>"));
    EXPECT_FALSE(text.contains("<lastaccessed>"));
    EXPECT_TRUE(text.contains("rights=\"-1\""));
    EXPECT_TRUE(text.contains("<gentemplate name=\"D\"></gentemplate>"));
    EXPECT_TRUE(text.contains("<gentemplate name=\"C\"><lowerpos>10</lowerpos><rounds>20</rounds></gentemplate>"));
    EXPECT_FALSE(text.contains("<recyclebin>"));
    EXPECT_FALSE(text.contains("<infoclasses>"));

    // The clock is moved after saving, so the LastAccessed read back (46001.25) can be told apart
    // from the save time.
    clock.Set(46001.25);
    TPassFile G;
    load(G, text);
    EXPECT_EQ(G.KDFIterations, 4096);
    EXPECT_FALSE(G.Compressed) << "an unencrypted document says compressed 0";
    EXPECT_EQ(G.AccessRights, 0xFFFFFFFFu);
    ASSERT_EQ(G.Passwords.Count(), 1);
    EXPECT_EQ(G.Passwords[0]->ID, QStringLiteral("padded name"));
    EXPECT_DOUBLE_EQ(G.Passwords[0]->LastAccessed, 46001.25) << "a missing lastaccessed reads as the loading time";
    ASSERT_EQ(G.GenTemplates.Count(), 2);
    // Template D wrote no elements and reads LowerPos 20 and Rounds 10, so these are the defaults.
    // Template C wrote the swapped values 10 and 20 and gets them back.
    EXPECT_EQ(G.GenTemplates[0]->LowerPos, 20);
    EXPECT_EQ(G.GenTemplates[0]->Rounds, 10);
    EXPECT_EQ(G.GenTemplates[1]->LowerPos, 10);
    EXPECT_EQ(G.GenTemplates[1]->Rounds, 20);
}

TEST(NativeDocument, EncryptedUncompressedSaysCompressedZero)
{
    TPassFile F;
    // With Compressed false, the encrypted output must still say compressed 0, and reading it back
    // must leave Compressed false.
    F.Compressed = false;
    const QByteArray text = save(F, true, keyOf(1));
    EXPECT_TRUE(text.contains("<encrypted>1</encrypted><compressed>0</compressed>"));
    TPassFile G;
    load(G, text, keyOf(1));
    EXPECT_FALSE(G.Compressed);
}

TEST(NativeDocument, HeaderDefaultsWhenElementsAreMissing)
{
    TClockOverride clock(45999.5);
    TPassFile F;
    F.MaxHistory = 3; // kept: absent elements keep the current value
    F.RecycleKeepNumber = 5;
    F.KeepHistory = false;
    // Only these elements are present, so every other header value is either kept from before the
    // load or given its default.
    load(F, plainDocument("<passwords></passwords>"));
    EXPECT_EQ(F.KDFIterations, 4096);
    // A missing last-sync time takes the clock's current value, 45999.5.
    EXPECT_DOUBLE_EQ(F.LastSyncTime, 45999.5);
    EXPECT_EQ(F.MaxHistory, 3);
    EXPECT_EQ(F.RecycleKeepNumber, 5);
    EXPECT_FALSE(F.KeepHistory);
    EXPECT_EQ(F.DataFormat, 0);
    // A missing or empty fingerprint is replaced by a newly made 36-character one, not left empty.
    EXPECT_FALSE(F.FingerPrint.isEmpty()) << "an empty fingerprint gets a new one";
    EXPECT_EQ(F.FingerPrint.size(), 36);
    EXPECT_EQ(F.InfoClasses, 0x7FFFFFFFu);
    EXPECT_FALSE(F.Offline());
}

TEST(NativeDocument, OfflineFlagIsKeptAndWrittenBack)
{
    TPassFile F;
    // The offline flag is passed as an extra header element.
    load(F, plainDocument("<passwords></passwords>", "<offline>1</offline>"));
    EXPECT_TRUE(F.Offline());
    EXPECT_TRUE(save(F, false).contains("<offline>1</offline>"));
    // Once the flag is cleared, `<offline>` is dropped from the output entirely, rather than
    // written as 0.
    F.SetOffline(false);
    EXPECT_FALSE(save(F, false).contains("<offline>"));
}

TEST(NativeDocument, CreditCardWithTwelveFieldsReadsBackWithTen)
{
    QByteArray fields;
    // Builds twelve fields named f0 to f11, with values v0 to v11.
    for (int i = 0; i < 12; ++i)
        fields += "<field name=\"f" + QByteArray::number(i) + "\" value=\"v" + QByteArray::number(i) + "\"/>";
    TPassFile F;
    load(F, plainDocument("<passwords><item><description>Card</description><type>1</type><customfields>" + fields +
                          "</customfields></item></passwords>"));
    ASSERT_EQ(F.Passwords.Count(), 1);
    // Type 1 reads as a card. The first ten values are kept in order under the card's own field
    // names (IDS_CardType ... IDS_CardPIN), whatever names the file used, and f10 and f11 are
    // dropped.
    const TLwkFields& list = F.Passwords[0]->Fields();
    ASSERT_EQ(list.Count(), 10);
    EXPECT_EQ(list[0]->name, QStringLiteral("IDS_CardType"));
    EXPECT_EQ(list[0]->Value, QStringLiteral("v0"));
    EXPECT_EQ(list[9]->name, QStringLiteral("IDS_CardPIN"));
    EXPECT_EQ(list[9]->Value, QStringLiteral("v9"));
}

TEST(NativeDocument, EntryDefaultsAndFolderRules)
{
    TClockOverride clock(45000.25);
    TPassFile F;
    load(F,
         plainDocument("<passwords><anything name=\"Folder\" imagecustom=\"true\"><item><description>In</description>"
                       "<lastmodified>0</lastmodified><expirydate>0,5</expirydate><fingerprint></fingerprint>"
                       "</item></anything><item><description>Top</description><hitems><hitem><description>Old"
                       "</description></hitem></hitems></item></passwords>"));
    ASSERT_EQ(F.Passwords.Count(), 2);
    TInfo2Item* folder = F.Passwords[0];
    EXPECT_TRUE(folder->IsGroup) << "any element with a name attribute is a folder";
    EXPECT_TRUE(folder->FingerPrint().isEmpty()) << "a folder without fingerprint keeps it empty";
    EXPECT_TRUE(folder->ImageCustom);
    EXPECT_EQ(folder->ImageIndex, -1);
    ASSERT_EQ(folder->SubItems().Count(), 1);
    TInfo2Item* in = folder->SubItems()[0];
    // A zero change date is replaced by the load time.
    EXPECT_DOUBLE_EQ(in->CDate(), 45000.25);
    // The child's new change date lifts its folder's change date to the same value.
    EXPECT_DOUBLE_EQ(folder->CDate(), 45000.25) << "the child's change date raises its folder's";
    // An expiry of 0,5 reads as NoExpiryDate.
    EXPECT_DOUBLE_EQ(in->EDate, NoExpiryDate);
    // Unlike the folder above, an entry with an empty fingerprint gets a new 36-character one.
    EXPECT_EQ(in->FingerPrint().size(), 36);
    // Missing importance, random type and creation date take 1, 1 and the load time.
    EXPECT_EQ(in->Importance, 1);
    EXPECT_EQ(in->RndType, 1);
    EXPECT_DOUBLE_EQ(in->Created, 45000.25);
    TInfo2Item* top = F.Passwords[1];
    // An `<hitem>` inside `<hitems>` becomes a history item of its entry, not a child entry.
    ASSERT_EQ(top->HistoryItems().Count(), 1);
    EXPECT_EQ(top->HistoryItems()[0]->ID, QStringLiteral("Old"));
}

// Protected forms are kept as bytes: what a hand-edited file holds there (entities, other scripts, broken UTF-8) is
// kept as its text, and written back as that text.
TEST(NativeDocument, ProtectedFormsKeepWhateverTextTheFileHolds)
{
    TPassFile F;
    // The password has surrounding spaces, escaped entities and a two-byte UTF-8 letter. The
    // username ends in the byte 0xFF, which is not valid UTF-8.
    load(F, plainDocument("<passwords><item><description>E</description><password> a&amp;b&lt;\xC3\xA9 </password>"
                          "<username>\xE6\x97\xA5\xFF</username><url>AAAA</url><customfields><field name=\"F\" "
                          "value=\"x&quot;y\"/></customfields></item></passwords>"));
    ASSERT_EQ(F.Passwords.Count(), 1);
    const TInfo2Item& e = *F.Passwords[0];
    EXPECT_EQ(e.Pass, QByteArray("a&b<\xC3\xA9")) << "trimmed, unescaped, UTF-8";
    // The three valid bytes are kept, and the 0xFF byte becomes the three-byte UTF-8 form of
    // U+FFFD.
    EXPECT_EQ(e.Login, QByteArray("\xE6\x97\xA5\xEF\xBF\xBD")) << "a broken sequence reads as U+FFFD";
    EXPECT_EQ(e.URL, QByteArray("AAAA"));
    ASSERT_EQ(e.Fields().Count(), 1);
    EXPECT_EQ(e.Fields()[0]->Value, QByteArray("x\"y"));
    // Loading stores the text as it is; the refusal comes only when GetPass tries to unprotect it.
    EXPECT_THROW((void)e.GetPass(), ELWException) << "not a protected form: refused when used";

    const QByteArray saved = save(F, false);
    // On save, the text is escaped again as XML, so `&` and `<` come back as entities, while the
    // trimmed spaces stay gone.
    EXPECT_TRUE(saved.contains("<password>a&amp;b&lt;\xC3\xA9</password>")) << saved.constData();
    EXPECT_TRUE(saved.contains("value=\"x&quot;y\""));
    TPassFile again;
    load(again, saved);
    // A second load gives the same bytes, so the round trip is stable after the first load.
    EXPECT_EQ(again.Passwords[0]->Pass, e.Pass);
    EXPECT_EQ(again.Passwords[0]->Login, e.Login);
}

TEST(NativeDocument, StructuralErrors)
{
    struct Case
    {
        const char* name;
        QByteArray document;
        const char* message;
    } cases[] = {
        {"empty", "", "Invalid file format."},
        {"byte-order mark", "\xEF\xBB\xBF" + plainDocument("<passwords></passwords>"), "Invalid file format."},
        {"leading space", " " + plainDocument("<passwords></passwords>"), "Invalid file format."},
        {"root without children", "<passwordfile></passwordfile>", "Invalid file format."},
        {"no header", "<passwordfile><data><passwords></passwords></data></passwordfile>", "Invalid file format."},
        {"no data", "<passwordfile><header><encrypted>0</encrypted></header></passwordfile>", "Invalid file format."},
        {"plain without passwords", plainDocument("<favorites>x</favorites>"), "Invalid file format."},
        {"encrypted by default, no text", "<passwordfile><header></header><data></data></passwordfile>",
         "Invalid file format."},
        {"short cipher text", "<passwordfile><header></header><data>AAAA</data></passwordfile>",
         "Invalid file format."},
        {"line break in Base64", "<passwordfile><header></header><data>AAAA\nAAAA</data></passwordfile>",
         "Invalid Base64 Character"},
        {"character outside the alphabet", "<passwordfile><header></header><data>AA*A</data></passwordfile>",
         "Invalid Base64 Character"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.document), QString::fromLatin1(c.message)) << c.name;
}

TEST(NativeDocument, EncryptedFragmentWithoutPasswordsIsAWrongPassword)
{
    const TKey256 key = keyOf(9);
    // All four mode and compression pairs are checked. A decrypted fragment without `<passwords>`,
    // or one that starts with a byte-order mark, looks the same as the result of a wrong key, so
    // each is reported as a wrong password.
    for (bool cbc : {false, true}) {
        for (bool compressed : {false, true}) {
            EXPECT_EQ(
                errorOf(encryptedDocument("<encrypted><favorites>x</favorites></encrypted>", key, cbc, compressed),
                        key),
                QStringLiteral("Invalid password."));
            EXPECT_EQ(errorOf(encryptedDocument("\xEF\xBB\xBF<encrypted><passwords></passwords></encrypted>", key, cbc,
                                                compressed),
                              key),
                      QStringLiteral("Invalid password."))
                << "a fragment starting with a byte-order mark is refused";
            // The minimal fragment with an empty `<passwords>` reads without error, so the two
            // refusals above come from their content and not from the helper.
            EXPECT_EQ(
                errorOf(encryptedDocument("<encrypted><passwords></passwords></encrypted>", key, cbc, compressed), key),
                QStringLiteral("no error"));
        }
    }
}

TEST(NativeDocument, WrongKeyFailsAndLeavesTheContent)
{
    const TKey256 right = keyOf(1);
    for (qint32 encType : {EncTypeAesEcb, EncTypeAesCbc}) {
        for (bool compressed : {false, true}) {
            TPassFile source;
            source.EncType = encType;
            source.Compressed = compressed;
            // Twenty entries make the cipher text span many blocks, so a wrong key meets garbage
            // beyond the first block.
            for (int i = 0; i < 20; ++i)
                source.Passwords.Add()->ID = QStringLiteral("entry %1").arg(i);
            const QByteArray document = save(source, true, right);
            // Eight wrong keys per mode are tried; for every one, the load must throw.
            for (quint8 seed : {2, 3, 4, 5, 6, 7, 8, 9}) {
                TPassFile target;
                // This entry shows that a failed load leaves the earlier content of the target
                // untouched.
                target.Passwords.Add()->ID = QStringLiteral("kept");
                EXPECT_THROW(load(target, document, keyOf(seed)), ELWException) << encType << compressed << seed;
                ASSERT_EQ(target.Passwords.Count(), 1);
                EXPECT_EQ(target.Passwords[0]->ID, QStringLiteral("kept"));
            }
        }
    }
}

TEST(NativeDocument, DataBeyondTheCeilingIsRefusedAsWhatItIs)
{
    // 24 MiB of white space inside the fragment compress to about 24 KiB; against a 16 MiB ceiling the reader stops
    // with the ceiling's own error, which is neither a compression error nor a wrong password.
    QByteArray plain = "<encrypted><passwords>" + QByteArray(24 << 20, ' ') + "</passwords></encrypted>";
    const TKey256 key = keyOf(4);
    const QByteArray document = encryptedDocument(plain, key, false, true);
    // Frees the 24 MiB source before the read, so only the compressed document stays in memory.
    plain = QByteArray();
    // Checks the premise: the saved document stays under 1 MiB, although its content inflates to
    // 24 MiB.
    EXPECT_LT(document.size(), 1 << 20);
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    TPassFile F;
    try {
        // The reader is built directly, so the ceiling can be set to 16 MiB. Only ELimitExceeded
        // is caught here; any other program error leaves the test and fails it.
        TNativeDocumentReader(F, qsizetype(16) << 20).Read(buffer, key);
        ADD_FAILURE() << "read past the ceiling";
    } catch (const ELimitExceeded& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The compressed data expands beyond the size limit."));
    }
}

TEST(NativeDocument, HighlyCompressibleDatabaseOpensAgain)
{
    // A 20 MB note of one repeated character: its protected form repeats every 64 characters and compresses far
    // beyond the hundredfold that was once taken for a crafted file.
    TPassFile F;
    F.Compressed = true;
    TInfo2Item* item = F.Passwords.Add();
    item->ID = QStringLiteral("long note");
    // A note of 20 × 2^20 characters of 'x', stored in its protected form.
    item->Comment = ProtectValue(QString(20 << 20, u'x'));
    const TKey256 key = keyOf(9);
    const QByteArray document = save(F, true, key);
    // Over a hundredfold: the section holds the protected form of the note, a third larger than the note itself.
    EXPECT_LT(document.size(), item->Comment.size() / 100);
    TPassFile back;
    // This must load without meeting the size ceiling or any compression-ratio refusal.
    load(back, document, key);
    ASSERT_EQ(back.Passwords.Count(), 1);
    EXPECT_EQ(back.Passwords[0]->Comment, item->Comment);
}

TEST(NativeDocument, DamagedDocumentsFailCleanly)
{
    // Truncated and bit-flipped forms of a real document in every mode either load or fail with the program's own
    // error; nothing else escapes (the sanitizer build checks the memory side).
    const TKey256 key = keyOf(7);
    TPassFile source;
    // A fixed fingerprint keeps the saved documents the same from run to run.
    source.FingerPrint = QStringLiteral("F");
    for (int i = 0; i < 5; ++i) {
        TInfo2Item* e = source.Passwords.Add();
        e->ID = QStringLiteral("entry %1").arg(i);
        e->SetPass(QStringLiteral("secret %1").arg(i));
        e->Fields().Add()->name = QStringLiteral("field");
    }
    // A fixed seed makes the flipped bits and the garbage bytes the same on every run.
    std::mt19937 random(1);
    int loaded = 0;
    int failed = 0;
    for (bool encrypt : {false, true}) {
        for (qint32 encType : {EncTypeAesEcb, EncTypeAesCbc}) {
            for (bool compressed : {false, true}) {
                source.EncType = encType;
                source.Compressed = compressed;
                const QByteArray document = save(source, encrypt, key);
                // Counts the loads that succeed and those that fail with ELWException; any other
                // exception escapes and fails the test.
                auto attempt = [&](const QByteArray& bytes) {
                    TPassFile target;
                    try {
                        load(target, bytes, key);
                        ++loaded;
                    } catch (const ELWException&) {
                        ++failed;
                    }
                };
                // The prefix lengths grow by 1 + length/16: every length from 0 to 16, then 18,
                // 20, and so on, so large documents are cut at about one sixteenth steps.
                for (qsizetype length = 0; length < document.size(); length += 1 + length / 16)
                    attempt(document.left(length));
                for (int flip = 0; flip < 200; ++flip) {
                    QByteArray damaged = document;
                    // Flips one random bit of one random byte in a fresh copy of the document.
                    const qsizetype at = qsizetype(random() % quint32(damaged.size()));
                    damaged[at] = char(damaged[at] ^ (1 << (random() % 8)));
                    attempt(damaged);
                }
                // Random bytes of the document's length, with no structure at all.
                QByteArray garbage(document.size(), Qt::Uninitialized);
                for (char& c : garbage)
                    c = char(random());
                attempt(garbage);
            }
        }
    }
    // Both counts must be positive: damage must sometimes be refused, and some inputs, such as
    // lightly damaged plain text, must still load.
    EXPECT_GT(failed, 0);
    EXPECT_GT(loaded, 0);
}

TEST(NativeDocument, ExportFilterSkipsSubtreesAndFiltersTheTrashByDeleter)
{
    TPassFile F;
    TInfo2Item* keptFolder = F.Passwords.Add();
    keptFolder->IsGroup = true;
    keptFolder->ID = QStringLiteral("kept folder");
    keptFolder->SubItems().Add()->ID = QStringLiteral("kept child");
    keptFolder->SubItems().Add()->ID = QStringLiteral("skip child");
    TInfo2Item* skippedFolder = F.Passwords.Add();
    skippedFolder->IsGroup = true;
    skippedFolder->ID = QStringLiteral("skip folder");
    skippedFolder->SubItems().Add()->ID = QStringLiteral("under skipped");
    // Trash entries are written only when DeletedBy matches this id, compared without regard to
    // case: "ME" and "me" both match "Me".
    F.ServerID = QStringLiteral("Me");
    TInfo2Item* mine = F.TrashCan.Add();
    mine->ID = QStringLiteral("trash mine");
    mine->DeletedBy = QStringLiteral("ME");
    // This trash entry has no DeletedBy, so it never matches and is left out of the filtered
    // output.
    F.TrashCan.Add()->ID = QStringLiteral("trash nobody");
    TInfo2Item* trashFolder = F.TrashCan.Add();
    trashFolder->IsGroup = true;
    trashFolder->ID = QStringLiteral("trash folder");
    trashFolder->DeletedBy = QStringLiteral("me");
    trashFolder->SubItems().Add()->ID = QStringLiteral("skip but inside trash folder");

    QStringList asked;
    // The event is asked only about items in the password tree. Returning false drops the item,
    // and for a folder it also drops everything below it without asking.
    F.OnExportItemEvent = [&asked](const TInfo2Item& item) {
        asked.append(item.ID);
        return !item.ID.startsWith(QStringLiteral("skip"));
    };
    const QByteArray text = save(F, false);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("kept folder"), QStringLiteral("kept child"),
                                  QStringLiteral("skip child"), QStringLiteral("skip folder")}))
        << "the trash is not asked, nor anything below a skipped folder";
    // The trash folder's child is written although its id starts with "skip", because the event is
    // never asked about trash items.
    for (const char* present : {"kept folder", "kept child", "trash mine", "trash folder", "skip but inside trash"})
        EXPECT_TRUE(text.contains(present)) << present;
    for (const char* absent : {"skip child", "skip folder", "under skipped", "trash nobody"})
        EXPECT_FALSE(text.contains(absent)) << absent;

    F.ServerID.clear();
    const QByteArray noServer = save(F, false);
    // With an empty server id, no trash entry matches, not even the one with an empty DeletedBy,
    // so the recycle bin is written empty.
    EXPECT_TRUE(noServer.contains("<recyclebin></recyclebin>")) << "nothing matches an empty server id";

    // Without an event, both filters are off: every item is written, including the trash entry
    // with no deleter.
    F.OnExportItemEvent = nullptr;
    const QByteArray all = save(F, false);
    for (const char* present : {"skip child", "under skipped", "trash nobody"})
        EXPECT_TRUE(all.contains(present)) << present;
}

} // namespace

namespace {

// The message of loading `document`, or "no error"; fails the test when the error is not of class E.
template <class E> QString refusal(const QByteArray& document, const TKey256& key = TKey256())
{
    TPassFile file;
    try {
        load(file, document, key);
    } catch (const E& e) {
        return e.message();
    } catch (const ELWException& e) {
        ADD_FAILURE() << "other error: " << e.message().toStdString();
        return e.message();
    }
    return QStringLiteral("no error");
}

} // namespace

TEST(NativeDocument, UnknownKeyingTypesAreRefused)
{
    // Clamped to password-only, a database would not ask for its key file; clamped to ECB, CBC would not decrypt.
    struct Case
    {
        const char* header;
        // The last case accepts authtype 3 with enctype 1.
        const char* message; // nullptr: the document reads
    } cases[] = {
        {"<authtype>4</authtype>", "The database uses an unknown authentication type (4)."},
        {"<authtype>-1</authtype>", "The database uses an unknown authentication type (-1)."},
        {"<enctype>2</enctype>", "The database uses an unknown encryption type (2)."},
        {"<authtype>1</authtype><enctype>99</enctype>", "The database uses an unknown encryption type (99)."},
        {"<authtype>3</authtype><enctype>1</enctype>", nullptr},
    };
    for (const Case& c : cases) {
        const QByteArray document = plainDocument("<passwords/>", c.header);
        // Each unknown value must raise EUnsupportedFile naming the value. For authtype 1 with
        // enctype 99, the encryption type is the one reported.
        EXPECT_EQ(refusal<EUnsupportedFile>(document), c.message ? QString::fromLatin1(c.message) : "no error")
            << c.header;
    }
}

TEST(NativeDocument, UnreadableBackupServerIsNoWrongPassword)
{
    // The value is under the built-in key; whatever is wrong with it, the password is not.
    for (const char* value : {"abc", "QUJD", "!!!!"}) {
        const QByteArray document =
            plainDocument("<passwords/>", QByteArray("<backupserver>") + value + "</backupserver>");
        EXPECT_EQ(refusal<EInvalidFileFormat>(document),
                  QStringLiteral("The backup server setting of the database cannot be read."))
            << value;
    }
}

TEST(NativeDocument, OutOfRangeNumbersReadAsTheirDefault)
{
    TPassFile F;
    // Both numbers exceed what a 64-bit unsigned integer holds; instead of wrapping, each field
    // falls back to its default.
    load(F, plainDocument("<passwords><item><description>x</description><type>18446744073709551617</type>"
                          "<importance>18446744073709551619</importance></item></passwords>"));
    ASSERT_EQ(F.Passwords.Count(), 1);
    EXPECT_EQ(F.Passwords[0]->InfoClass(), icPassword);
    EXPECT_EQ(F.Passwords[0]->Importance, imMedium);
}

TEST(NativeDocument, FoldersNestedBeyondTheLimitAreRefused)
{
    // Builds `depth` nested groups named "f", with one entry at the bottom.
    auto nested = [](int depth) {
        QByteArray tree;
        for (int i = 0; i < depth; ++i)
            tree += "<group name=\"f\">";
        tree += "<item><description>deep</description></item>";
        for (int i = 0; i < depth; ++i)
            tree += "</group>";
        return plainDocument("<passwords>" + tree + "</passwords>");
    };
    TPassFile F;
    // Exactly 1000 levels must still load.
    load(F, nested(1000));
    const TInfo2Item* folder = F.Passwords[0];
    int depth = 1;
    // Walks down the first child while it is a group, counting the levels. std::as_const selects
    // the const SubItems overload.
    while (std::as_const(*folder).SubItems()[0]->IsGroup) {
        folder = std::as_const(*folder).SubItems()[0];
        ++depth;
    }
    EXPECT_EQ(depth, 1000);
    // Both 1001 and a far deeper 60000 must stop with the nesting-limit error, rather than with
    // any other failure.
    for (int depth : {1001, 60000})
        EXPECT_EQ(refusal<ELimitExceeded>(nested(depth)),
                  QStringLiteral("The folders of the database are nested more than 1000 levels deep."))
            << depth;
}

TEST(NativeDocument, MoreEntriesThanTheInputCanHoldAreRefused)
{
    // Empty entries compress to almost nothing: a few kilobytes of file would open into hundreds of thousands of
    // entries. A real entry takes several bytes of the file, however well its section compresses.
    QByteArray plain = "<encrypted><passwords>";
    // 400000 `<item/>` elements at 7 bytes each make about 2.8 MB of text, which compresses to
    // under 100000 bytes of document.
    for (int i = 0; i < 400000; ++i)
        plain += "<item/>";
    plain += "</passwords></encrypted>";
    const TKey256 key = keyOf(5);
    const QByteArray document = encryptedDocument(plain, key, true, true);
    EXPECT_LT(document.size(), 100000);
    // Only the start of the message is checked.
    EXPECT_TRUE(refusal<ELimitExceeded>(document, key)
                    .startsWith(QStringLiteral("The database holds more entries than a file of its size can")));
}
