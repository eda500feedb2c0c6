#pragma once

#include "formats/SyncApplier.h"

#include <QByteArray>
#include <QVector>
#include <map>

class TInfo2Item;

// The stored documents of document entries that are pasted as copies. A copy has a fingerprint of its own, and a
// stored document is named after its entry's fingerprint, so each copy needs its own stored document with the same
// bytes. They are read from the source's container before the paste (a copy whose document cannot go to the
// receiving database is refused before anything changes) and written into the receiving container right after it,
// the way the document editor writes a document: the database itself changes on disk only at the next save, and a
// document left behind by a paste that is never saved is dropped when the database is next opened.
class TPastedDocuments
{
public:
    // Reads the stored documents of the document entries among `copies` and the folders' content, encrypted for
    // `to`'s container. Throws ELWException when one of them cannot go there (it is no container), or when the
    // source's container cannot be read or a document does not decrypt. A document entry whose container holds no
    // document for it is pasted without one, as it was.
    TPastedDocuments(const QVector<TInfo2Item*>& copies, const TSyncSide& from, const TSyncSide& to);

    // Writes the documents of `pasted`, where pasted[i] is the copy of originals[i], into the receiving container in
    // one replacement. When that fails the pasted copies are destroyed again (the paste did not happen) and the
    // error is thrown on; the container stays as it was.
    void Store(const QVector<const TInfo2Item*>& originals, const QVector<TInfo2Item*>& pasted) const;

private:
    void read(const TInfo2Item& item, const TSyncSide& from);

    const TSyncSide FTo;
    std::map<const TInfo2Item*, QByteArray> FDocuments; // by original entry
};
