#pragma once

#include <QString>

class IDialogSeam;
class TInfo2Item;
class TPassFile;
struct TCurFile;

// The export formats, in the order the export wizard offers them.
enum TExportFormat : int { efClear = 0, efPortable = 1 };

// What the export wizard writes, without its widgets. The caller has checked the export right and confirmed the
// master password, which keys the encrypted format.
class TPasswordExport
{
public:
    TPasswordExport(const TPassFile& database, const TCurFile& file, IDialogSeam& dialogs)
        : FDatabase(database), FFile(file), FDialogs(dialogs)
    {
    }

    // Writes the entries of `folder` (null: the whole database) with their subfolders to `path`. A folder needs the
    // read right. Entries the user may not read are left out, and so are entries under a second password that is
    // asked for and not given. The clear format writes every value readable; the encrypted one is keyed by
    // PortableDocumentKey from `masterPassword` and, when the database uses one, the key file it was opened with,
    // so that the import reads it back with the same credentials. A key file that cannot be read is reported and
    // nothing is written (EAbort). Returns the text the wizard reports.
    QString Export(TExportFormat format, const QString& path, TInfo2Item* folder, const QString& masterPassword);

private:
    const TPassFile& FDatabase;
    const TCurFile& FFile;
    IDialogSeam& FDialogs;
};
