#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class IFolderChooser;
class IUrlOpener;
class TInfo2Items;

// Small routines shared by the storage, server, add-on and user-interface code.

// name itself when no sibling has it (letter case ignored), otherwise the first free "name (2)", "name (3)", ...
QString UniqueChildName(const QStringList& siblingNames, const QString& name);
// The same over the entries and folders directly inside folder.
QString UniqueChildName(const TInfo2Items& folder, const QString& name);
// The same rule with the question "is this name taken?" answered by the caller (for instance from a set kept
// while many entries are named into one folder).
QString UniqueChildName(const std::function<bool(const QString&)>& taken, const QString& name);

// Hands an address to the desktop's default handler; a text without "://" gets "http://" in front.
bool OpenURL(IUrlOpener& opener, const QString& url);
// Opens a file with the application the desktop associates with it. The path goes over as a file URL, one
// argument, never through a command shell.
bool OpenDocument(IUrlOpener& opener, const QString& path);

// The wildcard mask that matches the pages of a site against the address of an entry: the address's scheme, host
// and path up to its last "/", followed by "/*" (empty when the address has no host).
QString MakeSiteMask(const QString& url);

// Asks for a folder, starting at folder; on confirmation stores the choice in folder and returns true.
bool ChooseFolder(IFolderChooser& chooser, const QString& title, QString& folder);

// Size in bytes of an existing file that is not a folder, otherwise 0.
qint64 FileSizeOf(const QString& path);

// A day number (days since 30 December 1899, the fraction being the time of day) in the short date and long time
// form of the current locale. Values not above 1.0, not finite, or past the year 9999 give an empty text.
QString FormatDateText(double value);
