/*
 * Builds URL queries and path segments by percent-encoding every value in full, then hands the
 * assembled query to QUrl in strict mode.
 */
#include "storage/CloudQuery.h"

void SetEncodedQuery(QUrl& url, const QList<QPair<QString, QString>>& items)
{
    QString query;
    for (const auto& [name, value] : items) {
        if (!query.isEmpty())
            query += u'&';
        query += name + u'=' + EncodedSegment(value);
    }
    url.setQuery(query, QUrl::StrictMode);
}

QString EncodedSegment(const QString& segment)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(segment));
}
