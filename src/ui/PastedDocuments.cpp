/*
 * Carries the stored documents of pasted document entries from the source's container into the
 * receiving one. The constructor walks the copied entries and their folders and fetches each
 * document entry's bytes, keyed by the address of the original entry. Store then walks each
 * original and its pasted copy side by side. It puts every fetched document under the copy's
 * document name into one container update and commits it. The object must be built before the
 * paste so that a refusal stops it, and Store needs the originals and copies in matching order and
 * shape.
 */
#include "ui/PastedDocuments.h"

#include "crypto/LWException.h"
#include "formats/Container.h"
#include "formats/CurFile.h"
#include "formats/SyncDocuments.h"
#include "model/Info2Item.h"

#include <QFileInfo>

namespace {

using TDocuments = std::map<const TInfo2Item*, QByteArray>;

// A copy has its original's shape: its content stands in the same order.
void putCopies(const TDocuments& documents, const TInfo2Item& original, const TInfo2Item& copy,
               TContainer::Update& update)
{
    // Entries are found by the original's address. An entry with no fetched document adds nothing,
    // but its children are still walked.
    const auto found = documents.find(&original);
    if (found != documents.end())
        update.put(copy.GetDocumentNameInDB(), found->second);
    // The copy's sub-items are indexed with the original's indices. Each pasted folder must
    // therefore hold at least as many items as its original, and in the same order.
    const int count = original.IsGroup ? original.SubItems().Count() : 0;
    for (int i = 0; i < count; ++i)
        putCopies(documents, *original.SubItems()[i], *copy.SubItems()[i], update);
}

} // namespace

TPastedDocuments::TPastedDocuments(const QVector<TInfo2Item*>& copies, const TSyncSide& from, const TSyncSide& to)
    : FTo(to)
{
    // When the source does not carry stored documents, FDocuments stays empty and Store later
    // returns at once.
    if (!TSyncDocuments::Carries(from))
        return; // nothing stored to carry
    for (const TInfo2Item* item : copies)
        read(*item, from);
}

void TPastedDocuments::read(const TInfo2Item& item, const TSyncSide& from)
{
    if (item.InfoClass() == icDocument) {
        QByteArray document;
        // An empty refusal means the bytes were read. With a refusal, the entry is skipped when
        // the receiving side carries documents, and the refusal is thrown only when it does not.
        const QString refusal = TSyncDocuments::Fetch(item, from, FTo, document);
        if (refusal.isEmpty())
            FDocuments.emplace(&item, std::move(document));
        else if (!TSyncDocuments::Carries(FTo))
            throw ELWException(refusal);
    }
    // Folders are descended in any case, so document entries at any depth are collected.
    if (item.IsGroup)
        for (const TInfo2Item* child : item.SubItems())
            read(*child, from);
}

void TPastedDocuments::Store(const QVector<const TInfo2Item*>& originals, const QVector<TInfo2Item*>& pasted) const
{
    // Nothing was fetched, so the container is not touched at all.
    if (FDocuments.empty())
        return;
    const TCurFile& file = *FTo.File;
    try {
        // An empty source path is passed when the local file does not exist yet. The target is the
        // same local file either way.
        const bool exists = QFileInfo::exists(file.LocalFileName);
        TContainer::Update update(exists ? file.LocalFileName : QString(), file.LocalFileName, file.AsRead.get());
        // Originals and pasted copies are indexed together, so `originals` must hold at least as
        // many items as `pasted`.
        for (qsizetype i = 0; i < pasted.size(); ++i)
            putCopies(FDocuments, *originals[i], *pasted[i], update);
        update.commit();
    } catch (...) {
        for (TInfo2Item* copy : pasted)
            copy->Collection()->Remove(copy);
        throw;
    }
}
