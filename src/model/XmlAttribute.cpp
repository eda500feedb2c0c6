/*
 * Keeps an attribute's name and value as owned text and recomputes the name key with every name
 * change, which Assign also goes through, so list searches can compare keys first.
 */
#include "model/XmlAttribute.h"

#include "model/XmlText.h"

void TXmlAttribute::SetName(const QString& AName)
{
    FName = ownedXmlText(AName);
    FNameKey = xmlNameKey(FName);
}

QString TXmlAttribute::Value() const
{
    return ownedXmlText(FValue);
}

void TXmlAttribute::SetValue(const QString& AValue)
{
    FValue = ownedXmlText(AValue);
}

void TXmlAttribute::Assign(const TXmlAttribute& ASource)
{
    if (&ASource == this)
        return;
    SetName(ASource.FName);
    SetValue(ASource.FValue);
}
