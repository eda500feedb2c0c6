/*
 * Round-trip tests for database files over every combination of file type, authentication, key
 * derivation and cipher, plus checks on MakeKey. Each fixture instance owns a temporary folder.
 * createAndSave builds a small tree, writes a key file when the authentication needs one, derives
 * the key from the file's header values and saves; for ftLWKE it also stores a document. The tests
 * then either read the header without credentials, reopen through open() and compare entries and
 * document bytes, or try wrong credentials and check that the file on disk is unchanged.
 */
#include "formats/DatabaseFile.h"
#include "crypto/LWException.h"
#include "formats/DatabaseKey.h"
#include "formats/KeyFile.h"
#include "formats/StoredDocuments.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "support/RecordingReporter.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

namespace {

const QString Password = QStringLiteral("pässwörd & <more>");
// A recognisable prefix followed by 5000 repeated bytes, so the stored document is several
// kilobytes long and its round trip is compared byte for byte.
const QByteArray DocumentBytes = QByteArray("%PDF-1.4 stored document ") + QByteArray(5000, '\x07');

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array rather than an error, so the
    // before-and-after comparison still runs.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Combination = std::tuple<TFileType, TAuthenticationType, TKDFType, TEncryptionType>;

// The tuple holds type, authentication, derivation and cipher in that order; the accessors read it
// by index and must match the Combine call at the end.
class DatabaseFileRoundTrip : public ::testing::TestWithParam<Combination>
{
protected:
    TFileType fileType() const { return std::get<0>(GetParam()); }
    TAuthenticationType authType() const { return std::get<1>(GetParam()); }
    TKDFType kdfType() const { return std::get<2>(GetParam()); }
    TEncryptionType encType() const { return std::get<3>(GetParam()); }
    // atExtKeyOnly needs no password and atPasswordOnly no key file; atPasswordAndExtKey makes
    // both helpers true.
    bool usesPassword() const { return authType() != atExtKeyOnly; }
    bool usesKeyFile() const { return authType() != atPasswordOnly; }

    // ftLWKE gets the .lwke extension and every other type .lwkd.
    QString path() const { return dir.filePath(fileType() == ftLWKE ? "db.lwke" : "db.lwkd"); }
    QString keyFilePath() const { return dir.filePath("db.kyf"); }

    // Builds and saves a small database; returns the fingerprint of its document entry.
    QString createAndSave()
    {
        TPassFile database;
        database.AuthType = authType();
        database.EncType = encType();
        database.KDFType = kdfType();
        // The count differs per derivation, so the header check can tell that the stored count
        // belongs to the chosen KDF.
        database.KDFIterations = kdfType() == kdfPBKDF2 ? 1234 : 4096;
        database.FingerPrint = NewFingerPrint();
        database.Hint = QStringLiteral("the usual one");

        // Two top-level entries: a group holding one login, and a document entry; the open test
        // expects exactly this count of 2.
        TInfo2Item* folder = database.Passwords.Add();
        folder->IsGroup = true;
        folder->ID = QStringLiteral("Work");
        TInfo2Item* login = folder->SubItems().Add();
        login->ID = QStringLiteral("Mail");
        login->SetLogin(QStringLiteral("me@example.org"));
        login->SetPass(QStringLiteral("s3cret!"));
        TInfo2Item* document = database.Passwords.Add();
        document->ID = QStringLiteral("Contract");
        document->SetInfoClass(icDocument);

        TCurFile file;
        file.LocalFileName = path();
        file.FileType = fileType();
        // Must come before MakeKey, which derives the key from the KDF type, salt and count held
        // in file.
        TakeHeaderValues(database, file);
        RecordingReporter reporter;
        TKey256 externalKey;
        if (usesKeyFile()) {
            // The key file is written and then read back, so the same file can be passed by path
            // when the test reopens the database.
            EXPECT_TRUE(WriteKeyFile(keyFilePath(), reporter));
            EXPECT_TRUE(ReadKeyFile(keyFilePath(), externalKey, reporter));
        }
        // Databases that use only a key file derive their key with an empty password.
        file.Key = MakeKey(usesPassword() ? Password : QString(), usesKeyFile() ? &externalKey : nullptr, file);
        SaveDatabase(database, file);
        // Only the ftLWKE container holds stored documents; the document goes into the file just
        // saved, tied to the entry.
        if (fileType() == ftLWKE) {
            QByteArray bytes = DocumentBytes;
            QBuffer source(&bytes);
            source.open(QIODevice::ReadOnly);
            SaveDocument(file, *document, source);
        }
        // Returned so the test can look the document up by fingerprint after reopening.
        return document->FingerPrint();
    }

    // An empty keyFile means no key file. A key file that cannot be read throws ELWException with
    // the first reported message before OpenDatabase is tried.
    std::unique_ptr<TPassFile> open(TCurFile& file, const QString& password, const QString& keyFile)
    {
        file.LocalFileName = path();
        RecordingReporter reporter;
        std::unique_ptr<TKey256> externalKey;
        if (!keyFile.isEmpty() && !ReadKeyFile(keyFile, externalKey, reporter))
            throw ELWException(reporter.messages.value(0));
        return OpenDatabase(file, password, keyFile.isEmpty() ? nullptr : externalKey.get());
    }

    QTemporaryDir dir;
};

} // namespace

TEST_P(DatabaseFileRoundTrip, CreateSaveRecogniseOpenCompare)
{
    const QString documentFingerprint = createAndSave();

    TCurFile header;
    header.LocalFileName = path();
    // The header is read without any credentials, so all these values must be readable before a
    // key exists.
    ReadFileHeader(header);
    EXPECT_EQ(header.FileType, fileType());
    EXPECT_EQ(header.AuthType, authType());
    EXPECT_EQ(header.EncType, encType());
    EXPECT_EQ(header.KDFType, kdfType());
    EXPECT_EQ(header.KDFIterations, kdfType() == kdfPBKDF2 ? 1234 : 4096);
    EXPECT_EQ(header.Hint, QStringLiteral("the usual one"));
    EXPECT_FALSE(header.KDFSalt.isEmpty());

    // Key file alone opens with an empty password field.
    TCurFile file;
    auto database = open(file, usesPassword() ? Password : QString(), usesKeyFile() ? keyFilePath() : QString());
    ASSERT_TRUE(database);
    ASSERT_EQ(database->Passwords.Count(), 2);
    const TInfo2Item* folder = database->Passwords.Find(QStringLiteral("Work"));
    ASSERT_TRUE(folder);
    const TInfo2Item* login = folder->SubItems().Find(QStringLiteral("Mail"));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->GetLogin(), QStringLiteral("me@example.org"));
    EXPECT_EQ(login->GetPass(), QStringLiteral("s3cret!"));

    if (fileType() == ftLWKE) {
        const TInfo2Item* document = database->FindItem(documentFingerprint);
        ASSERT_TRUE(document);
        QByteArray loaded;
        QBuffer target(&loaded);
        target.open(QIODevice::WriteOnly);
        // file has been through OpenDatabase, which sets its header values, so the document can be
        // read with it.
        LoadDocument(file, *document, target);
        EXPECT_EQ(loaded, DocumentBytes);
        // Saving the database again keeps its stored document.
        SaveDatabase(*database, file);
        loaded.clear();
        // The buffer stays open; clearing the array and seeking to 0 makes the second load write
        // from the start instead of appending.
        target.seek(0);
        LoadDocument(file, *document, target);
        EXPECT_EQ(loaded, DocumentBytes);
    }
}

TEST_P(DatabaseFileRoundTrip, WrongCredentialsFailAndLeaveTheFileAlone)
{
    createAndSave();
    // A snapshot of the saved file, compared at the end to show that failed opens never write to
    // it.
    const QByteArray before = fileBytes(path());

    if (usesPassword()) {
        TCurFile file;
        // A wrong password, together with the right key file where one is used.
        EXPECT_THROW(open(file, QStringLiteral("wrong"), usesKeyFile() ? keyFilePath() : QString()), EInvalidPassword);
    }
    if (usesKeyFile()) {
        RecordingReporter reporter;
        const QString otherKey = dir.filePath("other.kyf");
        ASSERT_TRUE(WriteKeyFile(otherKey, reporter));
        TCurFile file;
        // The right password with a freshly written key file, which holds a different key.
        EXPECT_THROW(open(file, usesPassword() ? Password : QString(), otherKey), EInvalidPassword);
        try {
            TCurFile missing;
            // A missing key file fails inside open() with ELWException before OpenDatabase runs,
            // so the message comes from the key-file reader.
            open(missing, usesPassword() ? Password : QString(), dir.filePath("missing.kyf"));
            ADD_FAILURE() << "a missing key file must fail";
        } catch (const ELWException& e) {
            EXPECT_EQ(
                e.message(),
                QStringLiteral("Cannot open file \"%1\". Error: File not found").arg(dir.filePath("missing.kyf")));
        }
    }
    EXPECT_EQ(fileBytes(path()), before);
}

// 2 file types × 3 authentications × 2 derivations × 2 ciphers gives 24 instances of each test
// above.
INSTANTIATE_TEST_SUITE_P(AllKinds, DatabaseFileRoundTrip,
                         ::testing::Combine(::testing::Values(ftLWKD, ftLWKE),
                                            ::testing::Values(atPasswordOnly, atPasswordAndExtKey, atExtKeyOnly),
                                            ::testing::Values(kdfLMD, kdfPBKDF2),
                                            ::testing::Values(etAES_ECB, etAES_CBC)));

TEST(MakeKey, DerivationsDifferAndUnknownOnesAreRefused)
{
    // lmd keeps its default KDF settings; pbkdf2 and otherSalt share the type and the count and
    // differ only in salt.
    TCurFile lmd, pbkdf2, otherSalt;
    pbkdf2.KDFType = otherSalt.KDFType = kdfPBKDF2;
    pbkdf2.KDFSalt = NewFingerPrint();
    otherSalt.KDFSalt = NewFingerPrint();
    pbkdf2.KDFIterations = otherSalt.KDFIterations = 1000;
    const TKey256 a = MakeKey("same", nullptr, lmd), b = MakeKey("same", nullptr, pbkdf2),
                  c = MakeKey("same", nullptr, otherSalt);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c) << "the database fingerprint salts the derivation";
    // The same password and settings give the same key, so the derivation is repeatable.
    EXPECT_EQ(a, MakeKey("same", nullptr, lmd));

    TCurFile unknown;
    unknown.KDFType = TKDFType(2); // as a header may carry it
    try {
        (void)MakeKey("password", nullptr, unknown);
        ADD_FAILURE() << "an unknown derivation must be refused";
    } catch (const ELWException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unknown KDF type."));
    }
    // Without a password no derivation is needed.
    EXPECT_NO_THROW((void)MakeKey(QString(), nullptr, unknown));
}
