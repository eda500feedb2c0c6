#pragma once

#include "ui/frmDialogTemplate.h"

class QAction;
class QListWidget;
class QMenu;
class QToolButton;

// The auto-complete sequence editor: the sequence as a list with one token per item, buttons and menus that
// append tokens, and actions that move and delete items. Confirming joins the items into the new sequence.
class TfrmCreateTemplate : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    // `fieldNames`: the names of the entry's custom fields, offered as "<name>" tokens.
    TfrmCreateTemplate(IDialogSeam& dialogs, const QString& sequence, const QStringList& fieldNames,
                       QWidget* parent = nullptr);

    // The items joined, in list order.
    QString sequence() const;

    QListWidget* lbSequence;
    QToolButton* btnCustomFields;
    QToolButton* btnAdditional;
    QMenu* pmCustomFields;
    QMenu* pmAdditional;
    QAction* acMoveUp;
    QAction* acMoveDown;
    QAction* acDelete;
    QAction* acClear;

private:
    // Appends `token` as the last item and selects it.
    void appendItem(const QString& token);
    void moveSelected(int by);
    void updateActions();
    QToolButton* tokenButton(const QString& token, const QString& name);
    void addTokenAction(QMenu& menu, const QString& caption, const QString& token);
};
