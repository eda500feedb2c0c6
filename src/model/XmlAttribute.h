#pragma once

#include <QString>
#include <QStringView>

class TXmlAttributeList;

// One attribute of an element: a name and its unescaped value.
//
// Values read by TXmlParser may be views into the parser's source text rather than copies (that keeps large
// documents from doubling in memory); Value() therefore returns its own copy, which stays valid after the
// parser is gone. Values set through SetValue are held as given.
class TXmlAttribute
{
public:
    TXmlAttribute() = default;
    TXmlAttribute(const TXmlAttribute&) = delete;
    TXmlAttribute& operator=(const TXmlAttribute&) = delete;

    const QString& Name() const { return FName; }
    void SetName(const QString& AName);

    QString Value() const;
    void SetValue(const QString& AValue);
    // The value without copying; valid only while the attribute and the parser that read it exist.
    QStringView ValueView() const { return FValue; }

    // Copies name and value from another attribute.
    void Assign(const TXmlAttribute& ASource);

    // The list that owns this attribute, or none.
    TXmlAttributeList* Collection() const { return FCollection; }

private:
    friend class TXmlAttributeList;
    friend class TXmlNode;
    friend class TXmlParser;

    QString FName;
    QString FValue;
    quint32 FNameKey = 2166136261u; // xmlNameKey of FName (of the empty name to begin with)
    bool FInArena = false;          // placed in a parser's arena: destroyed, never deleted
    TXmlAttributeList* FCollection = nullptr;
};
