#pragma once

#include "ui/frmDialogTemplate.h"

#include <QList>
#include <QString>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// One database offered in the partner list: its name, the detail line of its file, and the tab it is open in
// (-1 for the first file, which cannot be chosen).
struct TSyncCandidate
{
    QString Text;
    QString Detail;
    int Tab = -1;

    // The candidate for a database file: "[Locked] " before the name of a locked one, and the file's modification
    // time and size when the file exists.
    static TSyncCandidate Of(const QString& displayName, const QString& localFileName, bool locked, int tab);
};

// Chooses the second database of a synchronisation among the other open tabs. "Select" closes it with the chosen
// tab; the link in the header closes it so that the user can open another database on the Home tab.
class TfrmSelectSync : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmSelectSync(IDialogSeam& dialogs, const TSyncCandidate& baseFile, const QList<TSyncCandidate>& candidates,
                   QWidget* parent = nullptr);

    QListWidget* lbFiles;
    QListWidgetItem* lbghBase;
    QListWidgetItem* lbiBaseFile;
    QListWidgetItem* lbghTarget;
    QPushButton* Button1;

    // The chosen tab once closed with "Select", else -1.
    int FSelectedTab = -1;
    // Closed through the header's link: the caller shows the Home tab.
    bool FOpenAnother = false;

    void accept() override;

private:
    // The tab of the selected item, or -1.
    int selectedTab() const;
    void updateSelect();
};
