#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class TActionProxy;

// The main menu: the window's own actions and the items that stand for the actions of the active database view.
struct TMainMenu
{
    QHash<QString, QMenu*> menus;   // by object name: miApplication, miFile, miEdit, miFolder, miAdd, ...
    QList<TActionProxy*> viewItems; // items bound to view actions, in menu order
};

// Fills the menu bar. `actions` are the window's own actions by object name; the proxies are owned by `owner`.
TMainMenu BuildMainMenu(QMenuBar& bar, const QHash<QString, QAction*>& actions, QObject* owner);
