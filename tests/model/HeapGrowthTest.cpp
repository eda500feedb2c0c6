#include "model/HeapGrowth.h"

#include <QFile>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

qint64 anonHugeKiB()
{
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : rollup.readAll().split('\n'))
        if (line.startsWith("AnonHugePages:"))
            return line.mid(14).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The heap grows by the program break only with the C library's own allocator; a sanitizer's allocator maps memory
// elsewhere.
bool heapUsesProgramBreak()
{
    auto probe = std::make_unique<char[]>(64);
    return reinterpret_cast<std::uintptr_t>(probe.get()) < reinterpret_cast<std::uintptr_t>(sbrk(0));
}

bool hugePagesOnRequest()
{
    QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return setting.open(QIODevice::ReadOnly) && !setting.readAll().contains("[never]");
}

} // namespace

// Many small allocations, as a reader makes them: while growth is on, they land in huge pages and keep their contents.
TEST(HeapGrowth, SmallAllocationsLandInHugePagesAndKeepTheirContents)
{
    if (!hugePagesOnRequest() || anonHugeKiB() < 0 || !heapUsesProgramBreak())
        GTEST_SKIP()
            << "this system maps no transparent huge pages on request, or the allocator is not the C library's";
    const qint64 before = anonHugeKiB();
    std::vector<std::unique_ptr<char[]>> blocks;
    {
        THeapGrowth growth;
        for (int i = 0; i < 200000; ++i) { // about 100 MiB in blocks of a few hundred bytes
            const int size = 256 + i % 512;
            auto block = std::make_unique<char[]>(size_t(size));
            std::fill_n(block.get(), size, char(i));
            blocks.push_back(std::move(block));
            if (i % 16 == 0)
                growth.Grow();
        }
    }
    EXPECT_GE(anonHugeKiB() - before, 32 * 1024) << "at least 32 MiB of the new heap in huge pages";
    for (int i = 0; i < int(blocks.size()); i += 997)
        EXPECT_EQ(blocks[size_t(i)][255], char(i)) << i;
}
