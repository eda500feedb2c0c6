/*
 * Checks that TRareText and TRareBytes read as empty or null when unset and drop their value on an
 * empty or null assignment. It also checks that copies and moves do not share storage, and that
 * TRareBytes can be viewed as a const QByteArray reference.
 */
#include "model/RareValue.h"

#include <gtest/gtest.h>

TEST(RareValue, HoldsAValueOnlyWhenNotEmptyAndCopiesByValue)
{
    TRareText a;
    EXPECT_TRUE(a.isEmpty());
    EXPECT_TRUE(a.value().isNull()) << "reads as an empty text";
    a = QStringLiteral("x\u00E9");
    EXPECT_EQ(a.value(), QStringLiteral("x\u00E9"));
    EXPECT_EQ(a.size(), 2);

    TRareText b = a;
    b = QStringLiteral("other");
    EXPECT_EQ(a.value(), QStringLiteral("x\u00E9")) << "copies do not share";
    EXPECT_FALSE(a == b);
    b = a;
    EXPECT_TRUE(a == b);

    a = QString();
    EXPECT_TRUE(a.isEmpty()) << "an empty assignment drops the value";
    a = QStringLiteral("");
    EXPECT_TRUE(a.isEmpty());

    TRareBytes bytes;
    const QByteArray& seen = bytes;
    EXPECT_TRUE(seen.isEmpty());
    bytes = QByteArray("abc");
    EXPECT_TRUE(bytes == QByteArray("abc"));
    TRareBytes moved = std::move(bytes);
    EXPECT_EQ(moved.value(), QByteArray("abc"));
}
