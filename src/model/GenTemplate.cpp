#include "model/GenTemplate.h"

TGenTemplates& TGenTemplates::operator=(const TGenTemplates& other)
{
    if (this == &other)
        return *this;
    FItems.clear();
    FItems.reserve(other.FItems.size());
    for (const auto& item : other.FItems)
        FItems.push_back(std::make_unique<TGenTemplate>(*item));
    return *this;
}

TGenTemplate* TGenTemplates::Add()
{
    FItems.push_back(std::make_unique<TGenTemplate>());
    return FItems.back().get();
}

TGenTemplate* TGenTemplates::Find(const QString& AName) const
{
    for (const auto& item : FItems)
        if (item->TemplateName.compare(AName, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}
