#pragma once

#include <QList>
#include <QString>
#include <memory>

class TInfo2Item;
class TPassFile;

// Which entries of a database the browser add-ons may see for a page, and how a posted login becomes an entry.

// Whether the page is on the database's list of sites to ignore: a line that is the same address (scheme, "www."
// and query ignored, letter case ignored), or a line with "*" that matches the page as a wildcard mask.
bool IsIgnoredURL(const TPassFile& database, const QString& url);

// Whether an add-on may be given this entry at all: an entry (not a folder), not hidden from add-ons, that the
// user may read and use.
bool IsAddonEntry(const TInfo2Item& entry);
// Whether the entry's values may be filled into a form: an add-on entry whose second password, when it has one,
// has been entered (nobody can be asked for it on an add-on's behalf).
bool IsFillableEntry(const TInfo2Item& entry);

// The add-on entries whose addresses match the page, depth first in list order.
QList<TInfo2Item*> MatchingEntries(const TPassFile& database, const QString& url);

// The address as an entry keeps it: without scheme and "www.", cut before "#", "&", ";" or "?", without trailing
// "/" and "\".
QString SiteForm(const QString& url);

// The entry a posted login would become: title as description, the site form as address, the site's mask as a
// further address, and user name, password and custom fields from the form. It stands in no list.
std::unique_ptr<TInfo2Item> BuildCandidate(const QString& url, const QString& title, const QString& xml);

// The readable entry that already stands for the candidate's site: the first one, depth first through readable
// folders, that matches the page with the same user name (letter case ignored), or that has the page's address when
// the candidate has no user name. Null when there is none.
TInfo2Item* FindExistingEntry(const TPassFile& database, const TInfo2Item& candidate, const QString& url);
