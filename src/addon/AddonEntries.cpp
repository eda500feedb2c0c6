/*
 * Decides which database entries the add-on commands may see for a page, and turns a posted login
 * into an entry that stands in no list. The local walk helper visits the entry tree depth first;
 * each caller chooses which folders it descends into and whether the walk stops at a hit.
 * MatchingEntries descends into every folder and never stops, so it collects all matches.
 * FindExistingEntry descends only into readable folders and stops at the first fit. Addresses are
 * compared after NormalizeWebAddress, with ASCII letter case ignored.
 */
#include "addon/AddonEntries.h"

#include "model/Clock.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "model/TextUtils.h"
#include "model/WebForm.h"
#include "model/WildcardMask.h"
#include "settings/GlobalRoutines.h"

#include <QLocale>
#include <functional>

namespace {

bool sameAddress(const QString& a, const QString& b)
{
    return SameTextAscii(NormalizeWebAddress(a), NormalizeWebAddress(b));
}

// Visits the entries below `items` depth first in list order; `enter` decides which folders are descended into,
// and the walk stops at the first entry for which `visit` returns true.
TInfo2Item* walk(const TInfo2Items& items, const std::function<bool(const TInfo2Item&)>& enter,
                 const std::function<bool(TInfo2Item&)>& visit)
{
    for (TInfo2Item* item : items) {
        if (item->IsGroup) {
            if (!enter(*item))
                continue;
            if (TInfo2Item* found = walk(item->SubItems(), enter, visit))
                return found;
        } else if (visit(*item)) {
            return item;
        }
    }
    return nullptr;
}

} // namespace

bool IsIgnoredURL(const TPassFile& database, const QString& url)
{
    // A line counts either as a plain address or, when it holds "*", as a wildcard mask. The
    // equality test runs first, so a starred line that equals the page by itself also matches.
    for (const QString& line : database.SitesToIgnore)
        if (sameAddress(line, url) || (line.contains(u'*') && MatchesMask(url, line)))
            return true;
    return false;
}

bool IsAddonEntry(const TInfo2Item& entry)
{
    return !entry.IsGroup && !entry.DoNotAddon && entry.CanRead() && entry.CanUse();
}

bool IsFillableEntry(const TInfo2Item& entry)
{
    return IsAddonEntry(entry) && (!entry.SecondEye || entry.SecondKey());
}

QList<TInfo2Item*> MatchingEntries(const TPassFile& database, const QString& url)
{
    QList<TInfo2Item*> found;
    walk(
        database.Passwords, [](const TInfo2Item&) { return true; },
        [&](TInfo2Item& entry) {
            if (IsAddonEntry(entry) && IsURLMatches(entry, url))
                found << &entry;
            // Returning false keeps the walk going, so every matching entry in the tree is
            // collected. The walk's own result is not used.
            return false;
        });
    return found;
}

QString SiteForm(const QString& url)
{
    QString site = NormalizeWebAddress(url);
    // Every trailing separator is removed, so an address ending in "/\" loses both characters.
    while (site.endsWith(u'/') || site.endsWith(u'\\'))
        site.chop(1);
    return site;
}

std::unique_ptr<TInfo2Item> BuildCandidate(const QString& url, const QString& title, const QString& xml)
{
    auto candidate = std::make_unique<TInfo2Item>();
    candidate->SetFingerPrint(NewFingerPrint());
    candidate->SetCDate(TClock::Now());
    candidate->ID = title;
    candidate->SetURL(SiteForm(url));
    // The mask is added only when MakeSiteMask gives one. An empty result leaves the entry with
    // its site form alone.
    if (const QString mask = MakeSiteMask(url); !mask.isEmpty())
        candidate->URLs().Add(mask);
    LoadFromWebForm(*candidate, xml);
    return candidate;
}

TInfo2Item* FindExistingEntry(const TPassFile& database, const TInfo2Item& candidate, const QString& url)
{
    // Both user names are lowered with the default locale, so letter case is ignored beyond ASCII
    // too.
    const QLocale locale;
    const QString login = locale.toLower(candidate.GetLogin());
    return walk(
        database.Passwords, [](const TInfo2Item& folder) { return folder.CanRead(); },
        [&](TInfo2Item& entry) {
            // An unreadable entry never matches, even when its folder is readable.
            if (!entry.CanRead())
                return false;
            if (IsURLMatches(entry, url) && locale.toLower(entry.GetLogin()) == login)
                return true;
            // Only a candidate without a user name falls back to a plain address comparison, and
            // only against entries that have a main address.
            return login.isEmpty() && !entry.GetURL().isEmpty() && sameAddress(entry.GetURL(), url);
        });
}
