#pragma once

class TPassFile;
class TInfo2Items;

// Fingerprints identify an entry in the whole database (favourites, access lists, the trash's way back, the
// matching of a synchronisation). Entries brought in from another file keep theirs unless the fingerprint is
// already in use: in `database`'s tree or trash, or earlier among the entries brought in. Those get a new one.
// `items` are the entries not yet in the database, with everything below them. Returns how many were changed.
int GiveFreeFingerprints(const TPassFile& database, TInfo2Items& items);
