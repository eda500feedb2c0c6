/*
 * Tests the wiping routines, which repeat one 4097-byte filler, chosen once, over plain memory,
 * the touched pages of a mapping, byte arrays and devices. The file also checks SecureBytes' deep
 * copies, resizing and moves, the crypto self test, and ConstantTimeEqual on equal, differing and
 * unequal-length inputs.
 */
#include "crypto/Wiping.h"
#include "crypto/SecureBytes.h"
#include "crypto/SelfTest.h"
#include <QBuffer>
#include <QSet>
#include <QTemporaryFile>
#include <cstring>
#include <gtest/gtest.h>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

bool filledWithFiller(const char* data, qsizetype size)
{
    // Byte i must equal filler byte i mod the filler length, so the pattern restarts every 4097
    // bytes and byte 4097 matches byte 0.
    const QByteArray& filler = WipingFiller();
    for (qsizetype i = 0; i < size; ++i)
        if (data[i] != filler[i % filler.size()])
            return false;
    return true;
}

TEST(Wiping, FillerIsChosenOnceAndNotTrivial)
{
    const QByteArray& filler = WipingFiller();
    EXPECT_EQ(filler.size(), 4097);
    // Both calls return the same address, so there is one shared filler.
    EXPECT_EQ(&filler, &WipingFiller());
    EXPECT_GT(QSet<char>(filler.begin(), filler.end()).size(), 200); // 4097 random bytes hit most values
}

TEST(Wiping, MemoryIsOverwrittenWithTheRepeatedFiller)
{
    // Sizes around 4096 and 4097 cover buffers shorter than, equal to and just past one repetition
    // of the filler.
    for (qsizetype size : {1, 4096, 4097, 4098, 10000}) {
        QByteArray buffer(size, 'S');
        WipeMemory(buffer.data(), std::size_t(size));
        EXPECT_TRUE(filledWithFiller(buffer.constData(), size)) << size;
    }
}

#if defined(__linux__)
// Written pages are wiped, within the range only; pages never touched stay untouched (not faulted in).
TEST(Wiping, TouchedMemoryIsWipedAndUntouchedPagesAreLeftAlone)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t pages = 64;
    auto* map =
        static_cast<char*>(mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(map, MAP_FAILED);
    // Pages 2 and 3 are touched by 20 bytes across their boundary, and page 40 is written in full.
    // Page 0 gets 'K' bytes, some of which lie before the wipe's start at offset 50.
    std::memset(map + 3 * page - 10, 'S', 20); // across the boundary of pages 2 and 3
    std::memset(map + 40 * page, 'S', page);
    std::memset(map, 'K', 100); // before the range: kept
    WipeTouchedMemory(map + 50, pages * page - 50);
    EXPECT_EQ(map[0], 'K');
    EXPECT_EQ(map[49], 'K') << "bytes before the range are not the wipe's";
    // Each touched page is overwritten from its start (or the range's) with the filler.
    EXPECT_TRUE(filledWithFiller(map + 2 * page, qsizetype(page)));
    EXPECT_TRUE(filledWithFiller(map + 3 * page, qsizetype(page)));
    EXPECT_TRUE(filledWithFiller(map + 40 * page, qsizetype(page)));
    unsigned char resident[pages];
    // mincore sets bit 0 of each entry for a resident page. Pages 20 and 60 were never written and
    // must still be absent after the wipe.
    ASSERT_EQ(mincore(map, pages * page, resident), 0);
    EXPECT_EQ(resident[20] & 1, 0) << "a page never touched is not faulted in";
    EXPECT_EQ(resident[60] & 1, 0);
    munmap(map, pages * page);
}
#endif

TEST(Wiping, SharedByteArraysAreReleasedNotWiped)
{
    QByteArray owner("secret value");
    QByteArray copy = owner;
    // copy shares its data with owner, so WipeBytes empties copy instead of overwriting the shared
    // bytes.
    WipeBytes(copy);
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(owner, QByteArray("secret value")); // the other owner's bytes are not ours to overwrite
}

TEST(Wiping, DevicesAreOverwrittenWholly)
{
    QByteArray bytes(9000, 'S');
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    // The QBuffer wraps the array itself, so wiping writes through to bytes and keeps its
    // 9000-byte size.
    WipeDevice(buffer);
    EXPECT_EQ(bytes.size(), 9000);
    EXPECT_TRUE(filledWithFiller(bytes.constData(), bytes.size()));

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(QByteArray(5000, 'S'));
    WipeDevice(file);
    // WipeDevice leaves the position at 0, so readAll reads back the whole file.
    EXPECT_EQ(file.pos(), 0);
    const QByteArray onDisk = file.readAll();
    ASSERT_EQ(onDisk.size(), 5000);
    EXPECT_TRUE(filledWithFiller(onDisk.constData(), onDisk.size()));
}

TEST(SecureBytes, CopiesAreDeepAndResizeKeepsThePrefix)
{
    SecureBytes a("abcdef", 6);
    SecureBytes b = a;
    // Different data pointers show that copying allocates separate storage.
    EXPECT_NE(a.data(), b.data());
    EXPECT_EQ(a, b);
    b.data()[0] = 'X';
    EXPECT_NE(a, b);
    b.resize(3);
    EXPECT_EQ(b.toByteArray(), QByteArray("Xbc"));
    b.resize(5);
    // Growing the array pads it with zero bytes after the kept prefix.
    EXPECT_EQ(b.toByteArray(), QByteArray("Xbc\0\0", 5));
    SecureBytes moved = std::move(a);
    // A moved-from SecureBytes is empty.
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(moved.view(), QByteArrayView("abcdef"));
    moved.clear();
    EXPECT_TRUE(moved.isEmpty());
    EXPECT_EQ(SecureBytes(4).toByteArray(), QByteArray(4, '\0'));
}

TEST(CryptoSelfTest, PassesOnAWorkingBuild)
{
    EXPECT_TRUE(CryptoSelfTest());
}

} // namespace

TEST(SecureBytes, ConstantTimeEqualComparesWholeStrings)
{
    struct Case
    {
        QByteArray a, b;
        bool equal;
    };
    // The cases include different lengths and a difference after an embedded NUL, so the
    // comparison must cover full lengths. Each case is checked in both argument orders.
    const Case cases[] = {
        {"", "", true},
        {"abc", "abc", true},
        {"abc", "abd", false},
        {"abc", "ab", false},
        {"", "a", false},
        {QByteArray(64, 'x'), QByteArray(64, 'x'), true},
        {QByteArray("\0a", 2), QByteArray("\0b", 2), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConstantTimeEqual(c.a, c.b), c.equal) << c.a.toHex().constData() << " " << c.b.toHex().constData();
        EXPECT_EQ(ConstantTimeEqual(c.b, c.a), c.equal);
    }
}
