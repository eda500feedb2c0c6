/*
 * Gives client tests databases written through the core under a known master password and a cheap
 * PBKDF2 setting, so the spawned client can open them. describe fills a TCurFile and the
 * database's own encryption fields with the same values and derives the key from them. save then
 * writes the database with SaveDatabase and returns its path, while open reads a file back with
 * OpenDatabase. Every file goes into FDir, a temporary folder that each test object owns, so file
 * names only need to be unique within one test.
 */
#pragma once

#include "CliRunner.h"

#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "model/Fingerprint.h"
#include "model/PassFile.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Databases written through the core, with a cheap key derivation, for the client to open.
class CliFixture : public ::testing::Test
{
protected:
    static inline const QString Password = QStringLiteral("master");
    // One line of standard input holding the master password, for the client's password prompt.
    static QByteArray masterLine() { return (Password + QLatin1Char('\n')).toUtf8(); }

    TCurFile describe(const QString& name, TPassFile& database)
    {
        TCurFile file;
        file.LocalFileName = FDir.filePath(name);
        // The extension picks the file type: a name ending in .lwke gets ftLWKE, any other name
        // ftLWKD.
        file.FileType = name.endsWith(QLatin1String(".lwke")) ? ftLWKE : ftLWKD;
        file.EncType = etAES_CBC;
        file.KDFType = kdfPBKDF2;
        file.KDFIterations = 1000;
        // The fresh fingerprint also becomes the KDF salt below, so the salt in the file
        // description equals the database's fingerprint.
        database.FingerPrint = NewFingerPrint();
        database.EncType = etAES_CBC;
        database.KDFType = kdfPBKDF2;
        database.KDFIterations = 1000;
        file.KDFSalt = database.FingerPrint;
        // The key is derived only after the KDF fields and the salt are set on file, because
        // MakeKey is handed that completed description; 1000 iterations keeps derivation quick in
        // tests.
        file.Key = MakeKey(Password, nullptr, file);
        return file;
    }
    QString save(const QString& name, TPassFile& database)
    {
        const TCurFile file = describe(name, database);
        SaveDatabase(database, file);
        return file.LocalFileName;
    }
    // The database at `path` as the core opens it with the master password.
    std::unique_ptr<TPassFile> open(const QString& path, const QString& password = Password)
    {
        TCurFile file;
        file.LocalFileName = path;
        // The header is not read first here. Tests rely on this throwing when the password is
        // wrong.
        return OpenDatabase(file, password, nullptr);
    }

    // Removed with its contents when the fixture object is destroyed at the end of each test.
    QTemporaryDir FDir;
};
