#pragma once

#include <QByteArray>
#include <QString>
#include <map>

class TInfo2Item;
struct TSyncSide;

// The stored documents a synchronisation run carries from one database container to the other. A document entry
// added or updated by a row brings its document along: read from the source's container and encrypted for the
// receiving one while the row is carried out, then written into the receiving container by the same save as its
// database. Documents live only in local containers, so a document has nowhere to come from or go to when either
// side is a native document or a server database.
class TSyncDocuments
{
public:
    // Reads the document of the document entry `ASource` of `AFrom`, encrypted for `ATo`'s container, into
    // `ADocument`. Returns why it cannot travel (translated, for the report), or an empty text when it can. Throws
    // when the source's container cannot be read or its document does not decrypt.
    static QString Fetch(const TInfo2Item& ASource, const TSyncSide& AFrom, const TSyncSide& ATo,
                         QByteArray& ADocument);
    // Whether the side is a local container, the only kind of database that stores documents.
    static bool Carries(const TSyncSide& ASide);

    // Notes a fetched document for the receiving side's container, replacing one noted earlier for the same entry.
    void Put(const TSyncSide& ATo, const TInfo2Item& AEntry, QByteArray ADocument);
    // The members to write into the container at `AFileName` (empty when there are none).
    const std::map<QString, QByteArray>& For(const QString& AFileName) const;
    void Clear() { FByContainer.clear(); }

private:
    std::map<QString, std::map<QString, QByteArray>> FByContainer;
};
