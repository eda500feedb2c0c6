#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QDialog;
class TfrmMain;

// The dialogs a picture can show over the window, each made as its menu command makes it but shown without
// blocking, so that the picture can be taken of it.

// The names, each with what it shows: "newfile", "newfile-keyfile" (both secrets), "newfile-refused" (an empty
// name pointed out), "preferences", "preferences-security", "preferences-storage", "preferences-network", "about".
QStringList SceneDialogNames();

// The dialog called `name` over `form`, not yet shown; null for an unknown name.
std::unique_ptr<QDialog> MakeSceneDialog(TfrmMain& form, const QString& name);
