#pragma once

#include <QByteArray>
#include <functional>

class ISecondPasswordPrompt;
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
    // The document stored for an entry; raises ELWException with the server's reason when refused, leaves `bytes`
    // empty when the server sent none.
    std::function<void(const TInfo2Item& item, QByteArray& bytes)> LoadDocument;
    // Stores an entry's document; false when refused (reported to the user).
    std::function<bool(const TInfo2Item& item, const QByteArray& bytes)> CreateDocument;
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

// The rights to open an entry in its editor: an existing entry must be readable (its second password asked through
// `prompt` first), a new one needs the right to change its folder, or the database's insert flag at the top level.
// False without a message for the insert flag; a refused right raises the policy error.
bool MayOpenEntryEditor(ISecondPasswordPrompt& prompt, const TEntryEditContext& context, TInfo2Item& item, bool isNew);
