/*
 * Keeps a JSON object's members in their written order. Parse lets Qt validate and decode the
 * text, then recovers the top-level member names in order with a light scan and pairs each with
 * Qt's decoded value. ToJson writes the members back in list order, each key and value through
 * Qt's writer. A name repeated in the text is kept once, at its first position, with the single
 * value Qt's object holds for it.
 */
#include "addon/OrderedJsonObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A JSON value as compact text, through Qt's writer so that escaping is Qt's throughout.
QString compact(const QJsonValue& value)
{
    // Wrapping the value in a one-element array lets Qt write a bare value, and the brackets are
    // cut off afterwards. A string a becomes ["a"] and then "a" with its quotes.
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

// The member names of the top-level object, in the order they stand. The text is known to be one well-formed
// object, so the scan only has to follow strings and nesting.
QStringList memberNames(const QByteArray& text)
{
    QStringList names;
    int depth = 0;
    bool expectName = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            qsizetype end = i + 1;
            // A backslash skips two bytes, so an escaped quote does not end the string.
            while (end < text.size() && text[end] != '"')
                end += text[end] == '\\' ? 2 : 1;
            // Only a string that follows the outer "{" or a top-level comma is a name. Clearing
            // expectName makes the value string after the colon pass unread.
            if (depth == 1 && expectName) {
                // The quoted name is decoded by Qt inside an array, so an escaped name gives the
                // same key the QJsonObject uses.
                const QJsonDocument name = QJsonDocument::fromJson('[' + text.mid(i, end - i + 1) + ']');
                names << name.array().at(0).toString();
                expectName = false;
            }
            i = end;
        } else if (c == '{' || c == '[') {
            ++depth;
            // Only the opening brace of the outer object expects a name. Deeper brackets raise the
            // depth, so their contents are never taken as names.
            expectName = depth == 1;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 1) {
            expectName = true;
        }
    }
    return names;
}

} // namespace

bool TOrderedJsonObject::Parse(const QString& text)
{
    FMembers.clear();
    const QByteArray utf8 = text.toUtf8();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(utf8, &error);
    // A parse error, or a text whose top level is not an object, gives false with FMembers already
    // emptied.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    // The Contains test keeps a repeated name at its first position only.
    for (const QString& name : memberNames(utf8))
        if (!Contains(name))
            FMembers.emplace_back(name, object.value(name));
    return true;
}

bool TOrderedJsonObject::Contains(const QString& key) const
{
    return std::any_of(FMembers.begin(), FMembers.end(), [&key](const auto& member) { return member.first == key; });
}

QJsonValue TOrderedJsonObject::Value(const QString& key) const
{
    // The search runs from the back, so an appended member wins over an earlier one of the same
    // name.
    for (auto it = FMembers.rbegin(); it != FMembers.rend(); ++it)
        if (it->first == key)
            return it->second;
    return QJsonValue(QJsonValue::Undefined);
}

QString TOrderedJsonObject::Text(const QString& key) const
{
    return Value(key).toString();
}

int TOrderedJsonObject::Integer(const QString& key, int fallback) const
{
    const QJsonValue value = Value(key);
    // A number that is not finite or lies outside the int range gives the fallback rather than a
    // clipped value. An in-range 3.7 becomes 3.
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (std::isfinite(number) && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max())
            return int(number);
        return fallback;
    }
    bool ok = false;
    // A non-string gives an empty text here, which toInt rejects, so it falls back. A string " 12
    // " gives 12.
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : fallback;
}

void TOrderedJsonObject::Remove(const QString& key)
{
    // Every copy is removed, so Remove followed by Append moves a key to the end.
    std::erase_if(FMembers, [&key](const auto& member) { return member.first == key; });
}

void TOrderedJsonObject::Append(const QString& key, const QJsonValue& value)
{
    FMembers.emplace_back(key, value);
}

QString TOrderedJsonObject::ToJson() const
{
    QString text = QStringLiteral("{");
    for (const auto& [key, value] : FMembers) {
        // A comma goes before every member but the first, because the text is longer than "{" only
        // after the first member.
        if (text.size() > 1)
            text += u',';
        text += compact(key) + u':' + compact(value);
    }
    return text + u'}';
}
