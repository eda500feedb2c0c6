#pragma once

class QFormLayout;
class QLabel;
class QTabWidget;
class QWidget;

// The frame of a dialog that runs in steps: a bold step heading ("lblStep") and an explanation ("lblExplanation"),
// then the pages ("TabControl1"), whose tabs are hidden because the dialog switches them itself. All three are
// added as rows of `rows`.
struct TWizardPages
{
    QLabel* Step;
    QLabel* Explanation;
    QTabWidget* Pages;
};
TWizardPages AddWizardPages(QWidget* parent, QFormLayout* rows);

// A new last page of `pages`, named `name`, with a form for its rows.
QFormLayout* AddWizardPage(QTabWidget* pages, const char* name);
