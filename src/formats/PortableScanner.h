#pragma once

#include <QByteArrayView>

// The element structure of a document held as UTF-8 bytes, found by the same rules as the program's XML reader
// (TXmlParser): a tag runs from "<" to the first ">" outside double quotes; a tag that starts with "/" closes the
// innermost open element whatever its name; a tag that starts with "?xml" closes every open element; a tag that
// ends with "/" opens nothing; text between tags is skipped. A piece of the document cut at an element's bounds
// therefore parses on its own into the same subtree the whole text gives, which lets a reader build one small tree
// per entry instead of one for the whole file.
struct TPortableTag
{
    enum Kind {
        Open,   // an element that takes content
        Empty,  // an element written "<name/>"
        Close,  // "</...>"
        Prolog, // "<?xml ...>"
    };
    Kind kind = Open;
    qsizetype start = 0; // the "<"
    qsizetype end = 0;   // just after the ">"

    bool opensElement() const { return kind == Open || kind == Empty; }
    // The element name as the reader takes it: up to the first space, trimmed of characters up to 32.
    QByteArrayView name(QByteArrayView document) const;
    // Whether the tag can carry attributes at all (the reader finds one only after a "=").
    bool mayHaveAttributes(QByteArrayView document) const;
};

class TPortableScanner
{
public:
    TPortableScanner(QByteArrayView document, qsizetype from) : F(document), FPos(from) {}

    // The next complete tag after the current position; false when none follows (no "<", or a tag left open).
    bool next(TPortableTag& tag);
    // Skips the content of the element whose Open tag was the last one returned, up to and including its closing
    // tag. Returns where the element's text ends as the reader sees it: after the closing tag, after a prolog tag
    // that closes everything (then *closedAll is set), or at the end of the document.
    qsizetype skipElement(bool* closedAll);

private:
    QByteArrayView F;
    qsizetype FPos;
};

// The document with a leading UTF-8 byte-order mark left out (the text decoder drops it too).
QByteArrayView withoutByteOrderMark(QByteArrayView document);
