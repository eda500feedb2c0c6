#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// Sets url's query from name/value pairs (names are plain ASCII words), each value percent-encoded in full. QUrlQuery
// leaves "+" as it is, which services read as a space; a file named "a+b.lwkd" would then be sent as "a b.lwkd".
void SetEncodedQuery(QUrl& url, const QList<QPair<QString, QString>>& items);

// A single path segment of a URL (a file name inside an address), percent-encoded in full.
QString EncodedSegment(const QString& segment);

// The name of the folder every cloud store keeps the program's databases in.
inline const QString CloudAppFolderName = QStringLiteral("Lockwell");
