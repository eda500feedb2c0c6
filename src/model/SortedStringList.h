#pragma once

#include <QString>
#include <QStringList>

// A list of texts kept sorted, compared case-insensitively, in which adding a text that is already present (in any
// letter case) does nothing. Holds an entry's further addresses and the database's sorted name lists.
class TSortedStringList
{
public:
    TSortedStringList() = default;

    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.isEmpty(); }
    const QString& At(int index) const { return FItems.at(index); }
    const QString& operator[](int index) const { return FItems.at(index); }
    const QStringList& Items() const { return FItems; }
    QStringList::const_iterator begin() const { return FItems.cbegin(); }
    QStringList::const_iterator end() const { return FItems.cend(); }

    // Adds `text` at its sorted place and returns its index; a text already present returns the existing index.
    int Add(const QString& text);
    // Index of `text` (case-insensitive), or -1.
    int IndexOf(const QString& text) const;
    bool Contains(const QString& text) const { return IndexOf(text) >= 0; }
    void Delete(int index) { FItems.removeAt(index); }
    bool Remove(const QString& text);
    void Clear() { FItems.clear(); }

    // The texts joined by line breaks, and the reverse: the whole list replaced by the lines of `text`.
    QString Text() const;
    void SetText(const QString& text);

    bool operator==(const TSortedStringList& other) const { return FItems == other.FItems; }

private:
    // Position where `text` stands or would stand; `found` tells which.
    int find(const QString& text, bool& found) const;

    QStringList FItems;
};
