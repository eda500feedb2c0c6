/*
 * Turns a JSON request from a browser add-on into a reply, using the host's open database. Handle
 * parses the text and dispatches on "cmd". Only checkState answers every add-on; queryURL and
 * loadWebForm answer the sender alone. Both go through pageOf for the page address, and the policy
 * check for their action comes before any entry is read. Handle catches any exception from these
 * paths, so the request then gets the default, empty reply.
 */
#include "addon/AddonCommands.h"

#include "addon/AddonEntries.h"
#include "addon/OrderedJsonObject.h"
#include "crypto/LWException.h"
#include "model/Info2Item.h"
#include "model/InfoTypes.h"
#include "model/PassFile.h"
#include "model/WebForm.h"
#include "policy/dmStorage.h"

#include <QJsonArray>
#include <QJsonObject>
#include <exception>

QString AddonStateText(TAddonState state)
{
    // Running leaves the switch, so it reaches the fallback below, as does any value outside the
    // three cases.
    switch (state) {
    case TAddonState::Ready:
        return QStringLiteral("ready");
    case TAddonState::Locked:
        return QStringLiteral("locked");
    case TAddonState::Running:
        break;
    }
    return QStringLiteral("running");
}

QString TAddonCommands::StateMessage(TAddonState state)
{
    return QStringLiteral("{\"cmd\":\"checkState\",\"state\":\"%1\"}").arg(AddonStateText(state));
}

QString TAddonCommands::FilledForm(const QString& requestText, const TInfo2Item& entry, bool withMatches)
{
    TOrderedJsonObject request;
    // An unparseable request gives an empty string instead of a form.
    if (!request.Parse(requestText))
        return QString();
    QString form = request.Text(QStringLiteral("xml"));
    // Removing "xml" and appending it again puts the completed form after every other key,
    // including "matches".
    request.Remove(QStringLiteral("xml"));
    if (withMatches)
        request.Append(QStringLiteral("matches"), QStringLiteral("1"));
    CompleteWebForm(entry, form);
    request.Append(QStringLiteral("xml"), form);
    return request.ToJson();
}

TAddonReply TAddonCommands::Handle(const QString& text)
{
    // Empty or unparseable text gets the default reply, which the add-on never sees.
    if (text.isEmpty())
        return {};
    TOrderedJsonObject request;
    if (!request.Parse(text))
        return {};
    const QString command = request.Value(QStringLiteral("cmd")).toString();
    try {
        if (command == QLatin1String("checkState"))
            return {TAddonReply::ToAll, StateMessage(FHost.addonState())};
        if (command == QLatin1String("showLW")) {
            FHost.activateSelf();
            return {};
        }
        if (command == QLatin1String("queryURL"))
            return queryURL(request);
        if (command == QLatin1String("loadWebForm"))
            return loadWebForm(request, text);
        if (command == QLatin1String("postWebForm")) {
            FHost.startPostWebForm(text);
            return {};
        }
    } catch (const std::exception&) {
        // A refusal of the policy, or a value that cannot be unprotected: the add-on gets no answer.
    }
    return {};
}

QString TAddonCommands::pageOf(const TOrderedJsonObject& request, const TPassFile* database) const
{
    const QJsonValue url = request.Value(QStringLiteral("url"));
    // A null database, a non-string or blank address, or an ignored site all give an empty string,
    // which both callers treat as "no page".
    if (!database || !url.isString() || url.toString().trimmed().isEmpty() || IsIgnoredURL(*database, url.toString()))
        return QString();
    return url.toString();
}

TAddonReply TAddonCommands::queryURL(const TOrderedJsonObject& request)
{
    TPassFile* database = FHost.openDatabase();
    if (!database)
        return {};
    // A refusal throws here and ends in Handle's catch, before any entry is matched.
    TdmStorage::CheckPolicy(database, arAddonList);
    const QString url = pageOf(request, database);
    if (url.isEmpty())
        return {};
    const QList<TInfo2Item*> matches = MatchingEntries(*database, url);
    if (matches.isEmpty())
        return {};
    QJsonArray entries;
    for (const TInfo2Item* entry : matches)
        entries.append(QJsonObject{{entry->FingerPrint(), entry->GetLogin()}});
    TOrderedJsonObject answer = request;
    // The count is sent as a string: two matches give "matches":"2".
    answer.Append(QStringLiteral("matches"), QString::number(matches.size()));
    answer.Append(QStringLiteral("entries"), entries);
    return {TAddonReply::ToSender, answer.ToJson()};
}

TAddonReply TAddonCommands::loadWebForm(const TOrderedJsonObject& request, const QString& text)
{
    TPassFile* database = FHost.openDatabase();
    const QString url = pageOf(request, database);
    if (url.isEmpty())
        return {};
    // Filling hands out a password: the database must allow it as it allows a posted form.
    TdmStorage::CheckPolicy(database, arAddonFill);
    QList<TInfo2Item*> candidates;
    if (request.Contains(QStringLiteral("uuid"))) {
        // A chosen entry is taken only for a page it belongs to: a request cannot pull any entry's password into a
        // page of its choice.
        TInfo2Item* chosen = database->FindItem(request.Text(QStringLiteral("uuid")));
        if (chosen && IsAddonEntry(*chosen) && IsURLMatches(*chosen, url))
            candidates << chosen;
    } else {
        candidates = MatchingEntries(*database, url);
    }
    // A chosen entry is dropped too if it cannot be filled.
    candidates.removeIf([](const TInfo2Item* entry) { return !IsFillableEntry(*entry); });
    // Exactly one candidate is filled at once. With several, the host gets their fingerprints to
    // choose from, and nothing is answered now. With none, nothing happens.
    if (candidates.size() == 1)
        return {TAddonReply::ToSender, FilledForm(request.ToJson(), *candidates.front(), true)};
    if (candidates.size() > 1) {
        QStringList fingerprints;
        for (const TInfo2Item* entry : std::as_const(candidates))
            fingerprints << entry->FingerPrint();
        FHost.startLoadWebForm(text, fingerprints);
    }
    return {};
}
