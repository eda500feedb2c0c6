#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

// Reads UTF-8 XML text that arrives in pieces and reports its elements as it goes, with the same tolerant rules as
// TXmlParser, without building a tree or widening the text:
// - the input must begin with "<", otherwise nothing is read;
// - a tag ends at the first ">" outside double quotes; an end tag closes the innermost open element whatever its
//   name; a tag ending in "/" opens and closes at once;
// - an attribute is a name between a space and the next "=" and a value between the next two double quotes;
// - a "?xml" prolog closes every open element and is otherwise skipped;
// - text counts only when it follows a start tag directly, and belongs to the innermost open element;
// - everything after the first top-level element, an unterminated tag and text at the very end are ignored.
// Names and values are handed over raw (untrimmed, still escaped); they are valid only during the call.
class TDocumentScanner
{
public:
    struct TAttribute
    {
        QByteArrayView name; // up to the "=", untrimmed
        QByteArrayView value;
    };

    class IHandler
    {
    public:
        virtual ~IHandler() = default;
        virtual void StartElement(QByteArrayView name, const std::vector<TAttribute>& attributes) = 0;
        virtual void EndElement() = 0;
        // A piece of a run of text; `first` on the run's first piece, `last` on its final piece (a run may arrive
        // in several pieces when it is long). A run that the end of the input cuts off never gets `last`.
        virtual void Text(QByteArrayView piece, bool first, bool last) = 0;
    };

    explicit TDocumentScanner(IHandler& AHandler) : FHandler(AHandler) {}
    ~TDocumentScanner();
    TDocumentScanner(const TDocumentScanner&) = delete;
    TDocumentScanner& operator=(const TDocumentScanner&) = delete;

    void Feed(const char* AData, qsizetype ASize);
    // The end of the input: closes every element still open.
    void Finish();
    // True once the rest of the input can no longer matter.
    bool Stopped() const { return FStopped; }

private:
    enum class TState { Outside, InTag, InText };

    // Handles the bytes in FBuffer from FPos; stops where a token needs more input.
    void scan();
    void tag(QByteArrayView tag);
    void closeAll();

    IHandler& FHandler;
    QByteArray FBuffer; // bytes up to FEnd are input; the text may be secret and is wiped at the end
    qsizetype FEnd = 0;
    qsizetype FPos = 0;
    TState FState = TState::Outside;
    qsizetype FTagStart = 0; // offset of the current tag's first byte after "<"
    qsizetype FScanned = 0;  // how far the current tag has been searched for its end
    bool FQuoted = false;
    bool FFirstPiece = true;
    bool FBegun = false;
    bool FStopped = false;
    bool FFoundTop = false;
    int FDepth = 0;
    std::vector<TAttribute> FAttributes;
};

// Helpers for raw names and values.
namespace scantext {
// Codes up to 32 off both ends.
QByteArrayView trimmed(QByteArrayView text);
// ASCII letters compared without case, everything else exactly.
bool sameName(QByteArrayView a, QByteArrayView name);
} // namespace scantext
