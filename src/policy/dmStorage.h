#pragma once

#include "policy/GuardedOperation.h"
#include <QtGlobal>

class ISecondPasswordPrompt;
class TInfo2Item;
class TPassFile;

// The data module's policy checks: every guarded operation asks here before it changes or hands out anything.
// A refusal raises EPolicyException with the message the user sees; a cancelled second-password prompt raises
// EAbort (the operation stops without a message).
class TdmStorage
{
public:
    explicit TdmStorage(ISecondPasswordPrompt* prompt = nullptr) : FPrompt(prompt) {}

    void SetSecondPasswordPrompt(ISecondPasswordPrompt* prompt) { FPrompt = prompt; }

    // The database-wide rights; true when each requested right is granted (or the database has no active policy).
    static bool CheckPolicy(const TPassFile* database, quint32 rights);

    // The entry-level check: the entry's second password first, then the requested rights on the entry and, for a
    // folder with childRights, on everything below it. Checks nothing unless both database and entry are given.
    bool CheckItemPolicy(const TPassFile* database, TInfo2Item* entry, quint32 rights, quint32 childRights);

    // The whole check for one operation from the rights table. `folder` is the folder whose contents are shown
    // (nullptr at the top level), `entry` the selected entry.
    bool CheckOperation(TGuardedOperation operation, const TPassFile* database, TInfo2Item* folder, TInfo2Item* entry);

private:
    ISecondPasswordPrompt* FPrompt;
};
