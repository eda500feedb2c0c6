#pragma once

#include <QtGlobal>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// An ordered list that owns its items, each item knowing the list it stands in. Every model list (entries, custom
// fields, TANs, attachments) derives from it, so ownership and the back-pointer are kept in one place:
// - the list holds its items by std::unique_ptr; destroying the list (or removing an item) destroys the item and,
//   through the item's own lists, its whole subtree;
// - an item's FCollection points to the list that holds it, or is null while it stands in no list;
// - Extract() hands an item out without destroying it, so that an item can move between lists as the same object.
//
// TItem must declare `TList* FCollection` and befriend TOwnedList<TItem, TList>; TList derives from this class.
// Item types used with AssignItems() provide a default constructor and Assign(const TItem&).
template <class TItem, class TList> class TOwnedList
{
public:
    using ItemPtr = std::unique_ptr<TItem>;

    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TItem*;
        using difference_type = std::ptrdiff_t;
        using pointer = TItem* const*;
        using reference = TItem*;

        const_iterator() = default;
        explicit const_iterator(typename std::vector<ItemPtr>::const_iterator it) : FIt(it) {}
        TItem* operator*() const { return FIt->get(); }
        const_iterator& operator++()
        {
            ++FIt;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++FIt;
            return old;
        }
        bool operator==(const const_iterator& other) const { return FIt == other.FIt; }
        bool operator!=(const const_iterator& other) const { return FIt != other.FIt; }

    private:
        typename std::vector<ItemPtr>::const_iterator FIt;
    };

    TOwnedList() = default;
    TOwnedList(const TOwnedList&) = delete;
    TOwnedList& operator=(const TOwnedList&) = delete;
    // Items are destroyed with the list; no notification runs while the owner is being torn down.
    virtual ~TOwnedList() = default;

    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    TItem* At(int index) const
    {
        checkIndex(index);
        return FItems[static_cast<std::size_t>(index)].get();
    }
    TItem* operator[](int index) const { return At(index); }
    TItem* First() const { return FItems.empty() ? nullptr : FItems.front().get(); }
    TItem* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }

    int IndexOf(const TItem* item) const
    {
        for (std::size_t i = 0; i < FItems.size(); ++i) {
            if (FItems[i].get() == item)
                return static_cast<int>(i);
        }
        return -1;
    }

    const_iterator begin() const { return const_iterator(FItems.cbegin()); }
    const_iterator end() const { return const_iterator(FItems.cend()); }

    // Puts an item that stands in no list at `index` (-1 or Count(): at the end) and takes ownership.
    TItem* Insert(int index, ItemPtr item)
    {
        if (!item)
            throw std::invalid_argument("TOwnedList::Insert: no item");
        if (item->FCollection)
            throw std::logic_error("TOwnedList::Insert: item already stands in a list");
        if (index < 0 || index > Count())
            index = Count();
        TItem* raw = item.get();
        FItems.insert(FItems.begin() + index, std::move(item));
        raw->FCollection = self();
        ItemInserted(raw);
        ListChanged();
        return raw;
    }
    TItem* Append(ItemPtr item) { return Insert(-1, std::move(item)); }

    // Takes an item out of the list without destroying it; the caller owns it afterwards.
    ItemPtr Extract(TItem* item)
    {
        const int index = IndexOf(item);
        if (index < 0)
            throw std::invalid_argument("TOwnedList::Extract: item is not in this list");
        ItemRemoved(item);
        ItemPtr owned = std::move(FItems[static_cast<std::size_t>(index)]);
        FItems.erase(FItems.begin() + index);
        owned->FCollection = nullptr;
        ListChanged();
        return owned;
    }

    // Removes and destroys the item at `index` (with everything it owns).
    void Delete(int index)
    {
        checkIndex(index);
        ItemPtr gone = Extract(FItems[static_cast<std::size_t>(index)].get());
    }
    void Remove(TItem* item) { ItemPtr gone = Extract(item); }

    // Removes and destroys all items in one go.
    void Clear()
    {
        if (FItems.empty())
            return;
        for (const ItemPtr& item : FItems)
            ItemRemoved(item.get());
        std::vector<ItemPtr> gone;
        gone.swap(FItems);
        for (const ItemPtr& item : gone)
            item->FCollection = nullptr;
        ListChanged();
        // `gone` destroys the items here, after the list is already consistent.
    }

    // Removes and destroys the first `count` items in one go (the oldest of a list kept in order of arrival).
    void DeleteFirst(int count)
    {
        count = std::min(std::max(count, 0), Count());
        if (count == 0)
            return;
        const auto last = FItems.begin() + count;
        for (auto it = FItems.begin(); it != last; ++it)
            ItemRemoved(it->get());
        std::vector<ItemPtr> gone(std::make_move_iterator(FItems.begin()), std::make_move_iterator(last));
        FItems.erase(FItems.begin(), last);
        for (const ItemPtr& item : gone)
            item->FCollection = nullptr;
        ListChanged();
    }

    // Moves the item at `from` so that it stands at `to`.
    void Move(int from, int to)
    {
        checkIndex(from);
        checkIndex(to);
        if (from == to)
            return;
        auto first = FItems.begin();
        if (from < to)
            std::rotate(first + from, first + from + 1, first + to + 1);
        else
            std::rotate(first + to, first + from, first + from + 1);
        ListChanged();
    }
    void Exchange(int a, int b)
    {
        checkIndex(a);
        checkIndex(b);
        std::swap(FItems[static_cast<std::size_t>(a)], FItems[static_cast<std::size_t>(b)]);
        ListChanged();
    }

    // Makes room for one more item, so that a following Insert cannot fail for lack of memory (an item moved
    // between lists must never be dropped half-way).
    void EnsureRoomForOne()
    {
        if (FItems.size() == FItems.capacity())
            FItems.reserve(std::max<std::size_t>(8, FItems.capacity() * 2));
    }

    void Reserve(int count) { FItems.reserve(static_cast<std::size_t>(std::max(count, 0))); }

protected:
    // Replaces the items by copies of `source`'s items. Copies are made before anything is dropped, so a source
    // that lives inside one of the dropped items stays valid while it is read.
    void AssignItems(const TList& source)
    {
        if (&source == self())
            return;
        std::vector<ItemPtr> copies;
        copies.reserve(static_cast<std::size_t>(source.Count()));
        for (TItem* item : source) {
            auto copy = std::make_unique<TItem>();
            copy->Assign(*item);
            copies.push_back(std::move(copy));
        }
        Clear();
        FItems.reserve(copies.size());
        for (ItemPtr& copy : copies) {
            TItem* raw = copy.get();
            FItems.push_back(std::move(copy));
            raw->FCollection = self();
            ItemInserted(raw);
        }
        ListChanged();
    }

    // Hooks for the concrete lists.
    virtual void ItemInserted(TItem*) {}
    virtual void ItemRemoved(TItem*) {}
    virtual void ListChanged() {}

    std::vector<ItemPtr> FItems;

private:
    TList* self() { return static_cast<TList*>(this); }
    const TList* self() const { return static_cast<const TList*>(this); }
    void checkIndex(int index) const
    {
        if (index < 0 || index >= Count())
            throw std::out_of_range("TOwnedList: index out of range");
    }
};
