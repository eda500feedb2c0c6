/*
 * Checks that both sides can carry documents, recodes an entry's stored document from the source
 * container for the receiving key through RecodeDocument, and gathers the results by receiving
 * container path and member name until the caller writes them.
 */
#include "formats/SyncDocuments.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "formats/StoredDocuments.h"
#include "formats/SyncApplier.h"
#include "model/Info2Item.h"

namespace {

QString withName(const char* text, const QString& name)
{
    // Every "%s" in the translated text is replaced by the name.
    return LwTr(text).replace(QStringLiteral("%s"), name);
}

} // namespace

QString TSyncDocuments::Fetch(const TInfo2Item& ASource, const TSyncSide& AFrom, const TSyncSide& ATo,
                              QByteArray& ADocument)
{
    // The receiving side is checked first, so when both fail the report names the receiving file.
    if (!Carries(ATo))
        return withName(LwTrNoop("\"%s\" is no database container, which documents need."), ATo.FileName);
    if (!Carries(AFrom))
        return withName(LwTrNoop("\"%s\" is no database container and holds no document."), AFrom.FileName);
    std::optional<QByteArray> document = RecodeDocument(*AFrom.File, *ATo.File, ASource);
    if (!document)
        return withName(LwTrNoop("The document is missing from \"%s\"."), AFrom.FileName);
    ADocument = std::move(*document);
    return {};
}

bool TSyncDocuments::Carries(const TSyncSide& ASide)
{
    // Only a local ftLWKE file that is not bound to a server database qualifies.
    return ASide.File && ASide.File->FileType == ftLWKE && ASide.ServerDatabase.isEmpty();
}

void TSyncDocuments::Put(const TSyncSide& ATo, const TInfo2Item& AEntry, QByteArray ADocument)
{
    // Keyed by container path, then by the document's member name.
    FByContainer[ATo.File->LocalFileName][AEntry.GetDocumentNameInDB()] = std::move(ADocument);
}

const std::map<QString, QByteArray>& TSyncDocuments::For(const QString& AFileName) const
{
    // A static empty map keeps the returned reference valid for a container that got no documents.
    static const std::map<QString, QByteArray> none;
    const auto found = FByContainer.find(AFileName);
    return found == FByContainer.end() ? none : found->second;
}
