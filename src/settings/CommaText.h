#pragma once

#include <QString>
#include <QStringList>

// A list as one line of comma-separated items, the form the recently-used list takes in the settings file.
// An item that is empty or holds a space, a control character, a comma or a double quote is enclosed in double
// quotes with inner double quotes doubled.
QString ToCommaText(const QStringList& items);

// Reads that form back. Unquoted spaces and control characters separate items as commas do; a comma at the very end
// adds an empty item; a quoted item runs to its closing quote (a doubled quote stands for one) or to the end.
QStringList FromCommaText(const QString& text);
