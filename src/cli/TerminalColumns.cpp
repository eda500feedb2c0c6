#include "cli/TerminalColumns.h"

#include <QList>

namespace {

struct TCodeRange
{
    char32_t first;
    char32_t last;
};

// The blocks whose characters a terminal draws two columns wide.
constexpr TCodeRange WideRanges[] = {
    {0x1100, 0x115F},   // Hangul leading consonants
    {0x2E80, 0x303E},   // CJK radicals, ideographic description, CJK symbols and punctuation
    {0x3041, 0x33FF},   // Hiragana, Katakana, Bopomofo, Hangul compatibility, Kanbun, CJK compatibility
    {0x3400, 0x4DBF},   // CJK unified ideographs extension A
    {0x4E00, 0x9FFF},   // CJK unified ideographs
    {0xA000, 0xA4CF},   // Yi
    {0xAC00, 0xD7A3},   // Hangul syllables
    {0xF900, 0xFAFF},   // CJK compatibility ideographs
    {0xFE30, 0xFE4F},   // CJK compatibility forms
    {0xFF00, 0xFF60},   // full-width forms
    {0xFFE0, 0xFFE6},   // full-width signs
    {0x20000, 0x3FFFD}, // CJK ideographs of the supplementary planes
};

int columnsOf(char32_t code)
{
    for (const TCodeRange& range : WideRanges)
        if (code >= range.first && code <= range.last)
            return 2;
    const QChar::Category category = QChar::category(code);
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
        return 0;
    return 1;
}

} // namespace

int TerminalColumns(const QString& text)
{
    int columns = 0;
    for (const char32_t code : text.toUcs4())
        columns += columnsOf(code);
    return columns;
}

QString PadToColumns(const QString& text, int columns)
{
    return text + QString(qMax(0, columns - TerminalColumns(text)), QLatin1Char(' '));
}
