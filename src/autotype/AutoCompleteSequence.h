#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The auto-complete sequence language. A sequence is literal text with tokens in angle brackets between it:
// "<USER>", "<PASS>", "<" + custom field name + ">", the special keys of SpecialKeys(), "<CLEAR>" and
// "<DELAY=ms>". Token names match in any letter case. Key codes are the virtual key codes the input backends
// translate (the platform backends map them to their own keys).

// Key codes used besides the special key table: the paste and select-all keys (pressed with the command
// modifier) and the key that empties a selected field.
inline constexpr int KeyCodePaste = 9;
inline constexpr int KeyCodeSelectAll = 0;
inline constexpr int KeyCodeClear = 71;

// Pauses: after placing a text on the clipboard before pasting it, and after every performed line.
inline constexpr int AutoTypePasteDelay = 10;
inline constexpr int AutoTypeLineDelay = 150;

struct TSpecialKey
{
    const char* token;
    int keyCode;
};
// The special keys in the order they are looked up.
const std::array<TSpecialKey, 11>& SpecialKeys();

// The default sequence is TPassFile::DefaultTemplate(), "<USER><TAB><PASS><ENTER>".
// "<DELAY=ms>".
QString DelayToken(int milliseconds);

// A named value a sequence can refer to by "<name>" (an entry's custom field).
struct TSequenceValue
{
    QString name;
    QString value;
};

// What one line of an expanded sequence does.
struct TSequenceLine
{
    enum TKind { slText, slKey, slClear, slDelay };
    TKind kind = slText;
    QString text;     // slText: the text to paste
    int keyCode = 0;  // slKey
    int delayMs = 0;  // slDelay
};

class TAutoCompleteSequence
{
public:
    // The lines to perform for one entry: adjacent tokens are split onto lines of their own, then "<USER>",
    // "<PASS>" and each "<field>" are replaced by the values (in that order of precedence, in one pass, so that
    // a value is never searched for further tokens), and the result is split at line breaks. A value that is a
    // token on its own line is performed as that token; a value with line breaks gives several lines. Lines
    // that hold nothing but blanks are left out.
    static QList<TSequenceLine> Lines(const QString& sequence, const QString& login, const QString& password,
                                      const QList<TSequenceValue>& fields);

    // What one line does: a pause when it holds "<DELAY=" anywhere, "<CLEAR>" or a special key when it is
    // exactly that token, otherwise text (with every U+0003 turned into a line break).
    static TSequenceLine Classify(const QString& line);

    // The sequence as the editor shows it: one item per token (and per piece of literal text between tokens).
    static QStringList Items(const QString& sequence);
    // The items joined back into a sequence.
    static QString Join(const QStringList& items) { return items.join(QString()); }
};
