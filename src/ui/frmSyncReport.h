#pragma once

#include "formats/SyncReport.h"
#include "ui/frmDialogTemplate.h"

class QPlainTextEdit;
class QPushButton;

// The merge report after a synchronisation run: the two count lines, then every entry added, updated and deleted
// on each side by its path. "Save report..." writes the same text to a file the user chooses.
class TfrmSyncReport : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmSyncReport(IDialogSeam& dialogs, const TSyncReport& report, QWidget* parent = nullptr);

    QPlainTextEdit* memReport;
    QPushButton* btnSaveReport;

    // Asks for a file and writes the report there; a failure is shown.
    void btnSaveReportClick();

private:
    TSyncReport FReport;
};
