#pragma once

#include "addon/AddonHost.h"

#include <QString>

class TInfo2Item;
class TOrderedJsonObject;

// What a message from an add-on produced: nothing, a text for the connection that asked, or a text for every
// connection (the state).
struct TAddonReply
{
    enum Kind { None, ToSender, ToAll };
    Kind kind = None;
    QString text;
};

// The add-on commands: takes one message text and answers it from the host's open database. No sockets here, so
// that the whole command logic runs in tests and under the fuzzer without a network.
class TAddonCommands
{
public:
    explicit TAddonCommands(IAddonHost& host) : FHost(host) {}

    // Handles one message of a paired add-on. Texts that are not a JSON object with a known "cmd", requests that find
    // no open database, an ignored or foreign site or no entry, and requests the policy refuses all give None.
    TAddonReply Handle(const QString& text);

    // The state message: {"cmd":"checkState","state":"..."}.
    static QString StateMessage(TAddonState state);
    // The fill request `requestText` answered with `entry`'s values: the request without "xml", then "matches" "1"
    // when `withMatches`, then "xml" with the filled form. Empty when the request is not a JSON object.
    static QString FilledForm(const QString& requestText, const TInfo2Item& entry, bool withMatches);

private:
    TAddonReply queryURL(const TOrderedJsonObject& request);
    TAddonReply loadWebForm(const TOrderedJsonObject& request, const QString& text);
    // The usable page address of a request, or empty when there is none, no database is open or the site is ignored.
    QString pageOf(const TOrderedJsonObject& request, const TPassFile* database) const;

    IAddonHost& FHost;
};
