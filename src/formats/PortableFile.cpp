/*
 * Wraps the portable reader and writer for use on a whole database or a single list. A missing key
 * is replaced by the built-in empty-password key, so clear documents take the same read and write
 * path.
 */
#include "formats/PortableFile.h"

#include "crypto/BuiltInKeys.h"
#include "crypto/LWException.h"
#include "formats/PortableReader.h"
#include "formats/PortableWriter.h"
#include "model/PassFile.h"

void ExportPortable(const TPassFile& database, const TInfo2Items* folderOrNull, const QString& path, bool encrypted,
                    const TKey256* key)
{
    // The key is checked before anything is written.
    if (encrypted && key == nullptr)
        throw ELWException(LwTr("Invalid password."));
    const TInfo2Items& list = folderOrNull != nullptr ? *folderOrNull : database.Passwords;
    WritePortableFile(database, list, path, encrypted ? *key : EmptyPasswordKey(), true);
}

std::unique_ptr<TPassFile> ImportPortable(const QString& path, const TKey256* keyOrNull)
{
    auto database = std::make_unique<TPassFile>();
    ReadPortableFile(database.get(), database->Passwords, path, keyOrNull != nullptr ? *keyOrNull : EmptyPasswordKey());
    // The trash count is refreshed here, because ReadPortableBytes updates only the list it is
    // given.
    database->TrashCan.UpdateItemsCount();
    return database;
}

void ImportPortable(TInfo2Items& target, const QString& path, const TKey256* keyOrNull)
{
    // With no database passed, the reader stops after the entries.
    ReadPortableFile(nullptr, target, path, keyOrNull != nullptr ? *keyOrNull : EmptyPasswordKey());
}
