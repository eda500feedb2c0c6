/*
 * Feed appends each piece to FBuffer after dropping bytes that are no longer needed, and scan
 * walks the buffer as a three-state machine. Outside skips to the next "<", InTag looks for the
 * closing ">" outside quotes and hands the whole tag to tag, and InText reports text up to the
 * next "<". tag splits out attributes and the name, tracks FDepth and calls the handler; closeAll
 * and Finish send the end calls still owed.
 */
#include "model/DocumentScanner.h"

#include "crypto/Wiping.h"
#include <cstring>

namespace scantext {

QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && quint8(text[begin]) <= 32)
        ++begin;
    while (end > begin && quint8(text[end - 1]) <= 32)
        --end;
    return text.sliced(begin, end - begin);
}

bool sameName(QByteArrayView a, QByteArrayView name)
{
    if (a.size() != name.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char x = a[i], y = name[i];
        // Only ASCII letters are folded; every other byte, UTF-8 ones included, must match
        // exactly.
        if (x >= 'A' && x <= 'Z')
            x = char(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = char(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

} // namespace scantext

namespace {

qsizetype indexOf(QByteArrayView text, char c, qsizetype from)
{
    if (from >= text.size())
        return -1;
    const void* hit = std::memchr(text.data() + from, c, std::size_t(text.size() - from));
    return hit ? static_cast<const char*>(hit) - text.data() : -1;
}

} // namespace

TDocumentScanner::~TDocumentScanner()
{
    WipeBytes(FBuffer);
}

void TDocumentScanner::Feed(const char* AData, qsizetype ASize)
{
    if (FStopped || ASize <= 0)
        return;
    if (!FBegun) {
        FBegun = true;
        // Only the first byte of the first non-empty piece decides; later pieces are not checked.
        if (AData[0] != '<') {
            FStopped = true;
            return;
        }
    }
    // Bytes before what is still needed go; the rest moves to the front.
    const qsizetype keep = FState == TState::InTag ? FTagStart : FPos;
    if (keep > 0) {
        std::memmove(FBuffer.data(), FBuffer.constData() + keep, std::size_t(FEnd - keep));
        FEnd -= keep;
        FPos -= keep;
        FTagStart -= keep;
        FScanned -= keep;
    }
    if (FBuffer.size() - FEnd < ASize)
        ResizeWiping(FBuffer, FEnd, std::max(FBuffer.size() * 2, FEnd + ASize));
    std::memcpy(FBuffer.data() + FEnd, AData, std::size_t(ASize));
    FEnd += ASize;
    scan();
}

void TDocumentScanner::scan()
{
    const QByteArrayView all(FBuffer.constData(), FEnd);
    while (!FStopped && FPos < FEnd) {
        switch (FState) {
        case TState::Outside: {
            const qsizetype lt = indexOf(all, '<', FPos);
            if (lt < 0) {
                FPos = FEnd;
                return;
            }
            FPos = lt + 1;
            FState = TState::InTag;
            FTagStart = FScanned = FPos;
            FQuoted = false;
            break;
        }
        case TState::InText: {
            const qsizetype lt = indexOf(all, '<', FPos);
            // Text cut off by the end of the buffer is reported now without last, so FBuffer never
            // has to hold a long run.
            if (lt < 0) {
                FHandler.Text(all.sliced(FPos), FFirstPiece, false);
                FFirstPiece = false;
                FPos = FEnd;
                return;
            }
            // A '<' right after the start tag gives an empty piece with first and last both set,
            // as in "<a></a>".
            FHandler.Text(all.sliced(FPos, lt - FPos), FFirstPiece, true);
            FPos = lt;
            FState = TState::Outside;
            break;
        }
        case TState::InTag: {
            // FScanned and FQuoted carry the search over from the previous Feed, so no quote is
            // counted twice.
            qsizetype i = FScanned;
            for (; i < FEnd; ++i) {
                const char c = all[i];
                if (c == '"')
                    FQuoted = !FQuoted;
                else if (c == '>' && !FQuoted)
                    break;
            }
            if (i >= FEnd) {
                FScanned = FEnd;
                FPos = FEnd;
                return;
            }
            FPos = i + 1;
            FState = TState::Outside;
            tag(all.sliced(FTagStart, i - FTagStart));
            break;
        }
        }
    }
}

void TDocumentScanner::tag(QByteArrayView tag)
{
    // An end tag at depth 0 is dropped without a call to the handler.
    if (tag.startsWith('/')) {
        // The name of an end tag is not compared with the open element.
        if (FDepth > 0) {
            --FDepth;
            FHandler.EndElement();
        }
        return;
    }
    if (tag.size() >= 4 && tag[0] == '?' && scantext::sameName(tag.sliced(1, 3), "xml")) {
        closeAll();
        return;
    }
    const bool selfClosing = tag.endsWith('/');
    if (selfClosing)
        tag.chop(1);

    FAttributes.clear();
    // Each attribute starts at a space, and the search resumes after its closing quote, so spaces
    // inside values are skipped: a x="b c" y="1" gives x and y. A missing or unclosed quote ends
    // the list, with either an empty value or one that runs to the tag's end.
    for (qsizetype from = 0;;) {
        const qsizetype space = indexOf(tag, ' ', from);
        if (space < 0)
            break;
        const qsizetype eq = indexOf(tag, '=', space + 1);
        if (eq < 0)
            break; // no "=" after this space means none after any later one either
        const qsizetype quote = indexOf(tag, '"', eq + 1);
        const qsizetype endQuote = quote < 0 ? -1 : indexOf(tag, '"', quote + 1);
        QByteArrayView value;
        if (quote >= 0)
            value = endQuote >= 0 ? tag.sliced(quote + 1, endQuote - quote - 1) : tag.sliced(quote + 1);
        FAttributes.push_back({tag.sliced(space + 1, eq - space - 1), value});
        if (endQuote < 0)
            break;
        from = endQuote;
    }
    // The element name is trimmed, but attribute names are not: a  x ="1" gives an attribute named
    // " x ".
    const qsizetype space = indexOf(tag, ' ', 0);
    const QByteArrayView name = scantext::trimmed(space < 0 ? tag : tag.first(space));

    if (FDepth == 0) {
        if (FFoundTop) {
            FStopped = true; // everything after the first top-level element is ignored
            return;
        }
        FFoundTop = true;
    }
    FHandler.StartElement(name, FAttributes);
    if (selfClosing)
        FHandler.EndElement();
    else
        ++FDepth;
    // Text is looked for after every start tag, self-closing ones too; there it follows that
    // element's end call.
    FState = TState::InText;
    FFirstPiece = true;
}

void TDocumentScanner::closeAll()
{
    while (FDepth > 0) {
        --FDepth;
        FHandler.EndElement();
    }
}

void TDocumentScanner::Finish()
{
    // A scanner stopped by a second top-level element, or by a first byte other than '<', has no
    // element open.
    if (!FStopped)
        closeAll();
    FStopped = true;
}
