/*
 * Looks up generator templates by name, ignoring case; the first match wins.
 */
#include "model/GenTemplate.h"

TGenTemplate* TGenTemplates::Find(const QString& AName) const
{
    for (const auto& item : FItems)
        if (item->TemplateName.compare(AName, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}
