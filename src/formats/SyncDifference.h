#pragma once

#include "model/DateTimeUtils.h"
#include <QtGlobal>
#include <vector>

class TIconItems;
class TInfo2Item;

// The checksum of each custom icon's picture, computed from the picture (the checksum stored with an icon may be
// missing or stale).
using TIconChecksums = std::vector<quint32>;
TIconChecksums SyncIconChecksums(const TIconItems& AIcons);

// How two entries that share a fingerprint compare when two databases are synchronised.

// The number of differing values of two entries (0: equal). Texts compare exactly, expiry dates by whole days,
// attachment and TAN times only when a second or more apart, further addresses without regard to case. Change and
// creation times, usage counters, web-form data, history and access bits are not compared. Each entry's custom
// icon is identified by the checksum of the picture it points to in its own database's icons (`ALeftIcons`,
// `ARightIcons`), since an index means nothing across two databases.
int SyncDifferenceCount(const TInfo2Item& ALeft, const TIconChecksums& ALeftIcons, const TInfo2Item& ARight,
                        const TIconChecksums& ARightIcons);

// Which of two change dates is the later: -1 when the left one is older, 1 when it is newer, 0 when they lie less
// than one second apart.
int SyncDateOrder(TDateTime ALeft, TDateTime ARight);
