/*
 * Builds the unencrypted database images that server requests carry. Each public function fills a
 * fresh temporary TPassFile through ImageOf and serializes it into a byte array. They differ only
 * in what they put into the database's Passwords collection.
 */
#include "server/ServerImages.h"

#include "crypto/BuiltInKeys.h"
#include "model/PassFile.h"
#include <QBuffer>
#include <functional>

namespace serverimages {

namespace {

// The temporary database exists only during this call. Its image is written through a QBuffer
// straight into the returned array.
QByteArray ImageOf(const std::function<void(TPassFile&)>& AFill)
{
    TPassFile database;
    AFill(database);
    QByteArray image;
    QBuffer buffer(&image);
    buffer.open(QIODevice::WriteOnly);
    // Unencrypted: the key is not used.
    database.SaveToStream(buffer, false, EmptyPasswordKey());
    return image;
}

} // namespace

QByteArray EntryImage(const TInfo2Item& AItem)
{
    return ImageOf([&](TPassFile& database) { database.Passwords.Add()->Assign(AItem); });
}

QByteArray FolderPropsImage(const TInfo2Item& AFolder)
{
    return ImageOf([&](TPassFile& database) { AFolder.CopyPropsTo(*database.Passwords.Add()); });
}

QByteArray CollectionImage(const TInfo2Items& ACollection)
{
    return ImageOf([&](TPassFile& database) { database.Passwords.Assign(ACollection); });
}

} // namespace serverimages
