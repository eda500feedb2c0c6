// Reading an import source: native documents keyed the way their own header says (LMD or PBKDF2, with or without a
// key file), portable documents keyed by the password and the key file they were written with, what the source
// asks for before it is read, and fingerprints of entries brought in.
#include "formats/ImportSource.h"
#include "crypto/LWException.h"
#include "formats/CurFile.h"
#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "formats/FreshFingerprints.h"
#include "formats/KeyFile.h"
#include "formats/PortableWriter.h"
#include "model/Clock.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "support/PortableCompare.h"
#include "support/RecordingReporter.h"
#include "support/SampleDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString Password = QStringLiteral("import pässword");

class ImportSource : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        keyFilePath = dir.filePath("keys.kyf");
        ASSERT_TRUE(WriteKeyFile(keyFilePath, reporter));
        ASSERT_TRUE(ReadKeyFile(keyFilePath, keyFileKey, reporter));
    }

    // Saves `database` as a native document under the authentication and derivation given.
    QString saveNative(TPassFile& database, TAuthenticationType type, TKDFType kdf, const QString& name)
    {
        database.AuthType = type;
        database.KDFType = kdf;
        database.KDFIterations = 1500;
        database.EncType = kdf == kdfPBKDF2 ? etAES_CBC : etAES_ECB;
        if (database.FingerPrint.isEmpty())
            database.FingerPrint = NewFingerPrint();
        TCurFile file;
        file.LocalFileName = dir.filePath(name);
        file.FileType = ftLWKD;
        TakeHeaderValues(database, file);
        file.Key = MakeKey(UsesPassword(type) ? Password : QString(), UsesKeyFile(type) ? &keyFileKey : nullptr, file);
        SaveDatabase(database, file);
        return file.LocalFileName;
    }

    TImportCredentials credentials(TAuthenticationType type, const QString& password = Password) const
    {
        return {type, password, keyFilePath};
    }

    QTemporaryDir dir;
    RecordingReporter reporter;
    QString keyFilePath;
    TKey256 keyFileKey;
};

struct KeyingCase
{
    TAuthenticationType type;
    TKDFType kdf;
};

class NativeKeying : public ImportSource, public ::testing::WithParamInterface<KeyingCase>
{
};

// The key is made the way the file's header says: a PBKDF2 file with its salt and count, and the key file joined
// where the file needs one. Every stored value arrives.
TEST_P(NativeKeying, OpensWithTheDerivationTheHeaderNames)
{
    const KeyingCase c = GetParam();
    TClockOverride clock(46100.5); // moments to the second, as documents keep them
    TPassFile source;
    testsupport::FillSampleDatabase(source);
    // A used entry (or version) read without a last use gets one on reading; the sample's have theirs.
    std::function<void(TInfo2Items&)> used = [&used](TInfo2Items& list) {
        for (TInfo2Item* item : list) {
            if (item->IsGroup) {
                used(item->SubItems());
            } else {
                item->LastAccessed = 46000.25;
                used(item->HistoryItems());
            }
        }
    };
    used(source.Passwords);
    const QString path = saveNative(source, c.type, c.kdf, "source.lwkd");

    const std::unique_ptr<TPassFile> read = ReadImportSource(ifNative, path, credentials(c.type), reporter);
    EXPECT_EQ(testsupport::DumpDatabase(*read), testsupport::DumpDatabase(source));
    EXPECT_TRUE(reporter.messages.isEmpty());

    // The wrong secret is refused as a wrong password.
    const TImportCredentials wrong = UsesPassword(c.type) ? credentials(c.type, QStringLiteral("not it"))
                                                          : credentials(atPasswordOnly, QStringLiteral("not it"));
    EXPECT_THROW((void)ReadImportSource(ifNative, path, wrong, reporter), EInvalidPassword);
}

INSTANTIATE_TEST_SUITE_P(Derivations, NativeKeying,
                         ::testing::Values(KeyingCase{atPasswordOnly, kdfLMD}, KeyingCase{atPasswordOnly, kdfPBKDF2},
                                           KeyingCase{atPasswordAndExtKey, kdfLMD},
                                           KeyingCase{atPasswordAndExtKey, kdfPBKDF2},
                                           KeyingCase{atExtKeyOnly, kdfPBKDF2}));

// A key file that cannot be read is reported; the key is then wrong and the loader says so.
TEST_F(ImportSource, UnreadableKeyFileIsReportedAndTheKeyRefused)
{
    TPassFile source;
    source.Passwords.Add()->ID = QStringLiteral("Mail");
    const QString path = saveNative(source, atPasswordAndExtKey, kdfLMD, "source.lwkd");
    TImportCredentials given = credentials(atPasswordAndExtKey);
    given.KeyFilePath = dir.filePath("missing.kyf");
    EXPECT_THROW((void)ReadImportSource(ifNative, path, given, reporter), EInvalidPassword);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].startsWith(QStringLiteral("Cannot open file")));
}

// A portable document written under a password and a key file reads back with both, and only with both.
TEST_F(ImportSource, PortableDocumentsReadWithTheCredentialsTheyWereWrittenWith)
{
    TPassFile source;
    testsupport::fillPortableSample(source);
    struct Case
    {
        TAuthenticationType type;
        TAuthenticationType wrongType;
    } cases[] = {
        {atPasswordOnly, atPasswordAndExtKey}, {atPasswordAndExtKey, atPasswordOnly}, {atExtKeyOnly, atPasswordOnly}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        const QString path = dir.filePath("out.lwkx");
        const QString password = UsesPassword(c.type) ? Password : QString();
        WritePortableFile(source, source.Passwords, path,
                          PortableDocumentKey(password, UsesKeyFile(c.type) ? &keyFileKey : nullptr), true);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains("<ENCRYPTED>True</ENCRYPTED>"));

        const std::unique_ptr<TPassFile> read = ReadImportSource(ifPortable, path, credentials(c.type), reporter);
        testsupport::expectSameList(source.Passwords, read->Passwords);
        EXPECT_THROW((void)ReadImportSource(ifPortable, path, credentials(c.wrongType), reporter), EInvalidPassword);
        EXPECT_THROW((void)ReadImportSource(ifClear, path, credentials(c.type), reporter), EInvalidPassword);
    }
}

// Page 1 of the import asks what the source is before it asks for its credentials.
TEST_F(ImportSource, RecognisesWhatTheSourceAsksFor)
{
    TPassFile database;
    database.Passwords.Add()->ID = QStringLiteral("Mail");
    const QString keyed = saveNative(database, atPasswordAndExtKey, kdfPBKDF2, "keyed.lwkd");
    const QString keyOnly = saveNative(database, atExtKeyOnly, kdfLMD, "key-only.lwkd");
    const QString portable = dir.filePath("export.lwkx");
    WritePortableFileWithPassword(database, database.Passwords, portable, Password, true);
    auto write = [this](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString container = write("box.lwke", QByteArray("PK\x03\x04 not really a zip"));
    const QString older = write("old.lwk", QByteArray("\x0eLockwell 9.0 data"));
    const QString text = write("notes.txt", QByteArray("just words"));
    const QString broken = write("broken.lwkd", QByteArray("<passwordfile><data>x</data></passwordfile>"));

    struct Case
    {
        QString path;
        int current;
        TFileType type;
        int choice;
        const char* error;
    } cases[] = {
        {keyed, 0, ftLWKD, atPasswordAndExtKey, nullptr},
        {keyOnly, 1, ftLWKD, atExtKeyOnly, nullptr},
        {portable, 2, ftLWKX, atPasswordOnly, nullptr},
        {container, 0, ftUnknown, 0, "Unknown or not supported data format."},
        {older, 0, ftUnknown, 0, "Unknown or not supported data format."},
        {text, 0, ftUnknown, 0, "Unknown or not supported data format."},
        {dir.filePath("absent.lwkd"), 0, ftUnknown, 0, "Unknown or not supported data format."},
        {broken, 0, ftUnknown, 0, "Invalid data format."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            const TSourceAuthentication source = RecogniseImportSource(c.path, c.current);
            EXPECT_EQ(c.error, nullptr);
            EXPECT_EQ(source.FileType, c.type);
            EXPECT_EQ(source.choice, c.choice);
        } catch (const ELWException& e) {
            ASSERT_NE(c.error, nullptr) << e.message().toStdString();
            EXPECT_EQ(e.message(), QString::fromLatin1(c.error));
        }
    }
}

// Entries keep their fingerprints unless one is in use in the tree or the trash, or repeats among them.
TEST(FreshFingerprints, OnlyFingerprintsInUseAreReplaced)
{
    TPassFile database;
    TInfo2Item* present = database.Passwords.Add();
    TInfo2Item* folder = database.Passwords.Add();
    folder->IsGroup = true;
    TInfo2Item* nested = folder->SubItems().Add();
    TInfo2Item* trashed = database.Passwords.Add();
    trashed->MoveTo(database.TrashCan);

    TInfo2Items incoming;
    auto add = [](TInfo2Items& list, const QString& fingerprint) {
        TInfo2Item* item = list.Add();
        item->SetFingerPrint(fingerprint);
        return item;
    };
    const QString fresh = NewFingerPrint();
    TInfo2Item* keeps = add(incoming, fresh);
    TInfo2Item* likeTop = add(incoming, present->FingerPrint().toLower());
    TInfo2Item* inFolder = add(incoming, QString());
    inFolder->IsGroup = true;
    inFolder->SetFingerPrint(NewFingerPrint());
    const QString folderPrint = inFolder->FingerPrint();
    TInfo2Item* likeNested = add(inFolder->SubItems(), nested->FingerPrint());
    TInfo2Item* likeTrash = add(inFolder->SubItems(), trashed->FingerPrint());
    TInfo2Item* repeated = add(incoming, fresh);

    EXPECT_EQ(GiveFreeFingerprints(database, incoming), 4);
    EXPECT_EQ(keeps->FingerPrint(), fresh);
    EXPECT_EQ(inFolder->FingerPrint(), folderPrint);
    QSet<QString> seen;
    for (const TInfo2Item* item :
         {present, folder, nested, trashed, keeps, likeTop, inFolder, likeNested, likeTrash, repeated})
        seen.insert(item->FingerPrint().toUpper());
    EXPECT_EQ(seen.size(), 10);
}

} // namespace
