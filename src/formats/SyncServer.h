#pragma once

#include <QString>

class TInfo2Item;

// What a synchronisation asks of the server that holds a server database receiving changes. Each request names
// the database it is for (`ADatabase`: the file-name part of that side's local file) and returns false when the
// server refused it; the change is then taken back in memory. The server client implements this; without one,
// server databases are not synchronised.
class ISyncServer
{
public:
    virtual ~ISyncServer() = default;
    // `AParent` is the folder the new folder or entry stands in, or null at the top level.
    virtual bool CreateFolder(const QString& ADatabase, TInfo2Item* AParent, TInfo2Item& AFolder) = 0;
    virtual bool CreateItem(const QString& ADatabase, TInfo2Item* AParent, TInfo2Item& AItem) = 0;
    virtual bool UpdateItem(const QString& ADatabase, TInfo2Item& AItem) = 0;
    virtual bool DeleteItem(const QString& ADatabase, TInfo2Item& AItem, const QString& AReason) = 0;
};
