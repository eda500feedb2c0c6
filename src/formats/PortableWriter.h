#pragma once

#include "crypto/Keys.h"
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;
class TPassFile;
class TInfo2Item;
class TInfo2Items;

// Decides for every entry and folder of every list whether the portable document carries it.
using TPortableFilter = std::function<bool(const TInfo2Item& AItem)>;

// The namespace URI written on the portable document's root element; readers ignore it.
inline constexpr char PortableDocumentNamespace[] =
    "https://www.lockwell-software.com/schemas/passwordfile/7.0/passwordfile.xsd";

// The key a portable document is written and read with for a password: the LMD key of the password, or the
// built-in empty-password key (an unencrypted document) when the password is empty. Key files play no part.
[[nodiscard]] TKey256 PortableKey(const QString& APassword);

// The whole document text for `AList` (the database's top level or one folder's list). `ATargetName` is the name
// the top-level group carries (the file name without folder and extension). The sections are encrypted when `AKey`
// differs from the empty-password key. The text holds plain secrets when not encrypted: the caller wipes it.
// The same document as the UTF-8 bytes of the file; the caller wipes them.
QByteArray BuildPortableBytes(const TPassFile& ADatabase, const TInfo2Items& AList, const QString& ATargetName,
                              const TKey256& AKey, bool AWithSubfolders, const TPortableFilter& AFilter = {});
QString BuildPortableText(const TPassFile& ADatabase, const TInfo2Items& AList, const QString& ATargetName,
                          const TKey256& AKey, bool AWithSubfolders, const TPortableFilter& AFilter = {});

// Writes the document to a device; throws ELWException when the device takes less than the whole document.
void WritePortableDevice(QIODevice& ADevice, const TPassFile& ADatabase, const TInfo2Items& AList,
                         const QString& ATargetName, const TKey256& AKey, bool AWithSubfolders,
                         const TPortableFilter& AFilter = {});
// Writes the document to APath through TSafeFile (replaced only once complete; a new file is for its owner only,
// an existing one keeps its mode). Throws ELWException when the file cannot be written. The export right is not
// checked here: the policy layer sits above the formats, so callers check TdmStorage::CheckPolicy(database,
// arExport) first.
void WritePortableFile(const TPassFile& ADatabase, const TInfo2Items& AList, const QString& APath, const TKey256& AKey,
                       bool AWithSubfolders, const TPortableFilter& AFilter = {});
void WritePortableFileWithPassword(const TPassFile& ADatabase, const TInfo2Items& AList, const QString& APath,
                                   const QString& APassword, bool AWithSubfolders, const TPortableFilter& AFilter = {});
