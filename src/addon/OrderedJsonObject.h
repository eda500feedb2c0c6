#pragma once

#include <QJsonValue>
#include <QString>
#include <utility>
#include <vector>

// A JSON object that keeps its members in the order they were read or added, so that an answer can carry the
// request's members first and its own after them. Qt's QJsonObject sorts its keys and cannot do that.
class TOrderedJsonObject
{
public:
    // Reads a text holding exactly one JSON object; false (and the object empty) for anything else.
    bool Parse(const QString& text);

    bool Contains(const QString& key) const;
    // The last member of that name (a repeated member counts as its last value), or an undefined value.
    QJsonValue Value(const QString& key) const;
    // The member's value when it is a string; otherwise an empty text.
    QString Text(const QString& key) const;
    // The member as an integer: a number, or a string of digits; `fallback` for anything else.
    int Integer(const QString& key, int fallback) const;
    // Removes every member of that name.
    void Remove(const QString& key);
    void Append(const QString& key, const QJsonValue& value);

    // The compact JSON text, members in order.
    QString ToJson() const;

private:
    std::vector<std::pair<QString, QJsonValue>> FMembers;
};
