#pragma once

#include <functional>

class IUrlOpener;
class TInfo2Item;
class TPassFile;
struct TCurFile;

// The server calls that guard an entry of a server database while it is edited; each true when the server agreed.
struct TEntryServerCalls
{
    std::function<bool(TInfo2Item& item)> LockItem;
    std::function<void(TInfo2Item& item)> UnlockItem;
    std::function<bool(TInfo2Item& item)> UpdateItem;
    std::function<bool(TInfo2Item& item)> CreateItem; // a new entry, into its owner folder
};

// What the entry editor and the document dialog work in: the open database, the file it came from, the handler
// for addresses and folders, and for a server database the server's calls (without them a server entry is not
// edited).
struct TEntryEditContext
{
    TPassFile& Database;
    const TCurFile& File;
    IUrlOpener* Opener = nullptr;
    const TEntryServerCalls* Server = nullptr;
};
