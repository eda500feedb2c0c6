/*
 * Shrinks the range inward to whole 2 MiB pages and asks for huge pages there; buffers under 8 MiB
 * are skipped.
 */
#include "server/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

void AdviseHugePages(void* AData, qsizetype ASize)
{
    constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
    if (ASize < qsizetype(4 * HugePage))
        return;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(AData);
    // The start is rounded up and the end rounded down, so only pages lying wholly inside the
    // buffer are advised.
    const std::uintptr_t from = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t to = (start + std::uintptr_t(ASize)) & ~(HugePage - 1);
    if (to > from)
        (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}
