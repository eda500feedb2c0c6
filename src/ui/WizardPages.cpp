/*
 * Builds the frame of a wizard dialog as rows of a form: a bold step heading, a wrapping
 * explanation and a stack of pages without visible tabs, and appends pages to that stack, each
 * with its own form.
 */
#include "ui/WizardPages.h"

#include <QFormLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

TWizardPages AddWizardPages(QWidget* parent, QFormLayout* rows)
{
    TWizardPages made;
    made.Step = new QLabel(parent);
    made.Step->setObjectName(QStringLiteral("lblStep"));
    QFont bold = made.Step->font();
    bold.setBold(true);
    made.Step->setFont(bold);
    made.Explanation = new QLabel(parent);
    made.Explanation->setObjectName(QStringLiteral("lblExplanation"));
    made.Explanation->setWordWrap(true);
    rows->addRow(made.Step);
    rows->addRow(made.Explanation);

    made.Pages = new QTabWidget(parent);
    made.Pages->setObjectName(QStringLiteral("TabControl1"));
    // The tab bar is hidden and document mode drops the tab widget's frame, so only the current
    // page shows.
    made.Pages->tabBar()->hide();
    made.Pages->setDocumentMode(true);
    rows->addRow(made.Pages);
    return made;
}

QFormLayout* AddWizardPage(QTabWidget* pages, const char* name)
{
    auto* widget = new QWidget(pages);
    widget->setObjectName(QString::fromLatin1(name));
    auto* form = new QFormLayout(widget);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The tab text stays empty because the bar is hidden; a page's index is the order in which it
    // was added.
    pages->addTab(widget, QString());
    return form;
}
