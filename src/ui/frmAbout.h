#pragma once

#include <QDialog>

class IDialogSeam;
class IUrlOpener;
class QLabel;

// The About box: the program's name and version, a warning against unauthorised copying, the maker's notice and
// links to its pages. Escape closes it, and so does releasing a mouse button anywhere on it; on the maker's logo or
// a link that first opens the page.
class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    // `opener` may be null: the pages then cannot be opened.
    explicit TfrmAbout(IUrlOpener* opener, QWidget* parent = nullptr);

    static void Execute(IDialogSeam& dialogs, IUrlOpener* opener, QWidget* parent = nullptr);

    // The version line: "Version " and the program's version.
    static QString VersionText();

    QLabel* imgHeaderLogo;
    QLabel* txtName;
    QLabel* txtVersion;
    QLabel* txtWarning;
    QLabel* Image2;
    QLabel* txtNotice;
    QLabel* Text4; // home page
    QLabel* Text6; // support

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FormCreate();
    void FormMouseUp();
    void Image2Click();
    void Text4Click();
    void Text6Click();
    void openPage(const char* address);

    IUrlOpener* FOpener;
};
