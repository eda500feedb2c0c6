#include "model/HeapGrowth.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define LOCKWELL_HEAP_GROWTH 1
#endif

namespace {

#ifdef LOCKWELL_HEAP_GROWTH
constexpr std::uintptr_t HugePage = 2u << 20;
// How far the heap grows at a time while a reader runs: large enough that most of each step lies in whole huge pages.
constexpr int GrowthStep = 32 << 20;
// The allocator's documented default, restored afterwards.
constexpr int DefaultTopPad = 128 * 1024;

std::uintptr_t heapEnd()
{
    // The main heap grows by moving the program break; sbrk(0) only reads where it stands.
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}
#endif

} // namespace

THeapGrowth::THeapGrowth()
{
#ifdef LOCKWELL_HEAP_GROWTH
    mallopt(M_TOP_PAD, GrowthStep);
    FMarkedEnd = heapEnd();
#endif
}

THeapGrowth::~THeapGrowth()
{
#ifdef LOCKWELL_HEAP_GROWTH
    // The unused rest of the last step goes back to the system at the allocator's next trim.
    mallopt(M_TOP_PAD, DefaultTopPad);
#endif
}

void THeapGrowth::Grow()
{
#ifdef LOCKWELL_HEAP_GROWTH
    const std::uintptr_t end = heapEnd();
    if (end <= FMarkedEnd) {
        FMarkedEnd = end; // the heap shrank: what grows again is new
        return;
    }
    // Only whole huge pages can be mapped as such; the allocator has touched at most a few kilobytes of the new stretch
    // since it grew, all below the first boundary.
    const std::uintptr_t from = (FMarkedEnd + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t to = end & ~(HugePage - 1);
    FMarkedEnd = end;
    // A failure (no huge page support) leaves ordinary pages, as without this.
    if (to > from)
        (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}
