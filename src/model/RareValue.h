#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// A text (or byte array) that is empty in almost every entry: one pointer in the entry, with the value on the heap
// only when it is not empty. A database of a hundred thousand entries holds over a dozen such values per entry, so
// this saves tens of megabytes over plain members. Reads go through a const reference to the value (an empty one
// when there is none); assignments replace it.
template <class TValue> class TRareValue
{
public:
    TRareValue() = default;
    TRareValue(const TValue& value) { assign(value); }
    TRareValue(const TRareValue& other) { assign(other.value()); }
    TRareValue(TRareValue&&) noexcept = default;
    TRareValue& operator=(const TRareValue& other)
    {
        assign(other.value());
        return *this;
    }
    TRareValue& operator=(TRareValue&&) noexcept = default;
    TRareValue& operator=(const TValue& value)
    {
        assign(value);
        return *this;
    }

    const TValue& value() const { return F ? *F : empty(); }
    operator const TValue&() const { return value(); }
    bool isEmpty() const { return !F; }
    qsizetype size() const { return value().size(); }
    void clear() { F.reset(); }

    friend bool operator==(const TRareValue& a, const TRareValue& b) { return a.value() == b.value(); }
    friend bool operator==(const TRareValue& a, const TValue& b) { return a.value() == b; }

private:
    static const TValue& empty()
    {
        static const TValue none;
        return none;
    }
    void assign(const TValue& value)
    {
        if (value.isEmpty())
            F.reset();
        else if (F)
            *F = value;
        else
            F = std::make_unique<TValue>(value);
    }

    std::unique_ptr<TValue> F;
};

using TRareText = TRareValue<QString>;
using TRareBytes = TRareValue<QByteArray>;
