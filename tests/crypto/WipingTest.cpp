#include "crypto/Wiping.h"
#include "crypto/SecureBytes.h"
#include "crypto/SelfTest.h"
#include <QBuffer>
#include <QSet>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

bool filledWithFiller(const char* data, qsizetype size)
{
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
    EXPECT_EQ(&filler, &WipingFiller());
    EXPECT_GT(QSet<char>(filler.begin(), filler.end()).size(), 200); // 4097 random bytes hit most values
}

TEST(Wiping, MemoryIsOverwrittenWithTheRepeatedFiller)
{
    for (qsizetype size : {1, 4096, 4097, 4098, 10000}) {
        QByteArray buffer(size, 'S');
        WipeMemory(buffer.data(), std::size_t(size));
        EXPECT_TRUE(filledWithFiller(buffer.constData(), size)) << size;
    }
}

TEST(Wiping, SharedByteArraysAreReleasedNotWiped)
{
    QByteArray owner("secret value");
    QByteArray copy = owner;
    WipeBytes(copy);
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(owner, QByteArray("secret value")); // the other owner's bytes are not ours to overwrite
}

TEST(Wiping, DevicesAreOverwrittenWholly)
{
    QByteArray bytes(9000, 'S');
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    WipeDevice(buffer);
    EXPECT_EQ(bytes.size(), 9000);
    EXPECT_TRUE(filledWithFiller(bytes.constData(), bytes.size()));

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(QByteArray(5000, 'S'));
    WipeDevice(file);
    EXPECT_EQ(file.pos(), 0);
    const QByteArray onDisk = file.readAll();
    ASSERT_EQ(onDisk.size(), 5000);
    EXPECT_TRUE(filledWithFiller(onDisk.constData(), onDisk.size()));
}

TEST(SecureBytes, CopiesAreDeepAndResizeKeepsThePrefix)
{
    SecureBytes a("abcdef", 6);
    SecureBytes b = a;
    EXPECT_NE(a.data(), b.data());
    EXPECT_EQ(a, b);
    b.data()[0] = 'X';
    EXPECT_NE(a, b);
    b.resize(3);
    EXPECT_EQ(b.toByteArray(), QByteArray("Xbc"));
    b.resize(5);
    EXPECT_EQ(b.toByteArray(), QByteArray("Xbc\0\0", 5));
    SecureBytes moved = std::move(a);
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
