#pragma once

#include "ui/frmDialogTemplate.h"

class QListWidget;
class QTabWidget;
class TPassFile;

// An icon choice: a built-in icon (0 to 62) or a custom icon of the database.
struct TIconChoice
{
    int ImageIndex = -1;
    bool ImageCustom = false;
    bool operator==(const TIconChoice&) const = default;
};

// The custom icons of `database` the chooser offers: those not hidden, by number.
QList<int> ShownCustomIcons(const TPassFile& database);
// The page the chooser opens on for `current`: the custom page for a shown custom icon, else the built-in page.
bool OpensOnCustomPage(const TPassFile& database, const TIconChoice& current);

// The icon chooser: a page of built-in icons and one of the database's custom icons. A double click confirms.
class TfrmImageListEditor : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmImageListEditor(IDialogSeam& dialogs, const TPassFile& database, const TIconChoice& current,
                        QWidget* parent = nullptr);

    // The selected icon of the page shown.
    TIconChoice choice() const;

    QTabWidget* tcIcons;
    QListWidget* lvStandard;
    QListWidget* lvCustom;

private:
    QListWidget* shownList() const;
    void updateButtons();
};
