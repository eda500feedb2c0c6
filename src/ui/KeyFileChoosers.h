#pragma once

#include <QString>

class IDialogSeam;

// The key-file buttons of the dialogs that ask for a key file.

// Lets the user pick an existing key file, starting at `current` (a full path) when that file exists, else in
// `folder`; the chosen full path, or empty when cancelled.
QString PickKeyFile(IDialogSeam& dialogs, const QString& current, const QString& folder);

// Asks where a new key file goes (".kyf" added to a name without extension, a replacement confirmed) and writes
// one there; its full path, or empty when cancelled or not written (the failure has been shown).
QString GenerateKeyFile(IDialogSeam& dialogs, const QString& folder);
