/*
 * Gives new fingerprints to clashing entries that are about to be brought in. The trash's
 * fingerprints are gathered first. The incoming tree is then walked depth first, and each
 * fingerprint is checked against the database's index and the set taken so far.
 */
#include "formats/FreshFingerprints.h"

#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include <QSet>

namespace {

void collectFingerprints(const TInfo2Items& list, QSet<QString>& fingerprints)
{
    for (const TInfo2Item* item : list) {
        // Fingerprints are compared upper-cased, so values that differ only in letter case count
        // as the same.
        fingerprints.insert(item->FingerPrint().toUpper());
        if (item->IsGroup)
            collectFingerprints(item->SubItems(), fingerprints);
    }
}

// `taken` holds the trash's fingerprints and those of the entries brought in so far; the tree is asked through the
// database's index.
int freshen(const TPassFile& database, TInfo2Items& items, QSet<QString>& taken)
{
    int changed = 0;
    for (TInfo2Item* item : items) {
        const QString fingerprint = item->FingerPrint().toUpper();
        if (database.FindItem(fingerprint) || taken.contains(fingerprint)) {
            item->SetFingerPrint(NewFingerPrint());
            ++changed;
        }
        // The kept or new fingerprint is added to the set, so a later incoming entry with the same
        // value is renamed.
        taken.insert(item->FingerPrint().toUpper());
        if (item->IsGroup)
            changed += freshen(database, item->SubItems(), taken);
    }
    return changed;
}

} // namespace

int GiveFreeFingerprints(const TPassFile& database, TInfo2Items& items)
{
    QSet<QString> taken;
    collectFingerprints(database.TrashCan, taken);
    return freshen(database, items, taken);
}
