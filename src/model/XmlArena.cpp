#include "model/XmlArena.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = 2u << 20;
constexpr std::size_t kPage = 4096;
// Below this a block comes from the ordinary heap: small documents need no special memory.
constexpr std::size_t kLargeBlock = 1u << 20;

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

} // namespace

void prefaultXmlMemory(void* data, std::size_t size)
{
    // Only whole pages inside the range: the hint must not reach memory that belongs to someone else.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kPage - 1);
    if (size < kLargeBlock || end <= begin)
        return;
    void* start = reinterpret_cast<void*>(begin);
    madvise(start, end - begin, MADV_HUGEPAGE);
    madvise(start, end - begin, MADV_POPULATE_WRITE);
}

void* allocateXmlBlock(std::size_t size)
{
    if (size < kLargeBlock)
        return ::operator new(size);
    // Map a little more so that the block can start on a huge-page boundary, and give the rest back.
    const std::size_t mapped = size + kHugePage;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto base = reinterpret_cast<std::uintptr_t>(raw);
    const auto aligned = (base + kHugePage - 1) & ~(kHugePage - 1);
    const std::size_t tail = mapped - (aligned - base) - size;
    if (aligned > base)
        munmap(raw, aligned - base);
    const std::size_t pageSize = (size + kPage - 1) & ~(kPage - 1);
    if (tail > pageSize - size)
        munmap(reinterpret_cast<void*>(aligned + pageSize), tail - (pageSize - size));
    void* block = reinterpret_cast<void*>(aligned);
    prefaultXmlMemory(block, size);
    return block;
}

void freeXmlBlock(void* block, std::size_t size)
{
    if (size < kLargeBlock) {
        ::operator delete(block);
        return;
    }
    munmap(block, (size + kPage - 1) & ~(kPage - 1));
}
