/*
 * Lookups compare names ASCII case-insensitively and take the first match, so GetUniqueItemName
 * treats "Name" and "name" as the same name.
 */
#include "model/LwkFields.h"

#include "model/TextUtils.h"

TLwkField* TLwkFields::Add()
{
    return Append(std::make_unique<TLwkField>());
}

TLwkField* TLwkFields::Find(const QString& AName) const
{
    for (TLwkField* field : *this) {
        if (SameTextAscii(field->name, AName))
            return field;
    }
    return nullptr;
}

QString TLwkFields::GetUniqueItemName(const QString& ABaseName) const
{
    if (!Find(ABaseName))
        return ABaseName;
    // Each candidate costs a full scan; for example, with "PIN" and "PIN (2)" taken, the result is
    // "PIN (3)".
    for (int n = 2;; ++n) {
        // built by concatenation: a "%1" inside the base name must stay as it is
        QString candidate = ABaseName + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
        if (!Find(candidate))
            return candidate;
    }
}
