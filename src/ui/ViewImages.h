#pragma once

#include "ui/EntryListLogic.h"

#include <QIcon>
#include <QVector>

class TPassFile;

// The view's image list: the program's own built-in icons at positions 0 to 62, followed by the open database's
// custom icons (custom icon n at position n + 63), loaded when the database is set. Positions are what
// GetImageIndex gives. The built-in icons are drawn by the program itself.
class TViewImages
{
public:
    TViewImages();

    // Loads the custom icons of `database` (null: none). A custom icon whose picture cannot be read shows the
    // default entry image.
    void SetDatabase(const TPassFile* database);

    // The icon at `position`; the default entry image for a position outside the list.
    QIcon Icon(int position) const;
    int Count() const { return int(FBuiltIn.size() + FCustom.size()); }

private:
    QVector<QIcon> FBuiltIn;
    QVector<QIcon> FCustom;
};
