/*
 * Writes a folder or the whole database to a portable file, leaving out the entries that
 * UnlockForExport reports as not unlocked.
 */
#include "ui/PasswordExport.h"

#include "crypto/BuiltInKeys.h"
#include "crypto/LWException.h"
#include "formats/CurFile.h"
#include "formats/ImportSource.h"
#include "formats/KeyFile.h"
#include "formats/PortableWriter.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "policy/ExportUnlock.h"
#include "policy/dmStorage.h"
#include "ui/DialogSeam.h"

#include <algorithm>

QString TPasswordExport::Export(TExportFormat format, const QString& path, TInfo2Item* folder,
                                const QString& masterPassword)
{
    TdmStorage storage(&FDialogs);
    if (folder)
        storage.CheckItemPolicy(&FDatabase, folder, arRead, 0);
    // The clear format keeps EmptyPasswordKey; only the portable format derives a key from the
    // credentials.
    TKey256 key = EmptyPasswordKey();
    if (format == efPortable) {
        TKey256 keyFileKey;
        const bool withKeyFile = UsesKeyFile(FFile.AuthType);
        // A key file that fails to load has been reported through the dialogs, so EAbort ends the
        // export without a further message.
        if (withKeyFile && !ReadKeyFile(FFile.KeyFileName, keyFileKey, FDialogs))
            throw EAbort();
        key = PortableDocumentKey(UsesPassword(FFile.AuthType) ? masterPassword : QString(),
                                  withKeyFile ? &keyFileKey : nullptr);
    }
    const TInfo2Items& list = folder ? folder->SubItems() : FDatabase.Passwords;
    const std::vector<const TInfo2Item*> leftOut = UnlockForExport(storage, &FDatabase, list);
    // The filter keeps an item only when its address is not in leftOut, a linear search per item.
    WritePortableFile(FDatabase, list, path, key, true, [&leftOut](const TInfo2Item& item) {
        return std::find(leftOut.begin(), leftOut.end(), &item) == leftOut.end();
    });
    return LwTr("Passwords exported to %s").replace(QStringLiteral("%s"), path);
}
