#pragma once

#include "crypto/Keys.h"

// The keys built into the program. They are configuration of a deployment and live only here: documents
// protected under them travel between installations, so every installation of one deployment must agree.

// The fixed key of value protection (secret texts held in memory and stored in documents).
const TKey128& ProtectionKey();

// The database key used when a database has no password.
const TKey256& EmptyPasswordKey();

// The key that enciphers the packets between the program and the Lockwell Server, shared with the server of this
// deployment. The setting ServerTransportKey replaces it where a deployment's server uses another.
const TKey256& TransportKey();
