/*
 * Keeps earlier master passwords as hexadecimal digests stamped with the time they were added,
 * dropping the oldest records from the front of the list.
 */
#include "model/MPHistoryItem.h"

#include "crypto/Lmd.h"
#include "model/Clock.h"

TMPHistoryItem* TMPHistoryItems::AddNew(const QString& APassword, int AMaxEntries)
{
    if (APassword.isEmpty())
        return nullptr;
    TMPHistoryItem* item = Add();
    item->Hash = GetHash(APassword);
    item->Created = TClock::Now();
    // With AMaxEntries 0 the new item is deleted as well, and the check below then returns
    // nullptr.
    while (Count() > AMaxEntries && Count() > 0)
        Delete(0);
    return Count() > 0 && FItems.back().get() == item ? item : nullptr;
}

QString TMPHistoryItems::GetHash(const QString& APassword)
{
    const SecureBytes digest = LmdDeriveKey(16, APassword);
    static constexpr char Hex[] = "0123456789ABCDEF";
    QString text(digest.size() * 2, Qt::Uninitialized);
    QChar* out = text.data();
    // Each byte gives two digits, high nibble first, so 16 bytes make 32 digits.
    for (qsizetype i = 0; i < digest.size(); ++i) {
        *out++ = QLatin1Char(Hex[digest.data()[i] >> 4]);
        *out++ = QLatin1Char(Hex[digest.data()[i] & 0xF]);
    }
    return text;
}
