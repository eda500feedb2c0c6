/*
 * Tests creating empty databases and checking master passwords. createDatabase fills in a
 * TCurFile, writes and reads a key file when the type uses one, and lets ChooseNewEncryption pick
 * the cipher, derivation and count. It then creates and saves the empty database. The first test
 * reopens each kind and compares header values and contents. The others show that new databases
 * get different salts and keys, and that MasterPasswordMatches rebuilds the key with the file's
 * own key file and derivation.
 */
#include "formats/NewDatabase.h"
#include "crypto/LWException.h"
#include "formats/DatabaseFile.h"
#include "formats/KeyFile.h"
#include "formats/MasterPasswordCheck.h"
#include "model/PassFile.h"
#include "support/RecordingReporter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Password = QStringLiteral("correct horse");

// A new database of the given type written to `dir`, with a key file there when the type uses one.
TCurFile createDatabase(const QTemporaryDir& dir, TAuthenticationType type, bool advanced, const QString& password)
{
    TCurFile file;
    // The type number in the names keeps each case's database and key file apart within one
    // folder.
    file.LocalFileName = dir.filePath(QStringLiteral("new-%1.lwke").arg(int(type)));
    file.DisplayFileName = file.LocalFileName;
    file.FileType = ftLWKE;
    file.AuthType = type;
    file.Hint = QStringLiteral("the usual");
    RecordingReporter reporter;
    TKey256 keyFileKey;
    if (UsesKeyFile(type)) {
        file.KeyFileName = dir.filePath(QStringLiteral("key-%1.kyf").arg(int(type)));
        EXPECT_TRUE(WriteKeyFile(file.KeyFileName, reporter));
        EXPECT_TRUE(ReadKeyFile(file.KeyFileName, keyFileKey, reporter));
    }
    // advanced selects AES-CBC with PBKDF2 at the given 2000 iterations; otherwise it selects
    // AES-ECB with LMD and DefaultKDFIterations, as the checks below expect.
    ChooseNewEncryption(file, advanced, 2000);
    // Also sets the file's KDF salt and key; the second test compares both across two creations.
    const std::unique_ptr<TPassFile> database = CreateEmptyDatabase(file, password, &keyFileKey);
    SaveDatabase(*database, file);
    return file;
}

} // namespace

TEST(NewDatabase, IsMadeEmptyWithTheChosenProtectionAndOpensAgain)
{
    QTemporaryDir dir;
    const struct
    {
        TAuthenticationType type;
        bool advanced;
    } cases[] = {{atPasswordOnly, true}, {atPasswordAndExtKey, false}, {atExtKeyOnly, true}};
    for (const auto& c : cases) {
        // A password handed in with the key-file-only type is left out of the key and of the history.
        const TCurFile made = createDatabase(dir, c.type, c.advanced, Password);
        EXPECT_EQ(made.EncType, c.advanced ? etAES_CBC : etAES_ECB);
        EXPECT_EQ(made.KDFType, c.advanced ? kdfPBKDF2 : kdfLMD);
        EXPECT_EQ(made.KDFIterations, c.advanced ? 2000 : DefaultKDFIterations);

        // A fresh TCurFile with only the path, so every header value checked below comes from the
        // saved file.
        TCurFile reopened;
        reopened.LocalFileName = made.LocalFileName;
        TKey256 keyFileKey;
        RecordingReporter reporter;
        if (UsesKeyFile(c.type)) {
            ASSERT_TRUE(ReadKeyFile(made.KeyFileName, keyFileKey, reporter));
        }
        const QString password = UsesPassword(c.type) ? Password : QString();
        const std::unique_ptr<TPassFile> database =
            OpenDatabase(reopened, password, UsesKeyFile(c.type) ? &keyFileKey : nullptr);
        EXPECT_EQ(reopened.AuthType, c.type);
        EXPECT_EQ(reopened.KDFType, made.KDFType);
        EXPECT_EQ(reopened.EncType, made.EncType);
        EXPECT_EQ(reopened.KDFIterations, made.KDFIterations);
        // The KDF salt read from the header is the database's fingerprint.
        EXPECT_EQ(reopened.KDFSalt, database->FingerPrint);
        EXPECT_EQ(database->Hint, QStringLiteral("the usual"));
        EXPECT_EQ(database->Passwords.Count(), 0);
        // A new database starts with no entries but 5 categories.
        EXPECT_EQ(database->Categories.Count(), 5);
        // Only types with a password record one master-password history entry.
        EXPECT_EQ(database->MPHistoryItems.Count(), UsesPassword(c.type) ? 1 : 0);
    }
}

TEST(NewDatabase, EachGetsItsOwnFingerprintAndSoItsOwnKey)
{
    // No path is set, so nothing is saved; the salt and key come from CreateEmptyDatabase alone.
    TCurFile first, second;
    for (TCurFile* file : {&first, &second}) {
        file->AuthType = atPasswordOnly;
        ChooseNewEncryption(*file, true, 1000);
        EXPECT_NE(CreateEmptyDatabase(*file, Password, nullptr), nullptr);
    }
    EXPECT_NE(first.KDFSalt, second.KDFSalt);
    EXPECT_NE(first.Key, second.Key);
}

// The confirmation before an export makes the key again; for a database that uses a key file it must use that file.
TEST(MasterPasswordCheck, AcceptsTheRightPasswordAndRefusesOthersForEveryType)
{
    QTemporaryDir dir;
    for (TAuthenticationType type : {atPasswordOnly, atPasswordAndExtKey, atExtKeyOnly}) {
        const QString password = UsesPassword(type) ? Password : QString();
        TCurFile file = createDatabase(dir, type, true, password);
        RecordingReporter reporter;
        // The right password, then one with an extra character, then one differing only in case;
        // none of them report a message.
        EXPECT_TRUE(MasterPasswordMatches(password, file, reporter)) << type;
        EXPECT_FALSE(MasterPasswordMatches(QStringLiteral("correct horse!"), file, reporter)) << type;
        EXPECT_FALSE(MasterPasswordMatches(QStringLiteral("Correct horse"), file, reporter)) << type;
        EXPECT_TRUE(reporter.messages.isEmpty());
        if (!UsesKeyFile(type))
            continue;
        // Another key file, or none that can be read, refuses even the right password.
        const QString kept = file.KeyFileName;
        file.KeyFileName = dir.filePath(QStringLiteral("other.kyf"));
        ASSERT_TRUE(WriteKeyFile(file.KeyFileName, reporter));
        // A readable but different key file refuses without a message.
        EXPECT_FALSE(MasterPasswordMatches(password, file, reporter));
        EXPECT_TRUE(reporter.messages.isEmpty());
        file.KeyFileName = dir.filePath(QStringLiteral("missing.kyf"));
        // An unreadable key file refuses and reports one message.
        EXPECT_FALSE(MasterPasswordMatches(password, file, reporter));
        EXPECT_EQ(reporter.messages.size(), 1);
        file.KeyFileName = kept;
        EXPECT_TRUE(MasterPasswordMatches(password, file, reporter));
    }
}

TEST(MasterPasswordCheck, UsesTheDatabasesKeyDerivation)
{
    TCurFile file;
    file.AuthType = atPasswordOnly;
    ChooseNewEncryption(file, true, 1000);
    ASSERT_NE(CreateEmptyDatabase(file, Password, nullptr), nullptr);
    RecordingReporter reporter;
    TCurFile otherCount = file;
    otherCount.KDFIterations = 1001;
    // One more iteration than the database used gives a different key, so the check fails.
    EXPECT_FALSE(MasterPasswordMatches(Password, otherCount, reporter));
    TCurFile unknown = file;
    unknown.KDFType = TKDFType(7);
    // An unknown derivation type throws ELWException instead of returning false.
    EXPECT_THROW((void)MasterPasswordMatches(Password, unknown, reporter), ELWException);
}
