#pragma once

#include <QString>
#include <QStringList>

class TPassFile;

// What the add-on service reports as the program's state.
enum class TAddonState { Running, Ready, Locked };

// The text of a state in the state message: "running", "ready" or "locked".
QString AddonStateText(TAddonState state);

// What the add-on service needs of the program around it. The window implements it over its current tab; tests
// implement it over a database of their own. Every call comes on the main thread.
class IAddonHost
{
public:
    virtual ~IAddonHost() = default;

    virtual TAddonState addonState() const = 0;
    // The database of the current tab when it is open and not locked; otherwise null.
    virtual TPassFile* openDatabase() const = 0;
    // Brings the program to the front.
    virtual void activateSelf() = 0;
    // Leaves a posted login with the current tab, to be offered for storing once the add-on's call has returned.
    virtual void startPostWebForm(const QString& text) = 0;
    // Leaves a fill request with the current tab, to let the user choose among the entries with these fingerprints.
    virtual void startLoadWebForm(const QString& text, const QStringList& candidates) = 0;

    // Pairing: whether the user has allowed the add-on with this extension origin, and the question to the user,
    // which remembers a yes. The question may run an event loop of its own.
    virtual bool isOriginPaired(const QString& origin) const = 0;
    virtual bool askToPair(const QString& origin) = 0;
};
