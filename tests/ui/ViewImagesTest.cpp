/*
 * Tests the view's image list: the built-in icons at positions below CustomImageOffset, then the
 * database's custom icons after them. The default entry image serves as fallback for unreadable
 * pictures and for positions out of range. Pictures are compared as rendered ARGB32 images, by
 * centre pixel colour or by alpha shape only. The last test checks that the folder tree, the path
 * combo box, the entry list and the details panel of a database browser take their icons from the
 * browser's image list.
 */
#include "ui/ViewImages.h"
#include "BrowserFixture.h"
#include "model/IconItem.h"
#include "settings/Settings.h"
#include "ui/DatabaseBrowser.h"
#include "ui/DetailsPanel.h"
#include "ui/EntryListModel.h"
#include "ui/FolderTreeModel.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Renders at `size` and converts to one format, so two icons compare equal by pixels regardless of
// how each was stored.
QImage imageOf(const QIcon& icon, int size = 32)
{
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Builds a square of one colour encoded as PNG, the form in which a custom icon is loaded here.
QByteArray png(int size, Qt::GlobalColor colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A database with two custom icons: red (16) with a blue double-size picture, and one whose picture is not an image.
void addIcons(TPassFile& db)
{
    TIconItem* good = db.IconItems.Add();
    // True loads the 16-pixel normal picture and false the 32-pixel double-size one.
    good->LoadFromBytes(png(16, Qt::red), true);
    good->LoadFromBytes(png(32, Qt::blue), false);
    db.IconItems.Add()->LoadFromBytes(QByteArray("not a picture at all"), true);
}

// The middle pixel, which for the filled test pictures is their colour.
QRgb centre(const QImage& image)
{
    return image.pixel(image.width() / 2, image.height() / 2);
}

} // namespace

TEST(ViewImages, BuiltInIconsAreDrawnAndTheNamedOnesDiffer)
{
    TViewImages images;
    // Without a database only the built-in icons are counted.
    EXPECT_EQ(images.Count(), CustomImageOffset);
    for (int position = 0; position < CustomImageOffset; ++position)
        EXPECT_FALSE(imageOf(images.Icon(position)).isNull()) << position;
    const int named[] = {ImageDefaultEntry, ImageSearchResults, ImageDatabaseRoot,
                         ImageFavorites,    ImageDefaultFolder, ImageRecycleBin};
    // Each pair is compared once, the smaller position first.
    for (int a : named) {
        for (int b : named) {
            if (a < b) {
                EXPECT_NE(imageOf(images.Icon(a)), imageOf(images.Icon(b))) << a << " and " << b;
            }
        }
    }
    // Drawn, not blank: the default entry image has opaque pixels.
    const QImage key = imageOf(images.Icon(ImageDefaultEntry));
    // Counts the fully opaque pixels of the 32x32 rendering; more than 50 means something was
    // drawn.
    int opaque = 0;
    for (int y = 0; y < key.height(); ++y)
        for (int x = 0; x < key.width(); ++x)
            opaque += qAlpha(key.pixel(x, y)) == 255;
    EXPECT_GT(opaque, 50);
}

// The shape of a picture, whatever its colours.
QImage shapeOf(const QIcon& icon)
{
    // Keeping only alpha drops colour, so two icons of one outline in different colours compare
    // equal.
    return imageOf(icon).convertToFormat(QImage::Format_Alpha8);
}

TEST(ViewImages, EntryClassesAndDatabaseFilesHaveShapesOfTheirOwn)
{
    TViewImages images;
    const QImage key = shapeOf(images.Icon(ImageDefaultEntry));
    QVector<int> own = {ImageCreditCard, ImageLicense, ImageIdentity, ImageInformation, ImageDatabaseFile};
    // Every card type image, from ImageCardTypes on, must differ in shape from the default entry
    // image.
    for (int type = 0; type < CardTypeImages; ++type)
        own << ImageCardTypes + type;
    for (int position : own)
        EXPECT_NE(shapeOf(images.Icon(position)), key) << position;
    const int distinct[] = {ImageCreditCard, ImageLicense, ImageIdentity, ImageInformation, ImageDatabaseFile};
    for (int a : distinct) {
        for (int b : distinct) {
            if (a < b) {
                EXPECT_NE(imageOf(images.Icon(a)), imageOf(images.Icon(b))) << a << " and " << b;
            }
        }
    }
    // The card types are told apart by colour.
    for (int type = 1; type < CardTypeImages; ++type)
        EXPECT_NE(imageOf(images.Icon(ImageCardTypes + type)), imageOf(images.Icon(ImageCardTypes))) << type;
}

TEST(ViewImages, CustomIconsFollowTheBuiltInOnes)
{
    TPassFile db;
    addIcons(db);
    TViewImages images;
    images.SetDatabase(&db);
    // Both custom icons count, the unreadable one too.
    EXPECT_EQ(images.Count(), CustomImageOffset + 2);
    const QIcon first = images.Icon(CustomImageOffset);
    // The same icon gives the red picture at 16 pixels and the blue one at 32.
    EXPECT_EQ(centre(imageOf(first, 16)), QColor(Qt::red).rgba());
    EXPECT_EQ(centre(imageOf(first, 32)), QColor(Qt::blue).rgba()); // the double-size picture
    const QImage fallback = imageOf(images.Icon(ImageDefaultEntry));
    EXPECT_EQ(imageOf(images.Icon(CustomImageOffset + 1)), fallback); // unreadable picture
    for (int outside : {-1, CustomImageOffset + 2, 1000})
        EXPECT_EQ(imageOf(images.Icon(outside)), fallback) << outside;
    // Dropping the database removes the custom positions, so the first of them falls back too.
    images.SetDatabase(nullptr);
    EXPECT_EQ(images.Count(), CustomImageOffset);
    EXPECT_EQ(imageOf(images.Icon(CustomImageOffset)), fallback);
}

TEST(ViewImages, TreeListAndDetailsShowTheImages)
{
    QTemporaryDir home;
    TSettings settings(home.path());
    BrowserFixture fx;
    addIcons(fx.db);
    // Index 0 with ImageCustom points the mail entry at the first custom icon, the red and blue
    // one.
    fx.mail->ImageIndex = 0;
    fx.mail->ImageCustom = true;
    TDatabaseBrowser browser(settings, nullptr);
    browser.SetDatabase(&fx.db, QStringLiteral("images.lwkd"));
    const TViewImages& images = browser.Images();

    TFolderTreeModel* tree = browser.TreeModel();
    EXPECT_EQ(imageOf(tree->FavoritesIndex().data(Qt::DecorationRole).value<QIcon>()),
              imageOf(images.Icon(ImageFavorites)));
    EXPECT_EQ(imageOf(tree->RecycleBinIndex().data(Qt::DecorationRole).value<QIcon>()),
              imageOf(images.Icon(ImageRecycleBin)));
    // Item 0 of the path combo box is the database root.
    EXPECT_EQ(imageOf(browser.cbPath->itemIcon(0)), imageOf(images.Icon(ImageDatabaseRoot)));

    // Locating the entry shows its folder in the list, so its row exists.
    browser.LocateInfoItem(fx.mail);
    TEntryListModel* list = browser.ListModel();
    const QModelIndex mailRow = list->index(list->RowOf(fx.mail));
    EXPECT_EQ(centre(imageOf(mailRow.data(Qt::DecorationRole).value<QIcon>(), 16)), QColor(Qt::red).rgba());
    EXPECT_FALSE(list->index(0).data(Qt::DecorationRole).isValid()); // a header row has none
    const QPixmap header = browser.pnlDetails->imgHeader->pixmap();
    ASSERT_FALSE(header.isNull());
    // The details header shows the double-size blue picture, not the 16-pixel red one the list row
    // shows.
    EXPECT_EQ(centre(header.toImage().convertToFormat(QImage::Format_ARGB32)), QColor(Qt::blue).rgba());
}
