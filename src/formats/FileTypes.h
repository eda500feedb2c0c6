#pragma once

#include <QByteArray>
#include <QString>

// The enumerations have a fixed underlying type: a header may carry any number, and an unknown one must be
// representable (key making refuses it) rather than undefined.
// Kinds of file a database lives in; the numbers are stored in settings and lists, so they never change.
enum TFileType : qint32 { ftLWKD = 0, ftLWK = 1, ftLWKX = 2, ftLWKE = 3, ftUnknown = 4 };

enum TAuthenticationType : qint32 { atPasswordOnly = 0, atPasswordAndExtKey = 1, atExtKeyOnly = 2, atIntegrated = 3 };
enum TEncryptionType : qint32 { etAES_ECB = 0, etAES_CBC = 1 };
enum TKDFType : qint32 { kdfLMD = 0, kdfPBKDF2 = 1 };

// Which of the two secrets an authentication type asks for.
inline bool UsesPassword(TAuthenticationType type)
{
    return type != atExtKeyOnly;
}
inline bool UsesKeyFile(TAuthenticationType type)
{
    return type == atPasswordAndExtKey || type == atExtKeyOnly;
}

// How many leading bytes decide a file's type.
constexpr int FileTypeProbeSize = 64;

// Recognises a file from its first bytes (only the first 64 are looked at).
TFileType FileTypeOfBytes(const QByteArray& head);

// Recognises the file at `path`; a missing or unreadable file is ftUnknown.
TFileType FileTypeOfFile(const QString& path);
