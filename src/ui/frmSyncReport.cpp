/*
 * Builds the read-only window that shows a synchronisation report's text and can save it to a
 * file. The template's Cancel button is hidden, and a "Save report..." button goes first in the
 * bottom bar. Saving asks the seam for a file name, writes the report there and shows any
 * ELWException as an error. IDialogSeam::showSyncReport runs the window modally.
 */
#include "ui/frmSyncReport.h"

#include "crypto/LWException.h"
#include "ui/DialogSeam.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmSyncReport::TfrmSyncReport(IDialogSeam& dialogs, const TSyncReport& report, QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FReport(report)
{
    setObjectName(QStringLiteral("frmSyncReport"));
    setCaption(LwTr("Synchronization Report"));
    resize(640, 420);
    memReport = new QPlainTextEdit(report.Text(), this);
    memReport->setObjectName(QStringLiteral("memReport"));
    memReport->setReadOnly(true);
    // With no wrapping each report line stays on one line, and the view scrolls sideways instead.
    memReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    rows()->addRow(memReport);

    // The report only informs: its buttons are "Save report..." and "OK".
    FButtonCancel->hide();
    FButtonOK->setText(LwTr("OK"));
    btnSaveReport = new QPushButton(LwTr("Save report..."), FBottonLayout);
    btnSaveReport->setObjectName(QStringLiteral("btnSaveReport"));
    btnSaveReport->setAutoDefault(false);
    // Inserting at index 0 puts the save button before the bar's other buttons.
    static_cast<QHBoxLayout*>(FBottonLayout->layout())->insertWidget(0, btnSaveReport);
    connect(btnSaveReport, &QPushButton::clicked, this, &TfrmSyncReport::btnSaveReportClick);
}

void TfrmSyncReport::btnSaveReportClick()
{
    const QString fileName = FDialogs.saveFileName(LwTr("Save report"), QDir::homePath(), {LwTr("Text files (*.txt)")},
                                                   QStringLiteral("synchronization.txt"));
    // An empty name means the file dialog was cancelled, so nothing is written.
    if (fileName.isEmpty())
        return;
    try {
        FReport.SaveToFile(fileName);
    } catch (const ELWException& error) {
        FDialogs.showError(error.message());
    }
}

void IDialogSeam::showSyncReport(const TSyncReport& report)
{
    TDialogDepthGuard guard(depth());
    TfrmSyncReport form(*this, report, dialogParent());
    doExecDialog(form);
}
