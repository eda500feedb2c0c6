#pragma once

#include "storage/RemoteJob.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

// Reads the reply of an FTP LIST command in the Unix "ls -l" form that nearly every server sends. Lines it cannot
// read, and the "." and ".." entries, are left out. A date given without a year (the last six months in "ls -l") is
// placed in the year that puts it at most a day after `now`.
QList<TRemoteItem> ParseFtpListing(const QByteArray& listing, const QDateTime& now);
