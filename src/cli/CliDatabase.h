#pragma once

#include "cli/PasswordInput.h"
#include "crypto/Keys.h"
#include "formats/CurFile.h"
#include "model/PassFile.h"
#include "policy/dmStorage.h"
#include <QString>
#include <memory>

class TInfo2Item;
class TInfo2Items;

// Fails with a message that says what is wrong when `path` is no file this process can read: missing, a folder,
// a pipe or device, or not readable (the system's reason, such as "Permission denied").
void CheckReadableFile(const QString& path);

// Reads a key file, failing with the reader's own message ("Cannot open file ...").
TKey256 LoadKeyFile(const QString& path);
// Writes a new key file with a random key, failing with the writer's message.
void CreateKeyFile(const QString& path);
// Uses the key file at `path`, creating it with a new key first when there is none yet.
TKey256 LoadOrCreateKeyFile(const QString& path);

// Asks for a new master password (twice on a terminal): it may not be blank, nor stand in the hint in open form.
QString NewMasterPassword(const QString& hint);

// A database opened from the command line, with the policy checks every command goes through.
class TCliDatabase
{
public:
    // Reads the header, asks for the master password when the database has one, reads the key file when it needs
    // one, opens the database and applies its access rights. A database stored in the clear opened whatever was
    // typed: that is said at once, and its first save asks for the new master password (see save()).
    TCliDatabase(const QString& path, const QString& keyFile);
    // The process ends with the command, and its memory goes back to the system with it: the database is not taken
    // apart entry by entry, which costs a noticeable part of a second at 100,000 entries. The second-password keys
    // its entries hold are wiped first; the master key is wiped with FFile as always.
    ~TCliDatabase();
    TCliDatabase(const TCliDatabase&) = delete;
    TCliDatabase& operator=(const TCliDatabase&) = delete;

    TPassFile& db() { return *FDatabase; }
    TCurFile& file() { return FFile; }
    TdmStorage& storage() { return FStorage; }

    // The policy check of one operation; `folder` null means the top level.
    void check(TGuardedOperation operation, TInfo2Item* folder, TInfo2Item* entry);
    // The entry-level check with rights of the caller's choosing.
    void checkItem(TInfo2Item* entry, quint32 rights);
    // At the top level there is no folder entry to ask: the database's own flags for the kind of change decide.
    void checkTopLevel(const TInfo2Items& list, quint32 rights);
    // Saves under the save right, writing a temporary sibling and replacing the file only when it is complete. A
    // database that was stored in the clear is encrypted under a new master password asked for first, never under
    // the unchecked one typed to open it.
    void save();

private:
    TCurFile FFile;
    std::unique_ptr<TKey256> FExternalKey;
    std::unique_ptr<TPassFile> FDatabase;
    TCliSecondPasswordPrompt FPrompt;
    TdmStorage FStorage;
};

// The authentication type a header asks for, spelled for people.
QString AuthTypeText(TAuthenticationType type);
