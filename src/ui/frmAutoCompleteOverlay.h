#pragma once

#include <QDialog>
#include <QPoint>

class IDialogSeam;
class QPushButton;

// The auto-complete overlay: a window over all displays, with the caption "AUTO-COMPLETE MODE" on each and a bar
// that tells the user to click the first input field of the form. A click anywhere closes it with the click's
// screen position; Escape or "Cancel (Esc)" closes it without one.
class TfrmAutoCompleteOverlay : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAutoCompleteOverlay(QWidget* parent = nullptr);

    QPoint ChosenPoint() const { return FPoint; }
    // Closes the overlay as a click at `globalPoint` does.
    void choose(QPoint globalPoint);

    QPushButton* btnCancel;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint FPoint;
};

// Shows the overlay through the dialog seam; true with `point` set when the user clicked a position.
bool ChooseAutoCompletePoint(IDialogSeam& dialogs, QPoint& point);
