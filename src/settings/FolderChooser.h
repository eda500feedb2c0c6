#pragma once

#include <QString>

// The platform's folder-selection dialog, behind an interface so that the core can ask for a folder without
// widgets and tests can answer without a person.
class IFolderChooser
{
public:
    virtual ~IFolderChooser() = default;
    // Shows the dialog at startFolder with title as its message; the chosen folder, or an empty text on cancel.
    virtual QString chooseFolder(const QString& title, const QString& startFolder) = 0;
};
