#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;
class TRemoteJob;

// The progress window laid over the main window while a file is moved: the text of the operation, a bar with the
// bytes moved so far, and a Cancel button that stops the transfer. Shown without its own event loop; while it is up
// the main window takes no input.
class TfrmProgress : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget* parent);

    // Shows the window with `text` and an activity indication until progress arrives, and draws it at once.
    void ShowProgress(const QString& text);
    void HideProgress();
    // Follows `job`'s bytes until it finishes; Cancel cancels it.
    void follow(TRemoteJob& job);

    // The bytes moved and the whole size as shown (for the benchmark and the tests).
    void showBytes(qint64 done, qint64 total);

    QLabel* lblText;
    QLabel* lblBytes;
    QProgressBar* pbTransfer;
    QPushButton* btnCancel;

signals:
    void cancelRequested();
};
