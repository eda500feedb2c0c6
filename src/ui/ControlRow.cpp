#include "ui/ControlRow.h"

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
