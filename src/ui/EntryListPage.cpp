/*
 * Builds a flat, single-level list with a bar of buttons under it, and keeps each button's enabled
 * state in step with the list. Each button records its Needs and an optional extra test.
 * updateButtons recomputes all of them after a selection change, after each click, and from
 * setRows, addButton and setReadOnly. Nothing shown clears FReadOnly, so once setReadOnly has run,
 * every button stays disabled.
 */
#include "ui/EntryListPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TEntryListPage::TEntryListPage(const QString& listName, const QStringList& columns, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    FList = new QTreeWidget(this);
    FList->setObjectName(listName);
    // Rows are only ever added at top level, so the expand decorations would be empty space.
    FList->setRootIsDecorated(false);
    FList->setHeaderLabels(columns);
    FList->header()->setStretchLastSection(true);
    layout->addWidget(FList, 1);
    FButtonBar = new QWidget(this);
    auto* bar = new QHBoxLayout(FButtonBar);
    bar->setContentsMargins(0, 0, 0, 0);
    // The stretch comes before any button is added, so the buttons line up at the right end of the
    // bar.
    bar->addStretch(1);
    layout->addWidget(FButtonBar);
    connect(FList, &QTreeWidget::itemSelectionChanged, this, &TEntryListPage::updateButtons);
}

QPushButton* TEntryListPage::addButton(const QString& name, const QString& caption, Needs needs,
                                       std::function<void()> action, std::function<bool()> extra)
{
    auto* button = new QPushButton(caption, FButtonBar);
    button->setObjectName(name);
    // Not auto-default, so pressing Enter in the surrounding dialog does not trigger it.
    button->setAutoDefault(false);
    FButtonBar->layout()->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        action();
        // The enabling is recomputed after the action, because the action may have changed the
        // rows or the selection.
        updateButtons();
    });
    FButtons.append({button, needs, std::move(extra)});
    updateButtons();
    return button;
}

void TEntryListPage::setRows(const QList<QStringList>& rows)
{
    // The row number is taken before clear(), which drops the selection. Example: with row 4
    // selected and 3 new rows, nothing is selected afterwards.
    const int selected = selectedRow();
    FList->clear();
    for (const QStringList& row : rows)
        FList->addTopLevelItem(new QTreeWidgetItem(row));
    if (selected >= 0 && selected < FList->topLevelItemCount())
        FList->setCurrentItem(FList->topLevelItem(selected));
    updateButtons();
}

int TEntryListPage::selectedRow() const
{
    const QList<QTreeWidgetItem*> selected = FList->selectedItems();
    return selected.isEmpty() ? -1 : FList->indexOfTopLevelItem(selected.first());
}

void TEntryListPage::setReadOnly()
{
    FReadOnly = true;
    updateButtons();
}

void TEntryListPage::updateButtons()
{
    for (const Button& b : FButtons) {
        bool enabled = !FReadOnly;
        // Needs::Nothing adds no condition, so such a button depends only on read-only mode and
        // its extra test.
        if (b.needs == Needs::Selection)
            enabled = enabled && selectedRow() >= 0;
        else if (b.needs == Needs::AnyRow)
            enabled = enabled && FList->topLevelItemCount() > 0;
        // Because of the short-circuit, extra is only called when the other conditions already
        // allow the button.
        b.button->setEnabled(enabled && (!b.extra || b.extra()));
    }
}
