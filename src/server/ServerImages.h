#pragma once

#include <QByteArray>

class TInfo2Item;
class TInfo2Items;

// The database images the server takes in its requests: a temporary database holding copies, written unencrypted.
namespace serverimages {

// One entry: a full copy of AItem (with its children, history and attachments).
QByteArray EntryImage(const TInfo2Item& AItem);
// One entry carrying only the folder's own values, without its children.
QByteArray FolderPropsImage(const TInfo2Item& AFolder);
// Copies of every entry of ACollection.
QByteArray CollectionImage(const TInfo2Items& ACollection);

} // namespace serverimages
