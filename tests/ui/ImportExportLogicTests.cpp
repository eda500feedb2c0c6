// What the import and export wizards read, check, insert and write, without their widgets: exports of every kind
// read back into an empty database with every carried value, the import's place in the target, and the refusals
// that leave the open database as it was.

#include "DialogDriver.h"
#include "crypto/LWException.h"
#include "formats/CurFile.h"
#include "formats/DatabaseKey.h"
#include "formats/KeyFile.h"
#include "model/Fingerprint.h"
#include "model/FolderDepth.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "policy/dmStorage.h"
#include "support/PortableCompare.h"
#include "support/SampleDatabase.h"
#include "ui/PasswordExport.h"
#include "ui/PasswordImport.h"

#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>

namespace {

const QString Password = QStringLiteral("master pässword");

class ImportExportLogic : public dialogtest::DialogTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        testsupport::fillPortableSample(source);
        file.LocalFileName = dir.filePath("family.lwkd");
        keyFile = dir.filePath("family.kyf");
        ASSERT_TRUE(WriteKeyFile(keyFile, dialogs));
    }

    // Keys the open database as `type` says, with PBKDF2: its key is then of no use to a portable document.
    void keyDatabase(TAuthenticationType type)
    {
        file.AuthType = type;
        file.KDFType = kdfPBKDF2;
        file.KDFSalt = source.FingerPrint;
        file.KDFIterations = 1000;
        file.KeyFileName = UsesKeyFile(type) ? keyFile : QString();
        TKey256 keyFileKey;
        ASSERT_TRUE(ReadKeyFile(keyFile, keyFileKey, dialogs));
        file.Key = MakeKey(UsesPassword(type) ? Password : QString(), UsesKeyFile(type) ? &keyFileKey : nullptr, file);
    }

    TImportCredentials credentials(TAuthenticationType type) const { return {type, Password, keyFile}; }

    static TInfo2Item* firstFolder(TPassFile& database)
    {
        for (TInfo2Item* item : database.Passwords)
            if (item->IsGroup)
                return item;
        return nullptr;
    }

    static TInfo2Item* addFolder(TInfo2Items& list, const QString& name)
    {
        TInfo2Item* folder = list.Add();
        folder->IsGroup = true;
        folder->ID = name;
        return folder;
    }

    QTemporaryDir dir;
    TPassFile source;
    TCurFile file;
    QString keyFile;
    TdmStorage storage{&dialogs};
};

struct RoundTripCase
{
    TExportFormat format;
    TAuthenticationType type;
    bool whole;
};

class ExportImportRoundTrip : public ImportExportLogic, public ::testing::WithParamInterface<RoundTripCase>
{
};

// Whatever the export writes, the import reads back with the credentials of the database it came from: the
// entries arrive in an empty database with every value the document carries.
TEST_P(ExportImportRoundTrip, EveryCarriedValueArrives)
{
    const RoundTripCase c = GetParam();
    keyDatabase(c.type);
    TInfo2Item* folder = c.whole ? nullptr : firstFolder(source);
    const QString path = dir.filePath(c.format == efClear ? "out.xml" : "out.lwkx");
    const QString result = TPasswordExport(source, file, dialogs).Export(c.format, path, folder, Password);
    EXPECT_EQ(result, QStringLiteral("Passwords exported to ") + path);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().contains("<ENCRYPTED>True</ENCRYPTED>"), c.format == efPortable);

    TPasswordImport import;
    const int count = import.Read(c.format == efClear ? ifClear : ifPortable, path, credentials(c.type), dialogs);
    const TInfo2Items& exported = folder ? folder->SubItems() : source.Passwords;
    TInfo2Items counted;
    counted.Assign(exported);
    counted.UpdateItemsCount();
    EXPECT_EQ(count, counted.ItemsCount());
    EXPECT_GT(count, 0);

    TPassFile target;
    TInfo2Item* into = nullptr;
    ASSERT_TRUE(import.Commit(target, TCurFile(), into, storage, {}));
    testsupport::expectSameList(exported, target.Passwords);
    EXPECT_TRUE(import.Items().IsEmpty());
    EXPECT_TRUE(messageTexts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(FormatsAndKeys, ExportImportRoundTrip,
                         ::testing::Values(RoundTripCase{efClear, atPasswordOnly, true},
                                           RoundTripCase{efClear, atPasswordOnly, false},
                                           RoundTripCase{efPortable, atPasswordOnly, true},
                                           RoundTripCase{efPortable, atPasswordOnly, false},
                                           RoundTripCase{efPortable, atPasswordAndExtKey, true},
                                           RoundTripCase{efPortable, atExtKeyOnly, false}));

// A key file the database was opened with that can no longer be read is reported, and nothing is written.
TEST_F(ImportExportLogic, ExportStopsWhenTheKeyFileIsGone)
{
    keyDatabase(atPasswordAndExtKey);
    ASSERT_TRUE(QFile::remove(keyFile));
    const QString path = dir.filePath("out.lwkx");
    EXPECT_THROW(TPasswordExport(source, file, dialogs).Export(efPortable, path, nullptr, Password), EAbort);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts()[0].startsWith(QStringLiteral("Cannot open file")));
}

// A folder the user may not read is not exported; the entries he may not read are left out of any export.
TEST_F(ImportExportLogic, ExportKeepsToTheReadRight)
{
    keyDatabase(atPasswordOnly);
    TInfo2Item* folder = firstFolder(source);
    source.AccessPolicy = true;
    folder->AccessDenyFlag = arRead;
    const QString path = dir.filePath("out.xml");
    try {
        TPasswordExport(source, file, dialogs).Export(efClear, path, folder, Password);
        ADD_FAILURE() << "exported";
    } catch (const EPolicyException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Access to the entry is disabled."));
    }
    EXPECT_FALSE(QFile::exists(path));

    TPasswordExport(source, file, dialogs).Export(efClear, path, nullptr, Password);
    TPasswordImport import;
    const int count = import.Read(ifClear, path, credentials(atPasswordOnly), dialogs);
    TInfo2Items inFolder;
    inFolder.Assign(folder->SubItems());
    inFolder.UpdateItemsCount();
    ASSERT_GT(inFolder.ItemsCount(), 0);
    EXPECT_EQ(count, testsupport::CountEntries(source) - inFolder.ItemsCount());
}

// An entry under a second password not entered yet is asked for it before it is written in plain form: given,
// the entry goes out with its password; cancelled, it is left out and the others go all the same.
TEST_F(ImportExportLogic, SecondPasswordsAreAskedForBeforeTheExport)
{
    keyDatabase(atPasswordOnly);
    TPassFile protectedDb;
    for (const char* name : {"Given", "Cancelled"}) {
        TInfo2Item* item = protectedDb.Passwords.Add();
        item->ID = QString::fromLatin1(name);
        item->SetPass(QStringLiteral("hunter2"));
        item->SecondEye = true;
        ASSERT_TRUE(item->ModifySecondKey(QStringLiteral("second")));
        item->ForgetSecondKey();
    }
    protectedDb.Passwords.Add()->ID = QStringLiteral("Open");
    dialogs.dialogHandlers.push_back([](QDialog& form) {
        dialogtest::control<QLineEdit>(form, "edtPassword").setText(QStringLiteral("second"));
        return dialogtest::clickSave(form);
    });
    dialogs.dialogHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); });
    const QString path = dir.filePath("out.xml");
    TPasswordExport(protectedDb, file, dialogs).Export(efClear, path, nullptr, Password);
    EXPECT_EQ(dialogs.dialogNames, QStringList({"frmAskSecondPassword", "frmAskSecondPassword"}));

    TPasswordImport import;
    EXPECT_EQ(import.Read(ifClear, path, {}, dialogs), 2);
    ASSERT_EQ(import.Items().Count(), 2);
    EXPECT_EQ(import.Items()[0]->ID, QStringLiteral("Given"));
    EXPECT_EQ(import.Items()[0]->GetPass(), QStringLiteral("hunter2"));
    EXPECT_EQ(import.Items()[1]->ID, QStringLiteral("Open"));
}

// The import's count takes the entries anywhere below the source's top level, folders not counted; the target
// receives them after its own, in the source's order.
TEST_F(ImportExportLogic, ImportedEntriesFollowTheTargetsOwn)
{
    TPassFile from;
    for (const char* name : {"A", "B"})
        from.Passwords.Add()->ID = QString::fromLatin1(name);
    TInfo2Item* c = addFolder(from.Passwords, QStringLiteral("C"));
    c->SubItems().Add()->ID = QStringLiteral("C1");
    c->SubItems().Add()->ID = QStringLiteral("C2");
    addFolder(c->SubItems(), QStringLiteral("C3"))->SubItems().Add()->ID = QStringLiteral("C31");
    const QString path = dir.filePath("from.xml");
    keyDatabase(atPasswordOnly);
    TPasswordExport(from, file, dialogs).Export(efClear, path, nullptr, QString());

    TPassFile target;
    TInfo2Item* folder = addFolder(target.Passwords, QStringLiteral("Target"));
    folder->SubItems().Add()->ID = QStringLiteral("own 1");
    folder->SubItems().Add()->ID = QStringLiteral("own 2");
    TPasswordImport import;
    EXPECT_EQ(import.Read(ifClear, path, {}, dialogs), 5);
    TInfo2Item* into = folder;
    ASSERT_TRUE(import.Commit(target, TCurFile(), into, storage, {}));
    QStringList names;
    for (const TInfo2Item* item : folder->SubItems())
        names << item->ID;
    EXPECT_EQ(names, QStringList({"own 1", "own 2", "A", "B", "C"}));
    EXPECT_EQ(folder->SubItems()[4]->SubItems().Count(), 3);
}

// Imported twice into the same database: the second copy gets fingerprints of its own, the first keeps the
// source's.
TEST_F(ImportExportLogic, FingerprintsInUseAreReplaced)
{
    keyDatabase(atPasswordOnly);
    const QString path = dir.filePath("out.xml");
    TPasswordExport(source, file, dialogs).Export(efClear, path, nullptr, Password);
    TPassFile target;
    for (int round = 0; round < 2; ++round) {
        TPasswordImport import;
        import.Read(ifClear, path, {}, dialogs);
        TInfo2Item* into = nullptr;
        ASSERT_TRUE(import.Commit(target, TCurFile(), into, storage, {}));
    }
    QSet<QString> fingerprints;
    int items = 0;
    std::function<void(const TInfo2Items&)> collect = [&](const TInfo2Items& list) {
        for (const TInfo2Item* item : list) {
            fingerprints.insert(item->FingerPrint().toUpper());
            ++items;
            collect(item->SubItems());
        }
    };
    collect(target.Passwords);
    EXPECT_EQ(fingerprints.size(), items);
    EXPECT_EQ(target.Passwords[0]->FingerPrint(), source.Passwords[0]->FingerPrint());
}

// Every refusal of the commit leaves the open database as it was; the imported entries stay with the import.
TEST_F(ImportExportLogic, RefusedCommitChangesNothing)
{
    keyDatabase(atPasswordOnly);
    const QString path = dir.filePath("out.xml");
    TPasswordExport(source, file, dialogs).Export(efClear, path, nullptr, Password);

    struct Case
    {
        const char* name;
        std::function<TInfo2Item*(TPassFile&)> prepare; // returns the target folder
        const char* error;                              // null: a silent false
    } cases[] = {
        {"no add right in the folder",
         [](TPassFile& db) {
             db.AccessPolicy = true;
             TInfo2Item* folder = addFolder(db.Passwords, QStringLiteral("Locked"));
             folder->AccessDenyFlag = arAdd;
             return folder;
         },
         "Adding of new passwords is disabled."},
        {"no modify right in the folder",
         [](TPassFile& db) {
             db.AccessPolicy = true;
             TInfo2Item* folder = addFolder(db.Passwords, QStringLiteral("Locked"));
             folder->AccessDenyFlag = arModify;
             return folder;
         },
         "Modifying of existing passwords is disabled."},
        {"no insert flag at the top level",
         [](TPassFile& db) {
             db.CanInsert = false;
             return nullptr;
         },
         nullptr},
        {"folders nested too deep",
         [](TPassFile& db) {
             TInfo2Items* list = &db.Passwords;
             TInfo2Item* folder = nullptr;
             for (int depth = 0; depth < MaxFolderDepth - 1; ++depth) {
                 folder = addFolder(*list, QStringLiteral("level"));
                 list = &folder->SubItems();
             }
             return folder;
         },
         "The folders of the database are nested more than 1000 levels deep."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPassFile target;
        TInfo2Item* folder = c.prepare(target);
        const QString before = testsupport::DumpDatabase(target);
        TPasswordImport import;
        const int count = import.Read(ifClear, path, {}, dialogs);
        try {
            EXPECT_FALSE(import.Commit(target, TCurFile(), folder, storage, {}));
            EXPECT_EQ(c.error, nullptr);
        } catch (const ELWException& e) {
            ASSERT_NE(c.error, nullptr) << e.message().toStdString();
            EXPECT_EQ(e.message(), QString::fromLatin1(c.error));
        }
        EXPECT_EQ(testsupport::DumpDatabase(target), before);
        TInfo2Items all;
        all.Assign(import.Items());
        all.UpdateItemsCount();
        EXPECT_EQ(all.ItemsCount(), count);
    }
}

// A server database gets the entries through the server client and nothing is inserted here; without one, or when
// the server refuses, the user is told.
TEST_F(ImportExportLogic, ServerDatabasesImportThroughTheServer)
{
    keyDatabase(atPasswordOnly);
    const QString path = dir.filePath("out.xml");
    TPasswordExport(source, file, dialogs).Export(efClear, path, nullptr, Password);
    TPassFile target;
    TInfo2Item* folder = addFolder(target.Passwords, QStringLiteral("Shared"));
    TCurFile server;
    server.Location = TFileLocation::flLWServer;
    const QString before = testsupport::DumpDatabase(target);

    for (bool accepts : {false, true}) {
        int sent = 0;
        TInfo2Item* parent = nullptr;
        const TServerImport client = [&](const TInfo2Items& items, TInfo2Item* under) {
            sent = items.Count();
            parent = under;
            return accepts;
        };
        TPasswordImport import;
        import.Read(ifClear, path, {}, dialogs);
        TInfo2Item* into = folder;
        if (accepts) {
            EXPECT_TRUE(import.Commit(target, server, into, storage, client));
        } else {
            EXPECT_THROW(import.Commit(target, server, into, storage, client), ELWException);
            EXPECT_THROW(import.Commit(target, server, into, storage, {}), ELWException);
        }
        EXPECT_EQ(sent, source.Passwords.Count());
        EXPECT_EQ(parent, folder);
        EXPECT_EQ(testsupport::DumpDatabase(target), before);
    }
}

// A wrong password reads nothing; what an earlier step read is gone.
TEST_F(ImportExportLogic, WrongPasswordReadsNothing)
{
    keyDatabase(atPasswordOnly);
    const QString path = dir.filePath("out.lwkx");
    TPasswordExport(source, file, dialogs).Export(efPortable, path, nullptr, Password);
    TPasswordImport import;
    ASSERT_GT(import.Read(ifPortable, path, credentials(atPasswordOnly), dialogs), 0);
    TImportCredentials wrong = credentials(atPasswordOnly);
    wrong.Password = QStringLiteral("guess");
    EXPECT_THROW(import.Read(ifPortable, path, wrong, dialogs), EInvalidPassword);
    EXPECT_TRUE(import.Items().IsEmpty());
    EXPECT_EQ(import.Count(), 0);
}

} // namespace
