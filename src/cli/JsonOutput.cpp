/*
 * Builds the JSON output shared by the commands: an entry's summary, dates as ISO text or null,
 * and the indented printing of the finished object or array.
 */
#include "cli/JsonOutput.h"

#include "cli/CliSupport.h"
#include "model/DateTimeUtils.h"
#include "model/Info2Item.h"
#include "settings/DisplayNames.h"
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

void PrintJson(const QJsonValue& value)
{
    QJsonDocument document;
    if (value.isArray())
        document.setArray(value.toArray());
    else
        document.setObject(value.toObject());
    Out().raw(document.toJson(QJsonDocument::Indented));
}

QJsonObject EntrySummaryJson(const TInfo2Item& item, const QString& path)
{
    QJsonObject object;
    object.insert(QStringLiteral("name"), item.ID);
    object.insert(QStringLiteral("path"), path);
    object.insert(QStringLiteral("fingerprint"), item.FingerPrint());
    object.insert(QStringLiteral("folder"), item.IsGroup);
    if (!item.IsGroup)
        object.insert(QStringLiteral("class"), InfoClassName(item.InfoClass()));
    return object;
}

QJsonValue DateJson(double value)
{
    // A value of 1.0 or less, NaN (which fails the comparison), or one at or beyond NoExpiryDate
    // counts as no date and becomes null.
    if (!(value > 1.0) || value >= NoExpiryDate)
        return QJsonValue(QJsonValue::Null);
    const QDateTime moment = QDateTimeFromDateTime(value);
    if (!moment.isValid())
        return QJsonValue(QJsonValue::Null);
    return moment.toString(Qt::ISODate);
}
