#include "model/XmlAttribute.h"

#include "model/XmlText.h"

bool isXmlTextView(const QString& text)
{
    // A string made by fromRawData has no header of its own. Empty strings and literals are harmless either way:
    // copying a literal only costs an allocation.
    return !text.isEmpty() && !text.data_ptr().isMutable();
}

QString ownedXmlText(const QString& text)
{
    if (isXmlTextView(text))
        return QString(text.constData(), text.size());
    return text;
}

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
