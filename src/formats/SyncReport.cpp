/*
 * Formats a TSyncReport as text. Summary gives one translated count line per side; Text appends
 * each side's non-empty sections, indented under its file name. SaveToFile writes that text as
 * UTF-8 through TSafeFile and commits only after the whole byte array was written.
 */
#include "formats/SyncReport.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "model/Info2Item.h"
#include "model/SafeFile.h"

namespace {

// Example: 3 changes to file "a%d.db". Replacing %d first gives "%s: 3 changes…", then %s gives
// "a%d.db: 3 changes…". In the other order the name's own %d would become 3.
QString countLine(const TSyncReport::TSide& side)
{
    // The number first: a file name may hold "%d" itself.
    return LwTr("%s: %d changes to the file have been applied.")
        .replace(QStringLiteral("%d"), QString::number(side.Changes()))
        .replace(QStringLiteral("%s"), side.FileName);
}

void appendSection(QString& text, const char* heading, const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    text += QStringLiteral("  ") + LwTr(heading) + QLatin1Char('\n');
    for (const QString& path : paths)
        text += QStringLiteral("    ") + path + QLatin1Char('\n');
}

void appendSide(QString& text, const TSyncReport::TSide& side)
{
    text += QLatin1Char('\n') + side.FileName + QLatin1Char('\n');
    // "No changes." can still be followed by a Not synchronized section, because IsEmpty ignores
    // rows that were not carried out.
    if (side.IsEmpty())
        text += QStringLiteral("  ") + LwTr("No changes.") + QLatin1Char('\n');
    // Headings are marked with LwTrNoop and translated inside appendSection, so an empty list adds
    // neither a heading nor lines.
    appendSection(text, LwTrNoop("Added:"), side.Added);
    appendSection(text, LwTrNoop("Updated:"), side.Updated);
    appendSection(text, LwTrNoop("Deleted:"), side.Deleted);
    appendSection(text, LwTrNoop("Folders added:"), side.FoldersAdded);
    if (side.IconsAdded > 0)
        text += QStringLiteral("  ") +
                LwTr("Custom icons added: %d").replace(QStringLiteral("%d"), QString::number(side.IconsAdded)) +
                QLatin1Char('\n');
    appendSection(text, LwTrNoop("Not synchronized:"), side.NotCarried);
}

} // namespace

QString TSyncReport::Summary() const
{
    return countLine(Left) + QLatin1Char('\n') + countLine(Right);
}

QString TSyncReport::Text() const
{
    QString text = Summary() + QLatin1Char('\n');
    appendSide(text, Left);
    appendSide(text, Right);
    return text;
}

void TSyncReport::SaveToFile(const QString& AFileName) const
{
    const QByteArray bytes = Text().toUtf8();
    TSafeFile out(AFileName);
    out.write([&](QIODevice& stream) {
        if (stream.write(bytes) != bytes.size())
            throw ELWException(stream.errorString());
    });
    out.commit();
}

QString SyncEntryPath(const TInfo2Item& AItem)
{
    return AItem.GetLocation() + AItem.ID;
}
