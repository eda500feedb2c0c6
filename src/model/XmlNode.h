#pragma once

#include "model/XmlAttributeList.h"
#include "model/XmlNodeList.h"

#include <QAnyStringView>
#include <QString>
#include <QStringView>

// One element of the program's XML model: a name, attributes, a text and child elements.
//
// A node made with the constructor is free-standing and belongs to whoever made it; a node made through
// TXmlNodeList::Add (or AddChild) belongs to that list and is destroyed with it. Parent is a non-owning link.
//
// Text and attribute values read by TXmlParser may be views into the parser's source text; Text() and
// GetChildValue() always return independent copies.
class TXmlNode
{
public:
    TXmlNode();
    virtual ~TXmlNode();
    TXmlNode(const TXmlNode&) = delete;
    TXmlNode& operator=(const TXmlNode&) = delete;

    TXmlAttributeList& Attributes() { return FAttributes; }
    const TXmlAttributeList& Attributes() const { return FAttributes; }
    TXmlNodeList& ChildNodes() { return FChildNodes; }
    const TXmlNodeList& ChildNodes() const { return FChildNodes; }
    TXmlNode* Parent() const { return FParent; }
    // The list that owns this node, or none for a free-standing node.
    TXmlNodeList* Collection() const { return FCollection; }

    const QString& NodeName() const { return FNodeName; }
    void SetNodeName(const QString& AName);

    QString Text() const;
    void SetText(const QString& AText);
    // The text without copying; valid only while the node and the parser that read it exist.
    QStringView TextView() const { return FText; }

    virtual bool HasAttribute(QAnyStringView Name) const;
    // Appends a child named Name whose Parent is this node, and returns it.
    virtual TXmlNode* AddChild(const QString& Name);
    // Updates the attribute of that name (which takes the name as given here) or appends a new one.
    virtual TXmlNode* SetAttribute(const QString& AttrName, const QString& Value);
    void SetAttr(const QString& AttrName, const QString& Value) { SetAttribute(AttrName, Value); }

    TXmlNode* Find(QAnyStringView Name) const { return FChildNodes.Find(Name); }
    TXmlNode* GetChildNode(QAnyStringView ChildName) const { return FChildNodes.Find(ChildName); }
    QString GetChildValue(QAnyStringView ChildName) const;
    bool HasChildNodes() const { return FChildNodes.Count() > 0; }
    QString GetAttribute(QAnyStringView AttrName) const;

private:
    friend class TXmlNodeList;
    friend class TXmlParser;
    friend void destroyXmlNode(TXmlNode* ANode);

    TXmlNodeList* FCollection = nullptr;
    TXmlNode* FParent = nullptr;
    QString FNodeName;
    QString FText;
    quint32 FNameKey;
    bool FInArena = false; // placed in a parser's arena: destroyed, never deleted
    TXmlAttributeList FAttributes;
    TXmlNodeList FChildNodes;
};
