#pragma once

#include "model/DateTimeUtils.h"
#include "model/ValueList.h"
#include <QString>

// One earlier master password, kept only as its digest so that a new password can be checked against old ones.
class TMPHistoryItem
{
public:
    QString Hash; // 32 upper-case hexadecimal digits
    TDateTime Created = 0;

    bool operator==(const TMPHistoryItem&) const = default;
};

class TMPHistoryItems : public TValueList<TMPHistoryItem>
{
public:
    // Appends the digest of APassword stamped now, then drops the oldest records beyond AMaxEntries. An empty
    // password adds nothing and gives nullptr. The returned item is gone already when AMaxEntries is below 1.
    TMPHistoryItem* AddNew(const QString& APassword, int AMaxEntries);

    // The 16-byte LMD key derivation of APassword as 32 upper-case hexadecimal digits.
    static QString GetHash(const QString& APassword);
};
