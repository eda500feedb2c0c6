#pragma once

#include <QJsonObject>
#include <QJsonValue>

class TInfo2Item;
struct TCurFile;

// Writes a JSON value (indented) to the buffered output.
void PrintJson(const QJsonValue& value);

// The short form of an entry or folder, as `ls` and `search` give it: name, path, fingerprint, folder flag, class.
QJsonObject EntrySummaryJson(const TInfo2Item& item, const QString& path);

// A date-time of the model (local time) as ISO 8601 text; null when it is unset or never (expiry).
QJsonValue DateJson(double value);
