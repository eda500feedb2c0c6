#pragma once

#include "formats/SyncComparison.h"
#include "formats/SyncDifference.h"
#include "formats/SyncReport.h"
#include <QHash>
#include <QString>

class ISyncServer;
class TInfo2Item;
class TInfo2Items;
class TPassFile;
class TSyncDocuments;
class TSyncJournal;
struct TCurFile;

// One of the two databases of a synchronisation.
struct TSyncSide
{
    TPassFile* Database = nullptr;
    QString FileName; // as shown to the user
    // The file the database was read from and is saved to; null for a database that has none (no stored documents).
    const TCurFile* File = nullptr;
    // Not empty for a server database: the name its server knows it by, which receives every change as well.
    QString ServerDatabase;
};

// Carries out rows of a comparison in memory, noting every change in a journal and listing it in a report.
// The receiving database's rights decide (an action they forbid is skipped); a server that refuses a change has it
// taken back. An entry copied or updated by a row afterwards equals its source in every stored value, its
// attachments and history included; folders missing on the receiving side are created along the source's path.
// A document entry brings its stored document into `ADocuments`; when the document cannot travel, the row is not
// carried out and the report says why.
class TSyncApplier
{
public:
    TSyncApplier(const TSyncSide& ALeft, const TSyncSide& ARight, ISyncServer* AServer, TSyncJournal& AJournal,
                 TSyncReport& AReport, TSyncDocuments& ADocuments);

    void Apply(const TSyncRow& ARow);

private:
    struct Direction
    {
        const TSyncSide& from;
        const TSyncSide& to;
        TSyncReport::TSide& report;
    };
    Direction toLeft() const;
    Direction toRight() const;

    void add(const TInfo2Item& source, const Direction& d);
    void update(const TInfo2Item& source, TInfo2Item& target, const Direction& d);
    void remove(TInfo2Item& item, const TSyncSide& side, TSyncReport::TSide& report);
    // For a document entry, its stored document ready for the receiving container; false (the row listed as not
    // carried out) when it cannot travel.
    bool fetchDocument(const TInfo2Item& source, const Direction& d, QByteArray& document);
    // Notes the fetched document of an entry the row changed.
    void keepDocument(const TInfo2Item& source, const Direction& d, QByteArray& document);
    // The list of the receiving database that stands at the source's folder path, created as far as needed.
    TInfo2Items& folderPath(const TInfo2Item& source, const Direction& d);
    // The first folder directly in `list` named `name` (ASCII case-insensitive), or null.
    TInfo2Item* findFolder(TInfo2Items& list, const QString& name);
    void copyEntry(const TInfo2Item& source, TInfo2Item& target, const Direction& d);
    void transferIcon(const TInfo2Item& source, TInfo2Item& target, const Direction& d);
    bool onServer(const TSyncSide& side) const;
    // Takes back the changes since `mark`; the folder and icon lookups may point at what is gone.
    void takeBack(std::size_t mark);

    const TSyncSide& FLeft;
    const TSyncSide& FRight;
    ISyncServer* FServer;
    TSyncJournal& FJournal;
    TSyncReport& FReport;
    TSyncDocuments& FDocuments;
    // The receiving database's index of the icon whose picture has `checksum`, or -1.
    int findIcon(const TPassFile& database, quint32 checksum);

    // Checksums of each database's icon pictures, computed when first needed.
    QHash<const TPassFile*, TIconChecksums> FIconChecksums;
    // Folders by list and upper-case name, filled as lists are first searched.
    QHash<const TInfo2Items*, QHash<QString, TInfo2Item*>> FFolders;
};
