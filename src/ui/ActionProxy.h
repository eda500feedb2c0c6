#pragma once

#include <QKeySequence>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;

// An item that stands for an action of a database view (in the main menu, on a tool bar): while bound it shows the
// view action's caption, icon, shortcut, enabled, visible and check state and triggers it; unbound it shows its own
// design text and is disabled.
class TActionProxy : public QObject
{
public:
    // `item` is the menu's own action (owned by the menu); `viewActionName` names the view action it binds to.
    TActionProxy(QAction* item, QString viewActionName, QObject* parent);

    QAction* item() const { return FItem; }
    const QString& viewActionName() const { return FViewActionName; }
    QAction* source() const { return FSource; }

    void bind(QAction* source);
    void unbind();
    // Keeps the item from taking a shortcut that an earlier menu item already uses.
    void setSuppressShortcut(bool suppress);
    QKeySequence designShortcut() const { return FDesignShortcut; }
    // The text shown while unbound, as after a change of language.
    void setDesignText(const QString& text);

private:
    void sync();

    QAction* FItem;
    QString FViewActionName;
    QString FDesignText;
    QKeySequence FDesignShortcut;
    bool FDesignVisible;
    bool FSuppressShortcut = false;
    QPointer<QAction> FSource;
    QMetaObject::Connection FChanged;
};
