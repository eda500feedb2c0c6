#include "ui/ProgramIcon.h"

#include <QDirIterator>

QIcon ProgramIcon()
{
    QIcon icon;
    // The resource holds one picture per size; whichever the build rendered, the icon offers.
    QDirIterator pictures(QStringLiteral(":/program-icon"), {QStringLiteral("*.png")}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (pictures.hasNext())
        icon.addFile(pictures.next());
    return icon;
}
