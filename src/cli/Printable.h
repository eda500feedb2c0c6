#pragma once

#include <QString>

// A value from a database as plain output shows it on a terminal: control characters (which could move the cursor,
// recolour or clear the screen, or split a line of `ls` in two), the Unicode line separators and the marks that
// reverse the direction of the text after them are written as escapes: "\n", "\r", "\t", "\x1b", "\u202e".
// Everything else, backslashes included, stands as it is. JSON output escapes by its own rules.
QString Printable(const QString& text);
