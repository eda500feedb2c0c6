#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QPushButton;
class QTreeWidget;

// A page of the entry editor that lists items (fields, TANs, attachments, files) with a row of buttons. Each
// button says what it needs: a selected row, any row, or a condition of its own; the enabling is checked again
// whenever the list or its selection changes.
class TEntryListPage : public QWidget
{
    Q_OBJECT
public:
    enum class Needs { Nothing, Selection, AnyRow };

    TEntryListPage(const QString& listName, const QStringList& columns, QWidget* parent);

    // Adds a button named `name` that runs `action`; `extra`, when given, must also hold for it to be enabled.
    QPushButton* addButton(const QString& name, const QString& caption, Needs needs, std::function<void()> action,
                           std::function<bool()> extra = {});
    // Replaces the rows, keeping the selected row number where it still exists.
    void setRows(const QList<QStringList>& rows);
    // The selected row, -1 when none.
    int selectedRow() const;
    QTreeWidget* list() const { return FList; }
    // Disables every button (read-only entries).
    void setReadOnly();
    void updateButtons();

private:
    struct Button
    {
        QPushButton* button;
        Needs needs;
        std::function<bool()> extra;
    };
    QTreeWidget* FList;
    QWidget* FButtonBar;
    QList<Button> FButtons;
    bool FReadOnly = false;
};
