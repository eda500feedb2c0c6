/*
 * Exercises the access policy of a password file: database-wide rights bits, per-entry deny and
 * allow lines keyed by fingerprint and inherited through folders, the second password of single
 * entries, and the expiry date. The fixture builds one small tree and its policy lines. Each check
 * first sets the policy fields and calls ApplyAccessRights, then asks TdmStorage. outcome() turns
 * the result or the exception into one string, so each table row compares a single value. The last
 * test saves and reopens a real file under an overridden clock to show that an expired database is
 * emptied in memory and never saved back.
 */
#include "crypto/LWException.h"
#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "model/Clock.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "policy/SecondPasswordPrompt.h"
#include "policy/dmStorage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Answers the second-password prompt with a fixed text, as a user would type it; nullopt cancels.
class ScriptedPrompt : public ISecondPasswordPrompt
{
public:
    // Counts every call, cancels included. A nullopt answer returns false without checking any
    // key. Any other answer is accepted only if CheckSecondKey takes it.
    bool AskSecondPassword(TInfo2Item& entry) override
    {
        ++asked;
        return answer && entry.CheckSecondKey(*answer);
    }
    // Reset and set by each test before the check that should ask.
    std::optional<QString> answer;
    // Lets a test assert how often the storage asked, for example three times for cancel, wrong
    // and right.
    int asked = 0;
};

// Top level: folder Locked (read denied) with Allowed (read allowed) and Sibling; folder Open with Undeletable
// (delete denied) and Normal; entry Top; entry Guarded behind a second password.
class AccessPolicy : public ::testing::Test
{
public:
    // Each entry and folder is added to a list owned by db, and the raw pointers stay valid while
    // db lives. The tree shape is given in the comment above the class.
    AccessPolicy()
    {
        locked = folder("Locked");
        allowed = entry(&locked->SubItems(), "Allowed");
        sibling = entry(&locked->SubItems(), "Sibling");
        open = folder("Open");
        undeletable = entry(&open->SubItems(), "Undeletable");
        normal = entry(&open->SubItems(), "Normal");
        top = entry(&db.Passwords, "Top");
        guarded = entry(&db.Passwords, "Guarded");
        // Set before the second key, so that the pass is the text a correct unlock must reveal
        // later.
        guarded->SetPass(QStringLiteral("inner secret"));
        guarded->SecondEye = true;
        // ModifySecondKey sets "second" as the key. ForgetSecondKey then locks the entry, so that
        // the first access needs the prompt.
        EXPECT_TRUE(guarded->ModifySecondKey(QStringLiteral("second")));
        guarded->ForgetSecondKey();

        // Each line is "fingerprint=rights" with the rights in decimal. Locked denies read,
        // Undeletable denies delete and Normal denies use. Allowed gets read and modify back
        // inside the denied folder.
        db.AccessDeny = QStringList{line(locked, arRead), line(undeletable, arDelete), line(normal, arUse)};
        db.AccessAllow = QStringList{line(allowed, arRead | arModify)};
    }

    // Table tests call this once per row on one fixture. Each call overwrites the previous flag
    // and bits and reapplies the rights.
    void applyPolicy(bool active, quint32 rights)
    {
        db.AccessPolicy = active;
        db.AccessRights = rights;
        db.ApplyAccessRights();
    }

    // Adds a group at the top level of db. entry() takes the target list instead, so it can also
    // place items inside a folder.
    TInfo2Item* folder(const char* name)
    {
        TInfo2Item* item = db.Passwords.Add();
        item->IsGroup = true;
        item->ID = QString::fromLatin1(name);
        return item;
    }
    static TInfo2Item* entry(TInfo2Items* list, const char* name)
    {
        TInfo2Item* item = list->Add();
        item->ID = QString::fromLatin1(name);
        return item;
    }
    static QString line(const TInfo2Item* item, quint32 rights)
    {
        // The format the deny and allow lists hold, for example a fingerprint followed by "=3" for
        // rights 3.
        return item->FingerPrint() + "=" + QString::number(rights);
    }

    TPassFile db;
    TInfo2Item *locked, *allowed, *sibling, *open, *undeletable, *normal, *top, *guarded;
    ScriptedPrompt prompt;
    // Declared after prompt, so the prompt already exists when the storage is constructed with its
    // address.
    TdmStorage storage{&prompt};
};

// Runs a check and names its outcome: "granted", "abort" or the refusal's message.
template <typename Check> QString outcome(Check check)
{
    // A plain false gets its own label, so a refusal without an exception can never equal an
    // expected message. Exceptions other than these two leave the helper and fail the test.
    try {
        return check() ? QStringLiteral("granted") : QStringLiteral("refused without exception");
    } catch (const EPolicyException& e) {
        return e.message();
    } catch (const EAbort&) {
        return QStringLiteral("abort");
    }
}

} // namespace

TEST_F(AccessPolicy, OperationsAgainstDatabaseAndEntryRights)
{
    // Rows with an active policy start from every bit set and remove one bit, so any refusal comes
    // from that bit or from the entry lists.
    const quint32 all = 0xFFFFFFFFu;
    using Op = TGuardedOperation;
    // The rows show that the database bits are tested before the entry. An entry's own allow beats
    // its folder's deny, and also beats a database without read. A read deny does not block use.
    // At the top level there is no folder for NewEntry to check, while CreateInEditor without add
    // aborts there.
    struct Case
    {
        const char* what;
        bool active;
        quint32 rights;
        Op operation;
        // Pointers to fixture members let the table name items before knowing their addresses.
        // nullptr passes no folder or no entry.
        TInfo2Item* AccessPolicy::*folder;
        TInfo2Item* AccessPolicy::*entry;
        const char* expected;
    } cases[] = {
        // No active policy: everything goes, whatever the bits.
        {"inactive, no rights", false, 0, Op::CopyPassword, nullptr, &AccessPolicy::sibling, "granted"},
        {"inactive, delete denied entry", false, 0, Op::DeleteEntry, nullptr, &AccessPolicy::undeletable, "granted"},
        {"inactive, export", false, 0, Op::Export, nullptr, nullptr, "granted"},
        // Database-level rights, tested before the entry.
        {"no clipboard", true, all & ~arClipboard, Op::CopyPassword, nullptr, &AccessPolicy::normal,
         "This feature is disabled by the Lockwell Server."},
        {"no clipboard for user name", true, all & ~arClipboard, Op::CopyUserName, nullptr, &AccessPolicy::normal,
         "This feature is disabled by the Lockwell Server."},
        {"no save", true, all & ~arSave, Op::SaveList, nullptr, nullptr,
         "Saving the file is disabled by the Lockwell Server."},
        {"no export", true, all & ~arExport, Op::Export, nullptr, nullptr,
         "Export of passwords is disabled by the Lockwell Server."},
        {"no add-on listing", true, all & ~arAddonList, Op::AddonQuery, nullptr, nullptr,
         "This feature is disabled by the Lockwell Server."},
        {"no add-on fill", true, all & ~arAddonFill, Op::AddonFill, nullptr, nullptr,
         "This feature is disabled by the Lockwell Server."},
        // Entry rights inherited from folders, overridden by the entry's own allow.
        {"allowed inside denied folder", true, all, Op::Edit, &AccessPolicy::locked, &AccessPolicy::allowed, "granted"},
        {"sibling inside denied folder", true, all, Op::Edit, &AccessPolicy::locked, &AccessPolicy::sibling,
         "Access to the entry is disabled."},
        {"a read deny leaves use alone", true, all, Op::CopyURL, &AccessPolicy::locked, &AccessPolicy::sibling,
         "granted"},
        {"use denied: copy user name", true, all, Op::CopyUserName, &AccessPolicy::open, &AccessPolicy::normal,
         "Access to the entry is disabled."},
        {"use denied: open address", true, all, Op::OpenURL, &AccessPolicy::open, &AccessPolicy::normal,
         "Access to the entry is disabled."},
        {"normal entry", true, all, Op::CopyPassword, &AccessPolicy::open, &AccessPolicy::normal, "granted"},
        {"database without read", true, all & ~arRead, Op::Edit, nullptr, &AccessPolicy::top,
         "Access to the entry is disabled."},
        {"database without read, entry allowed", true, all & ~arRead, Op::Edit, &AccessPolicy::locked,
         &AccessPolicy::allowed, "granted"},
        {"delete-denied entry", true, all, Op::DeleteEntry, &AccessPolicy::open, &AccessPolicy::undeletable,
         "Deleting of passwords is disabled."},
        {"folder holding a delete-denied entry", true, all, Op::DeleteItem, nullptr, &AccessPolicy::open,
         "Deleting of passwords is disabled."},
        {"new entry in a folder", true, all & ~arAdd, Op::NewEntry, &AccessPolicy::open, nullptr,
         "Adding of new passwords is disabled."},
        {"new folder needs modify", true, all & ~arModify, Op::NewFolder, &AccessPolicy::open, nullptr,
         "Modifying of existing passwords is disabled."},
        {"paste needs modify and add", true, all & ~arAdd, Op::PasteEntry, &AccessPolicy::open, nullptr,
         "Adding of new passwords is disabled."},
        {"top level: no folder to check", true, all & ~arAdd, Op::NewEntry, nullptr, nullptr, "granted"},
        {"editor at top level without insert", true, all & ~arAdd, Op::CreateInEditor, nullptr, nullptr, "abort"},
        {"editor in a folder", true, all & ~arAdd, Op::CreateInEditor, &AccessPolicy::open, nullptr, "granted"},
    };
    for (const Case& c : cases) {
        applyPolicy(c.active, c.rights);
        // Resolves the member pointer against this fixture's own items.
        TInfo2Item* folderItem = c.folder ? this->*c.folder : nullptr;
        TInfo2Item* entryItem = c.entry ? this->*c.entry : nullptr;
        EXPECT_EQ(outcome([&] { return storage.CheckOperation(c.operation, &db, folderItem, entryItem); }),
                  QString::fromLatin1(c.expected))
            << c.what;
    }
}

// DeleteFolder is checked against every item inside the folder, so one undeletable entry refuses
// the whole folder.
TEST_F(AccessPolicy, DeletingAFolderChecksEveryChildAndChangesNothing)
{
    applyPolicy(true, 0xFFFFFFFFu);
    EXPECT_EQ(outcome([&] { return storage.CheckOperation(TGuardedOperation::DeleteFolder, &db, open, nullptr); }),
              QStringLiteral("Deleting of passwords is disabled."));
    // The refused check removed nothing: both entries are still there.
    EXPECT_EQ(open->SubItems().Count(), 2);
    // Without the undeletable entry the folder may go.
    open->SubItems().Remove(undeletable);
    EXPECT_EQ(outcome([&] { return storage.CheckOperation(TGuardedOperation::DeleteFolder, &db, open, nullptr); }),
              QStringLiteral("granted"));
}

// Runs with the policy on and off: the second password is asked either way.
TEST_F(AccessPolicy, SecondPasswordIsAskedOnceAndCancelAbortsSilently)
{
    struct Case
    {
        const char* what;
        bool active;
    } cases[] = {{"policy off", false}, {"policy on", true}};
    for (const Case& c : cases) {
        // An unlock from the previous row lasts, so the entry is locked again before each row.
        guarded->ForgetSecondKey();
        applyPolicy(c.active, 0xFFFFFFFFu);
        prompt.asked = 0;

        prompt.answer.reset();
        EXPECT_EQ(outcome([&] { return storage.CheckOperation(TGuardedOperation::Edit, &db, nullptr, guarded); }),
                  QStringLiteral("abort"))
            << c.what;
        prompt.answer = QStringLiteral("wrong");
        EXPECT_EQ(outcome([&] { return storage.CheckOperation(TGuardedOperation::Edit, &db, nullptr, guarded); }),
                  QStringLiteral("abort"))
            << c.what;
        prompt.answer = QStringLiteral("second");
        EXPECT_EQ(outcome([&] { return storage.CheckOperation(TGuardedOperation::Edit, &db, nullptr, guarded); }),
                  QStringLiteral("granted"))
            << c.what;
        // After the right answer the entry yields its real password.
        EXPECT_EQ(guarded->GetPass(), QStringLiteral("inner secret")) << c.what;
        // Unlocked for the rest of the run: no further question.
        EXPECT_EQ(
            outcome([&] { return storage.CheckOperation(TGuardedOperation::CopyPassword, &db, nullptr, guarded); }),
            QStringLiteral("granted"))
            << c.what;
        // Cancel, wrong and right made three questions. The copy after the unlock asked nothing.
        EXPECT_EQ(prompt.asked, 3) << c.what;
    }
    // Without a prompt a protected entry stays closed.
    guarded->ForgetSecondKey();
    // A storage without a prompt cannot ask for the second password, so access to the locked entry
    // aborts.
    TdmStorage noPrompt;
    EXPECT_EQ(outcome([&] { return noPrompt.CheckItemPolicy(&db, guarded, arRead, 0); }), QStringLiteral("abort"));
}

// Sets the clock and applies the policy to a fresh database per row. Both 0 and 1.0 mean no limit,
// a limit tomorrow keeps the data, and a limit that has passed removes the entries and the trash
// and sets the rights to 0.
TEST_F(AccessPolicy, LimitDateEmptiesTheDatabaseOnceItHasPassed)
{
    const TDateTime today = 46000;
    TClockOverride clock(today);
    struct Case
    {
        const char* what;
        TDateTime limit;
        bool usable;
    } cases[] = {
        {"no limit", 0, true},
        {"limit of 1.0 means none", 1.0, true},
        {"tomorrow", today + 1, true},
        {"yesterday", today - 1, false},
    };
    for (const Case& c : cases) {
        TPassFile database;
        TInfo2Item* item = database.Passwords.Add();
        item->ID = QStringLiteral("entry");
        database.TrashCan.Add();
        database.AccessPolicy = true;
        database.AccessLimitDate = c.limit;
        database.ApplyAccessRights();
        EXPECT_EQ(database.Passwords.Count() == 1, c.usable) << c.what;
        EXPECT_EQ(database.TrashCan.Count() == 1, c.usable) << c.what;
        EXPECT_EQ(database.AccessRights == 0, !c.usable) << c.what;
        // CheckPolicy is static and reads the rights left by ApplyAccessRights. After expiry they
        // are 0, so saving is refused.
        EXPECT_EQ(outcome([&] { return TdmStorage::CheckPolicy(&database, arSave); }) == "granted", c.usable) << c.what;
    }
}

// Saves a database with a limit while the clock is before it, then reopens the file after the
// limit. The data is emptied on opening, saving throws, and the file on disk keeps its original
// bytes.
TEST(ExpiredDatabase, IsEmptiedOnOpenAndNeverWrittenOverTheFile)
{
    QTemporaryDir dir;
    TCurFile file;
    file.LocalFileName = dir.filePath(QStringLiteral("expiring.lwkd"));
    file.FileType = ftLWKD;
    {
        TPassFile database;
        database.FingerPrint = NewFingerPrint();
        database.Passwords.Add()->ID = QStringLiteral("keep me");
        database.AccessPolicy = true;
        database.AccessLimitDate = 46000;
        TakeHeaderValues(database, file);
        file.Key = MakeKey(QStringLiteral("pw"), nullptr, file);
        // The override lasts only for this block, so it has ended before the later clock override
        // and the reopening.
        TClockOverride before(45990);
        SaveDatabase(database, file);
    }
    QFile stored(file.LocalFileName);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // Kept to prove afterwards that the refused save left the file byte for byte as written.
    const QByteArray original = stored.readAll();
    stored.close();

    TClockOverride after(46010);
    TCurFile reopened;
    reopened.LocalFileName = file.LocalFileName;
    std::unique_ptr<TPassFile> database = OpenDatabase(reopened, QStringLiteral("pw"), nullptr);
    database->ApplyAccessRights();
    EXPECT_EQ(database->Passwords.Count(), 0);
    EXPECT_TRUE(database->AccessExpired());
    // Saving the emptied database would overwrite the stored entries, so SaveDatabase must refuse
    // with a policy exception.
    EXPECT_THROW(SaveDatabase(*database, reopened), EPolicyException);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), original);
}
