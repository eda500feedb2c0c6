#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Fresh memory is slow here mainly because of the page faults on first touch, one per 4 KiB page. For the large
// buffers of a document (arena blocks, the source text, the rendered text) we ask the kernel for transparent huge
// pages and to map the whole range at once. Both are hints: where they fail, the pages come one by one as usual.
void prefaultXmlMemory(void* data, std::size_t size);

// Large blocks of anonymous memory (mmap), aligned for huge pages and prefaulted.
void* allocateXmlBlock(std::size_t size);
void freeXmlBlock(void* block, std::size_t size);

// Memory for the nodes, attributes and child arrays of one parsed document, taken in large blocks instead of
// one heap allocation each. Objects placed here are destroyed one by one (their destructors release the
// strings they hold) but their memory goes back only with the whole arena; TXmlParser keeps the arena of its
// Root and of its Header alive for as long as those nodes exist.
class TXmlArena
{
public:
    TXmlArena() = default;
    ~TXmlArena()
    {
        for (const Block& block : FBlocks)
            freeXmlBlock(block.data, block.size);
    }
    TXmlArena(const TXmlArena&) = delete;
    TXmlArena& operator=(const TXmlArena&) = delete;

    void* allocate(std::size_t size, std::size_t align)
    {
        std::size_t offset = (FUsed + align - 1) & ~(align - 1);
        if (offset + size > FSize) {
            newBlock(size + align);
            offset = (FUsed + align - 1) & ~(align - 1);
        }
        FUsed = offset + size;
        return FBlock + offset;
    }

    template <class T, class... Args> T* make(Args&&... args)
    {
        return new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }

    template <class T> T* array(std::size_t count) { return static_cast<T*>(allocate(sizeof(T) * count, alignof(T))); }

private:
    void newBlock(std::size_t atLeast)
    {
        // Blocks grow with the document, so that a small document costs little and a large one few blocks.
        FNextSize = std::min<std::size_t>(FNextSize * 2, kMaxBlock);
        const std::size_t size = std::max(FNextSize, atLeast);
        FBlocks.reserve(FBlocks.size() + 1);
        FBlock = static_cast<std::byte*>(allocateXmlBlock(size));
        FBlocks.push_back({FBlock, size});
        FSize = size;
        FUsed = 0;
    }

    static constexpr std::size_t kMaxBlock = 4u << 20;
    struct Block
    {
        void* data;
        std::size_t size;
    };
    std::vector<Block> FBlocks;
    std::byte* FBlock = nullptr;
    std::size_t FSize = 0;
    std::size_t FUsed = 0;
    std::size_t FNextSize = 8u << 10;
};

// An owning array of pointers that is either on the heap or, for a list read by the parser, in an arena; it
// moves to the heap when it has to grow. Capacity below zero marks arena memory.
template <class T> class TXmlPtrArray
{
public:
    TXmlPtrArray() = default;
    TXmlPtrArray(const TXmlPtrArray&) = delete;
    TXmlPtrArray& operator=(const TXmlPtrArray&) = delete;
    ~TXmlPtrArray() { releaseStorage(); }

    int size() const { return FCount; }
    bool empty() const { return FCount == 0; }
    T* operator[](int i) const { return FItems[i]; }
    T* const* begin() const { return FItems; }
    T* const* end() const { return FItems + FCount; }

    void push_back(T* item)
    {
        if (FCount >= capacity())
            grow(FCount + 1);
        FItems[FCount++] = item;
    }
    void reserve(int count)
    {
        if (count > capacity())
            grow(count);
    }
    // Takes an array that lives in an arena (the list was empty).
    void adoptArena(T** items, int count)
    {
        releaseStorage();
        FItems = items;
        FCount = count;
        FCapacity = -count;
    }
    // Hands the items over and leaves the array empty.
    template <class Out> void takeAll(Out& out)
    {
        out.insert(out.end(), FItems, FItems + FCount);
        releaseStorage();
    }
    void clear() { releaseStorage(); }

private:
    int capacity() const { return FCapacity < 0 ? -FCapacity : FCapacity; }
    void grow(int needed)
    {
        int capacity = std::max(4, this->capacity() * 2);
        if (capacity < needed)
            capacity = needed;
        T** items = new T*[std::size_t(capacity)];
        std::copy(FItems, FItems + FCount, items);
        const int count = FCount;
        releaseStorage();
        FItems = items;
        FCount = count;
        FCapacity = capacity;
    }
    void releaseStorage()
    {
        if (FCapacity > 0)
            delete[] FItems;
        FItems = nullptr;
        FCount = 0;
        FCapacity = 0;
    }

    T** FItems = nullptr;
    int FCount = 0;
    int FCapacity = 0;
};
