#include "ui/KeyFileChoosers.h"

#include "crypto/LWException.h"
#include "formats/KeyFile.h"
#include "ui/DialogSeam.h"

#include <QFileInfo>

QString PickKeyFile(IDialogSeam& dialogs, const QString& current, const QString& folder)
{
    const bool exists = !current.isEmpty() && QFileInfo(current).isFile();
    const QString chosen =
        dialogs.openFileName(LwTr("Key file:"), exists ? QFileInfo(current).absolutePath() : folder,
                             {LwTr("Key files (*.kyf)"), LwTr("All files (*)")}, exists ? current : QString());
    return chosen.isEmpty() ? QString() : QFileInfo(chosen).absoluteFilePath();
}

QString GenerateKeyFile(IDialogSeam& dialogs, const QString& folder)
{
    QString chosen = dialogs.saveFileName(LwTr("Key file:"), folder, {LwTr("Key file (*.kyf)"), LwTr("All files (*)")});
    if (chosen.isEmpty())
        return QString();
    if (QFileInfo(chosen).suffix().isEmpty()) {
        chosen += QStringLiteral(".kyf");
        // The chooser asked about the name without the extension; replacing a key file locks the user out of every
        // database that uses it, so the name with it is asked about too.
        if (QFileInfo::exists(chosen) &&
            !dialogs.confirm(
                LwTr("File \"%s\" already exists. Do you want to replace it?").replace(QStringLiteral("%s"), chosen)))
            return QString();
    }
    return WriteKeyFile(chosen, dialogs) ? QFileInfo(chosen).absoluteFilePath() : QString();
}
