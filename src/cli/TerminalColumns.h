#pragma once

#include <QString>

// How many columns of a terminal `text` fills: East Asian wide and full-width characters (kana, kanji, hangul,
// full-width forms) take two, combining marks none, everything else one. Captions in Japanese are counted this way so
// that the values beside them line up.
int TerminalColumns(const QString& text);

// `text` followed by as many blanks as it needs to fill `columns` terminal columns (none when it already does).
QString PadToColumns(const QString& text, int columns);
