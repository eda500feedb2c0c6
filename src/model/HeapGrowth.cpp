#include "model/HeapGrowth.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define LOCKWELL_HEAP_GROWTH 1
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14; older kernels refuse it, and pages fault in as usual
#endif
#endif

namespace {

#ifdef LOCKWELL_HEAP_GROWTH
constexpr std::uintptr_t HugePage = 2u << 20;
// How far the heap grows at a time: most of each step lies in whole huge pages, and little is faulted in ahead.
constexpr int GrowthStep = 8 << 20;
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
    FPopulator = std::thread([this] { populate(); });
#endif
}

THeapGrowth::~THeapGrowth()
{
#ifdef LOCKWELL_HEAP_GROWTH
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FStop = true;
    }
    FWake.notify_all();
    FPopulator.join();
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
    // Only whole huge pages can be mapped as such; the allocator has touched at most a few kilobytes of the new step
    // since it grew, all below the first boundary.
    const std::uintptr_t from = (FMarkedEnd + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t to = end & ~(HugePage - 1);
    FMarkedEnd = end;
    if (to <= from)
        return;
    // A failure (no huge page support) leaves ordinary pages, as without this.
    (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FPending.emplace_back(from, to);
    }
    FWake.notify_one();
#endif
}

void THeapGrowth::populate()
{
#ifdef LOCKWELL_HEAP_GROWTH
    std::unique_lock<std::mutex> lock(FMutex);
    for (;;) {
        FWake.wait(lock, [this] { return FStop || !FPending.empty(); });
        if (FStop)
            return;
        auto [from, to] = FPending.front();
        FPending.pop_front();
        lock.unlock();
        // A huge page at a time, so that stopping is prompt. Faulting in never changes what a page holds; a stretch
        // the heap has given back meanwhile only makes the call fail.
        for (std::uintptr_t at = from; at < to && !FStop.load(std::memory_order_relaxed); at += HugePage)
            (void)madvise(reinterpret_cast<void*>(at), HugePage, MADV_POPULATE_WRITE);
        lock.lock();
    }
#endif
}
