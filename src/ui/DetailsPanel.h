#pragma once

#include "ui/DetailsContent.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;
class TViewImages;

// The details panel (pnlDetails): a header with title, type line and the Favorite button, then one row per value.
// Secret rows show a mask; their real value is unprotected only while Reveal is held or when copied.
class TDetailsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TDetailsPanel(QWidget* parent = nullptr);

    void ShowContent(TDetailsContent content);
    // The images the header shows (null: none); owned by the caller.
    void SetImages(const TViewImages* images) { FImages = images; }
    const TDetailsContent& Content() const { return FContent; }

    // Set by the view: copy a value (secret or not) and open an address.
    std::function<void(const QString& value, bool secret)> OnCopy;
    std::function<void(const QString& url)> OnOpenURL;
    // A secret was revealed (the entry counts as used).
    std::function<void()> OnRevealed;

    QLabel* imgHeader;
    QLabel* lblTitle;
    QLabel* lblType;
    QToolButton* btnFavorite;
    QToolButton* btnTANs;
    QToolButton* btnFields;
    QPlainTextEdit* memComments;

signals:
    void favoriteClicked();
    void tansClicked();
    void fieldsClicked();

private:
    QWidget* makeRow(int index);

    TDetailsContent FContent;
    const TViewImages* FImages = nullptr;
    QWidget* FRowsHost;
    QVBoxLayout* FRowsLayout;
};
