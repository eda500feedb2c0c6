/*
 * Sets up how a new or newly keyed database is encrypted and makes its key with MakeKey from the
 * password and the key file's key. ChooseNewEncryption fills the encryption fields of the
 * TCurFile; CreateEmptyDatabase then copies those fields into the new TPassFile, so it must run
 * after that choice. KeyUnderNewMasterPassword keys an existing database the same way.
 */
#include "formats/NewDatabase.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "crypto/Wiping.h"
#include "formats/DatabaseKey.h"
#include "model/Fingerprint.h"
#include "model/PassFile.h"

void ChooseNewEncryption(TCurFile& file, bool advanced, qint32 iterations)
{
    file.EncType = advanced ? etAES_CBC : etAES_ECB;
    file.KDFType = advanced ? kdfPBKDF2 : kdfLMD;
    file.KDFIterations = advanced ? iterations : DefaultKDFIterations;
}

std::unique_ptr<TPassFile> CreateEmptyDatabase(TCurFile& file, const QString& password, const TKey256* keyFileKey)
{
    auto database = std::make_unique<TPassFile>();
    // The password enters the key as typed.
    QString used = UsesPassword(file.AuthType) ? password : QString();
    TWipeOnExit wipe(used);
    database->Hint = file.Hint;
    // An empty password, or one ignored because the type uses none, adds no history entry.
    if (!used.isEmpty())
        database->MPHistoryItems.AddNew(used, NewDatabaseHistoryLength);
    database->FingerPrint = NewFingerPrint();
    for (const char* category : {LwTrNoop("General"), LwTrNoop("Windows"), LwTrNoop("Private"), LwTrNoop("Internet"),
                                 LwTrNoop("Home Banking")})
        database->Categories.Add(LwTr(category));
    database->AuthType = file.AuthType;
    database->EncType = file.EncType;
    database->KDFType = file.KDFType;
    database->KDFIterations = file.KDFIterations;
    // The salt is set before MakeKey, which receives it through file.
    file.KDFSalt = database->FingerPrint;
    // keyFileKey may be null. It is passed only when the type uses a key file, so a key left over
    // from another type does not enter the key.
    file.Key = MakeKey(used, UsesKeyFile(file.AuthType) ? keyFileKey : nullptr, file);
    return database;
}

void KeyUnderNewMasterPassword(TPassFile& database, TCurFile& file, const QString& password, const TKey256* keyFileKey)
{
    const bool withPassword = UsesPassword(file.AuthType);
    // History and key follow the same rules as in CreateEmptyDatabase.
    if (withPassword && !password.isEmpty())
        database.MPHistoryItems.AddNew(password, NewDatabaseHistoryLength);
    file.Key = MakeKey(withPassword ? password : QString(), UsesKeyFile(file.AuthType) ? keyFileKey : nullptr, file);
    // This is cleared only after file.Key holds the new key.
    database.OpenedUnencrypted = false;
}
