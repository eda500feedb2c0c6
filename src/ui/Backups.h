#pragma once

#include "formats/CurFile.h"

#include <QString>

class TPassFile;

// Numbered backup copies of a database in the backup folder: for a local copy "base.ext" the copies are
// "base.1.bckd" (newest) to "base.N.bckd" (oldest), with ".bckx" for portable files.

// The path of copy number n of `file`'s database.
QString BackupFileName(const QString& backupFolder, const TCurFile& file, int number);

// Shifts the copies up by one number: the oldest (number backupNumber) falls off, none above it is made, and
// number 1 becomes free. Nothing moves when backupNumber is 1 or less.
void RotateBackups(const QString& backupFolder, const TCurFile& file, int backupNumber);

// Rotates and writes copy number 1: a byte copy of the local file when it exists and there are no unsaved changes,
// otherwise the database written from memory in the file's own format. Nothing is done when there are no unsaved
// changes and copy number 1 already holds the local file's bytes, so the copies keep distinct versions, and nothing
// for a database whose access has expired. Raises
// ELWException when the copy cannot be written; kinds of file this program cannot write get no copy.
void WriteBackup(const QString& backupFolder, int backupNumber, const TCurFile& file, const TPassFile& database,
                 bool modified);
