#pragma once

#include <memory>
#include <vector>

// An ordered list owning plain value items that need no back-pointer to their list (icons, generator templates,
// master-password history). Copying the list copies the items; item addresses stay stable while the list grows.
template <class T> class TValueList
{
public:
    TValueList() = default;
    TValueList(const TValueList& other) { *this = other; }
    TValueList& operator=(const TValueList& other)
    {
        if (this == &other)
            return *this;
        std::vector<std::unique_ptr<T>> copies;
        copies.reserve(other.FItems.size());
        for (const auto& item : other.FItems)
            copies.push_back(std::make_unique<T>(*item));
        FItems.swap(copies);
        return *this;
    }

    T* Add()
    {
        FItems.push_back(std::make_unique<T>());
        return FItems.back().get();
    }
    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    T* operator[](int index) const { return FItems.at(size_t(index)).get(); }
    void Delete(int index) { FItems.erase(FItems.begin() + index); }
    void Clear() { FItems.clear(); }
    void Reserve(int count) { FItems.reserve(size_t(count)); }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    std::vector<std::unique_ptr<T>> FItems;
};
