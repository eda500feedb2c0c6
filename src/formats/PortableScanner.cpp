/*
 * Walks a UTF-8 document tag by tag without building a tree. TPortableScanner holds a view of the
 * bytes and a position. next() finds the following complete tag, classifies it and moves past it,
 * and skipElement() calls next() repeatedly while counting depth to find where an element's text
 * ends. TPortableTag keeps only offsets, so name() and mayHaveAttributes() must be given the same
 * view the scanner read. withoutByteOrderMark shortens a view, so it has to be applied before any
 * offsets are taken.
 */
#include "formats/PortableScanner.h"

#include "model/DocumentScanner.h"

#include <cstring>

namespace {

// The content of a tag without "<", ">" and, for an empty element, the final "/".
QByteArrayView tagContent(const TPortableTag& tag, QByteArrayView document)
{
    // start + 1 skips "<", and since end lies one past ">", the length end - start - 2 drops both
    // brackets; for "<a/>" at start 0, end 4 this gives "a/", and the chop leaves "a".
    QByteArrayView content = document.sliced(tag.start + 1, tag.end - tag.start - 2);
    if (tag.kind == TPortableTag::Empty)
        content.chop(1);
    return content;
}

} // namespace

QByteArrayView TPortableTag::name(QByteArrayView document) const
{
    QByteArrayView content = tagContent(*this, document);
    // Only a space ends the name, so "<ITEM x=\"1\">" yields "ITEM"; other whitespace is removed
    // only at the ends by the trim.
    const qsizetype space = content.indexOf(' ');
    if (space >= 0)
        content.truncate(space);
    return scantext::trimmed(content);
}

bool TPortableTag::mayHaveAttributes(QByteArrayView document) const
{
    // Any "=" counts, even one inside a quoted value, so true means "possibly" and false means
    // "certainly none".
    return tagContent(*this, document).indexOf('=') >= 0;
}

bool TPortableScanner::next(TPortableTag& tag)
{
    const qsizetype size = F.size();
    // Once the position reaches the end it stays there, so every later call returns false at once.
    if (FPos >= size)
        return false;
    const char* data = F.data();
    const void* lt = std::memchr(data + FPos, '<', std::size_t(size - FPos));
    if (lt == nullptr) {
        // Parking the position at the end keeps later calls from searching the same bytes again.
        FPos = size;
        return false;
    }
    const qsizetype start = static_cast<const char*>(lt) - data;
    // The tag ends at the first ">" outside double quotes.
    qsizetype i = start + 1;
    // Each pass either finds an unquoted ">" or jumps past one quoted run; in `<a t="x>y">` the
    // first ">" follows a quote, so i moves past `"x>y"` and the next pass finds the final ">".
    for (;;) {
        const char* hit = static_cast<const char*>(std::memchr(data + i, '>', std::size_t(size - i)));
        if (hit == nullptr) {
            FPos = size;
            return false;
        }
        // Only a quote before that ">" matters; looking further would make many tags cost the whole rest each.
        const char* quote = static_cast<const char*>(std::memchr(data + i, '"', std::size_t(hit - (data + i))));
        if (quote == nullptr) {
            i = hit - data;
            break;
        }
        // The closing quote may lie beyond the ">" just found, so it is searched for in the whole
        // rest of the document.
        const char* closing =
            static_cast<const char*>(std::memchr(quote + 1, '"', std::size_t(data + size - (quote + 1))));
        if (closing == nullptr) {
            // An unmatched quote leaves the tag open, and nothing after it is scanned.
            FPos = size;
            return false;
        }
        i = closing + 1 - data;
    }
    tag.start = start;
    tag.end = i + 1;
    FPos = tag.end;

    const QByteArrayView content = F.sliced(start + 1, i - start - 1);
    // "/" is tested first, so "</x/>" is a Close tag; OR-ing with 0x20 lowers ASCII letters, so
    // "?XML", "?xml" and "?Xml" all give Prolog.
    if (content.startsWith('/'))
        tag.kind = TPortableTag::Close;
    else if (content.size() >= 4 && content[0] == '?' && (content[1] | 0x20) == 'x' && (content[2] | 0x20) == 'm' &&
             (content[3] | 0x20) == 'l')
        tag.kind = TPortableTag::Prolog;
    else if (content.endsWith('/'))
        tag.kind = TPortableTag::Empty;
    else
        tag.kind = TPortableTag::Open;
    return true;
}

qsizetype TPortableScanner::skipElement(bool* closedAll)
{
    *closedAll = false;
    // Depth starts at 1 for the element just opened; for "<a><b/></a>" after "<a>", "<b/>" leaves
    // depth at 1 and "</a>" brings it to 0, returning that tag's end.
    int depth = 1;
    TPortableTag tag;
    while (next(tag)) {
        switch (tag.kind) {
        case TPortableTag::Open:
            ++depth;
            break;
        case TPortableTag::Empty:
            break;
        case TPortableTag::Close:
            if (--depth == 0)
                return tag.end;
            break;
        // A prolog closes every open element, so the element ends after it whatever the depth.
        case TPortableTag::Prolog:
            *closedAll = true;
            return tag.end;
        }
    }
    // The document ends inside the element: the reader closes it there.
    *closedAll = true;
    return F.size();
}

QByteArrayView withoutByteOrderMark(QByteArrayView document)
{
    // The mark is three bytes long, and they are cut off only when they open the view.
    if (document.startsWith("\xEF\xBB\xBF"))
        document = document.sliced(3);
    return document;
}
