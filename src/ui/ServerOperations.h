#pragma once

#include <QString>

class TInfo2Item;

// What the view's commands tell the server of a server database, each call true when the server agreed. A folder
// argument of null stands for the database's top level.
class IServerOperations
{
public:
    virtual ~IServerOperations() = default;
    virtual bool CreateFolder(TInfo2Item* parentFolder, TInfo2Item& folder) = 0;
    virtual bool CreateItem(TInfo2Item* targetFolder, TInfo2Item& item, const QString& remoteFileName) = 0;
    virtual bool MoveItem(TInfo2Item& item, TInfo2Item* targetFolder) = 0;
    virtual bool DeleteItem(TInfo2Item& item, const QString& reason, const QString& fileName) = 0;
    virtual bool AccessItem(TInfo2Item& item) = 0;
    // A changed existing folder.
    virtual bool UpdateFolder(TInfo2Item& folder) = 0;
};
