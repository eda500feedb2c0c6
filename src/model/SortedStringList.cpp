/*
 * Keeps FItems in case-insensitive order with one binary search shared by Add, IndexOf and Remove.
 * SetText rebuilds the list through Add, so repeated lines collapse and the lines end up sorted
 * rather than in their given order.
 */
#include "model/SortedStringList.h"

int TSortedStringList::find(const QString& text, bool& found) const
{
    int low = 0;
    int high = Count() - 1;
    found = false;
    // A lower-bound search: on a match it keeps looking left, so low ends at the first match. E.g.
    // ["a","B","c"] and "b": mid 1 matches, high 0; mid 0 is less, low 1; returns 1, found.
    while (low <= high) {
        const int mid = (low + high) / 2;
        const int cmp = QString::compare(FItems.at(mid), text, Qt::CaseInsensitive);
        if (cmp < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (cmp == 0)
                found = true;
        }
    }
    return low;
}

int TSortedStringList::Add(const QString& text)
{
    bool found = false;
    const int index = find(text, found);
    // A text present in any case leaves the list unchanged.
    if (!found)
        FItems.insert(index, text);
    return index;
}

int TSortedStringList::IndexOf(const QString& text) const
{
    bool found = false;
    const int index = find(text, found);
    return found ? index : -1;
}

bool TSortedStringList::Remove(const QString& text)
{
    const int index = IndexOf(text);
    if (index < 0)
        return false;
    FItems.removeAt(index);
    return true;
}

QString TSortedStringList::Text() const
{
    QString text;
    for (const QString& line : FItems) {
        text += line;
        text += QLatin1Char('\n');
    }
    return text;
}

void TSortedStringList::SetText(const QString& text)
{
    FItems.clear();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Accepts "\r\n" line ends.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // a trailing line break does not make a last, empty line
        if (i == lines.size() - 1 && line.isEmpty())
            break;
        Add(line);
    }
}
