/*
 * Stores a node's name and text as owned copies and keeps the name key in step, telling the owning
 * list of each rename. Attribute and child lookups go through the lists' Find, and missing
 * attributes or children come back as empty strings.
 */
#include "model/XmlNode.h"

#include "model/XmlText.h"

// The key of the empty name, so a fresh node's key agrees with its empty name.
TXmlNode::TXmlNode() : FNameKey(xmlNameKey(QStringView())) {}

TXmlNode::~TXmlNode() = default;

void TXmlNode::SetNodeName(const QString& AName)
{
    FNodeName = ownedXmlText(AName);
    FNameKey = xmlNameKey(FNodeName);
    // The owning list is told only after FNameKey holds the new key.
    if (FCollection)
        FCollection->nameChanged();
}

QString TXmlNode::Text() const
{
    return ownedXmlText(FText);
}

void TXmlNode::SetText(const QString& AText)
{
    FText = ownedXmlText(AText);
}

bool TXmlNode::HasAttribute(QAnyStringView Name) const
{
    return FAttributes.Find(Name) != nullptr;
}

TXmlNode* TXmlNode::AddChild(const QString& Name)
{
    TXmlNode* child = FChildNodes.Add();
    child->FParent = this;
    child->SetNodeName(Name);
    return child;
}

TXmlNode* TXmlNode::SetAttribute(const QString& AttrName, const QString& Value)
{
    TXmlAttribute* attribute = FAttributes.Find(AttrName);
    if (attribute == nullptr)
        attribute = FAttributes.Add();
    // Renames a found attribute too, so it takes the spelling given here.
    attribute->SetName(AttrName);
    attribute->SetValue(Value);
    return this;
}

QString TXmlNode::GetChildValue(QAnyStringView ChildName) const
{
    const TXmlNode* child = FChildNodes.Find(ChildName);
    return child ? child->Text() : QString();
}

QString TXmlNode::GetAttribute(QAnyStringView AttrName) const
{
    const TXmlAttribute* attribute = FAttributes.Find(AttrName);
    // An absent attribute and an empty one both give an empty string.
    return attribute ? attribute->Value() : QString();
}
