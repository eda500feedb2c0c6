#include "ui/ProgramIcon.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

// Every size a desktop asks for is drawn, not scaled from another; each picture shows something.
TEST(ProgramIcon, OffersEverySizeTheDesktopUses)
{
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(sizes.contains(QSize(side, side)));
        const QImage picture = icon.pixmap(QSize(side, side)).toImage();
        ASSERT_EQ(picture.size(), QSize(side, side));
        // The corners stay clear and the centre (the lock's body) is painted.
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
        EXPECT_GT(qAlpha(picture.pixel(side / 2, side * 3 / 4)), 200);
    }
    EXPECT_EQ(sizes.size(), 7);
}
