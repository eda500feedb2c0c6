#pragma once

#include <QString>
#include <initializer_list>

class QWidget;

// A row of controls side by side for a dialog's form, named `name`; the first control takes the room.
QWidget* NewControlRow(QWidget* parent, const char* name, std::initializer_list<QWidget*> controls);

// Shows or hides a row made by NewControlRow together with its label in the form that holds it.
void ShowControlRow(QWidget* row, bool shown);
