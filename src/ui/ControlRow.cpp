#include "ui/ControlRow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QWidget>

QWidget* NewControlRow(QWidget* parent, const char* name, std::initializer_list<QWidget*> controls)
{
    auto* row = new QWidget(parent);
    if (name)
        row->setObjectName(QString::fromLatin1(name));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* control : controls) {
        control->setParent(row);
        layout->addWidget(control, control == *controls.begin() ? 1 : 0);
    }
    return row;
}

void ShowControlRow(QWidget* row, bool shown)
{
    // Hiding the row through its form hides its label too; the widget alone would leave the label standing.
    auto* form = row->parentWidget() ? qobject_cast<QFormLayout*>(row->parentWidget()->layout()) : nullptr;
    if (form && form->indexOf(row) >= 0)
        form->setRowVisible(row, shown);
    else
        row->setVisible(shown);
}
