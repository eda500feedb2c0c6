/*
 * Builds the main menu bar from one static table. It makes one top menu per entry and walks the
 * entry's items, keeping a single "current" menu that a SubMenu item switches to and an EndSubMenu
 * item switches back from. The window's own actions are inserted directly, and hidden copies
 * forward their trigger to an own action. Items for the active view's actions become new actions
 * wrapped in TActionProxy objects, which are collected in menu order. Once the whole bar exists,
 * resolveShortcutClashes walks it in that same order so that each shortcut stays live on only one
 * proxy.
 */
#include "ui/MainMenu.h"

#include "crypto/LwTrNoop.h"
#include "ui/ActionProxy.h"
#include "ui/TranslatedText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <functional>

namespace {

// One item of the main menu: a separator, a submenu start or end, an action of the main form, or an item bound to
// the action of that name in the active view.
struct MenuItem
{
    // Own takes an action from the window's table, View makes a new item wrapped in a
    // TActionProxy, and HiddenCopy adds an invisible item that forwards its trigger to an own
    // action.
    enum Kind { Separator, Own, View, SubMenu, EndSubMenu, HiddenCopy };
    Kind kind;
    // For Own and HiddenCopy items this is the key looked up in the window's `actions`; for View
    // items it also gives the proxy's target name and, with its first two letters replaced by
    // "mi", the item's object name.
    const char* name;    // action name; for submenus the menu's object name
    // For HiddenCopy items this field holds the copy's object name instead of a caption, for
    // example "miExitWin".
    const char* caption; // design text
    const char* shortcut;
    // Entries written with four values leave this false; only a trailing `true` hides the item, as
    // for acSaveListAs.
    bool hidden = false;
};

// One top-level menu with its items; `hidden` hides the whole menu title, as for miTools.
struct MenuDef
{
    const char* objectName;
    const char* caption;
    std::initializer_list<MenuItem> items;
    bool hidden = false;
};

// Several menu items share a shortcut (New File and New folder, Export and folder Properties). A key press must
// reach exactly one of them, so the first visible item in menu order keeps it, as a desktop menu bar would.
void resolveShortcutClashes(QMenuBar& bar, const QList<TActionProxy*>& viewItems)
{
    // Portable-text forms of the shortcuts already claimed by an earlier visible item.
    QSet<QString> taken;
    // Submenus are entered whatever their own visibility; only the leaf items are checked for
    // visibility.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                walk(a->menu());
                continue;
            }
            // Finds the proxy for this item by a linear scan; a null result means the item is the
            // window's own action or a hidden copy.
            TActionProxy* proxy = nullptr;
            for (TActionProxy* p : viewItems)
                if (p->item() == a)
                    proxy = p;
            // A proxy is judged by its design shortcut, not its current one, so an item suppressed
            // on an earlier pass keeps competing for its key.
            const QKeySequence shortcut = proxy ? proxy->designShortcut() : a->shortcut();
            if (shortcut.isEmpty() || !a->isVisible())
                continue;
            // The portable text makes equal sequences compare equal as strings, so "Shift+Ctrl+E"
            // from two items gives one key.
            const QString key = shortcut.toString(QKeySequence::PortableText);
            // Only proxies are ever suppressed; an own action always keeps its key, but it still
            // claims the key against later proxies. Example: Export (Shift+Ctrl+E) in File comes
            // first and keeps the key, so the later Folder > Properties with the same key is
            // suppressed. Save as (Shift+Ctrl+S) is hidden and skipped, so Synchronize keeps that
            // key.
            if (proxy)
                proxy->setSuppressShortcut(taken.contains(key));
            taken.insert(key);
        }
    };
    // Hidden top menus such as miTools are not walked, so their items claim no keys.
    for (QAction* top : bar.actions())
        if (top->menu() && top->isVisible())
            walk(top->menu());
}

} // namespace

// Every Own and HiddenCopy name must be present in `actions`; a HiddenCopy reads the original's
// text and connects to it directly.
TMainMenu BuildMainMenu(QMenuBar& bar, const QHash<QString, QAction*>& actions, QObject* owner)
{
    TMainMenu result;
    using K = MenuItem::Kind;
    // Menu order here fixes both the visible layout and which item wins a shared shortcut.
    const MenuDef menus[] = {
        {"miApplication",
         LwTrNoop("Lockwell"),
         {{K::Own, "acAbout", nullptr, nullptr},
          {K::Separator, nullptr, nullptr, nullptr},
          {K::Own, "acPreferences", nullptr, nullptr},
          {K::Separator, nullptr, nullptr, nullptr},
          {K::Own, "acHide", nullptr, nullptr},
          {K::Own, "acHideOthers", nullptr, nullptr},
          {K::Own, "acExit", nullptr, nullptr}}},
        {"miFile",
         LwTrNoop("File"),
         {{K::Own, "acNewFile", nullptr, nullptr},
          {K::Own, "acOpenFile", nullptr, nullptr},
          {K::Own, "acImportFile", nullptr, nullptr},
          {K::Separator, nullptr, nullptr, nullptr},
          {K::View, "acSaveList", LwTrNoop("Save"), "Ctrl+S"},
          {K::View, "acSaveListAs", LwTrNoop("Save as..."), "Shift+Ctrl+S", true},
          {K::View, "acBackup", LwTrNoop("Backup"), "Ctrl+B"},
          {K::Separator, nullptr, nullptr, nullptr},
          {K::View, "acSynchronize", LwTrNoop("Synchronize"), "Shift+Ctrl+S"},
          {K::View, "acImport", LwTrNoop("Import"), "Shift+Ctrl+I"},
          {K::View, "acExport", LwTrNoop("Export"), "Shift+Ctrl+E"},
          {K::Separator, nullptr, nullptr, nullptr},
          {K::View, "acLock", LwTrNoop("Lock"), "Ctrl+L"},
          {K::Own, "acLockAll", nullptr, nullptr},
          {K::View, "acClose", LwTrNoop("Close"), "Ctrl+W"},
          {K::Separator, nullptr, nullptr, nullptr},
          {K::View, "acProperties", LwTrNoop("Properties"), "Ctrl+D"},
          {K::Separator, nullptr, nullptr, nullptr},
          {K::HiddenCopy, "acExit", "miExitWin", nullptr}}},
        {"miEdit",
         LwTrNoop("Edit"),
         {{K::SubMenu, "miFolder", LwTrNoop("Folder"), nullptr},
          {K::View, "acNewFolder", LwTrNoop("New folder"), "Shift+Ctrl+N"},
          {K::View, "acDeleteFolder", LwTrNoop("Delete"), "Alt+Ctrl+Backspace"},
          {K::Separator, nullptr, nullptr, nullptr},
          {K::View, "acFolderProperties", LwTrNoop("Properties"), "Shift+Ctrl+E"},
          {K::EndSubMenu, nullptr, nullptr, nullptr},
          {K::Separator, nullptr, nullptr, nullptr},
          {K::SubMenu, "miAdd", LwTrNoop("Add"), nullptr},
          {K::View, "acNewPassword", "", nullptr},
          {K::View, "acNewCreditCard", "", nullptr},
          {K::View, "acNewLicense", "", nullptr},
          {K::View, "acNewIdentity", "", nullptr},
          {K::View, "acNewInformation", "", nullptr},
          {K::View, "acNewECCard", "", nullptr},
          {K::View, "acNewEncrypredFile", "", nullptr},
          {K::EndSubMenu, nullptr, nullptr, nullptr},
          {K::View, "acEdit", LwTrNoop("Modify"), "Ctrl+M"},
          {K::Separator, nullptr, nullptr, nullptr},
          {K::View, "acCopyEntry", LwTrNoop("Copy"), "Ctrl+C"},
          {K::View, "acCutEntry", LwTrNoop("Cut"), "Ctrl+X"},
          {K::View, "acDeleteEntry", LwTrNoop("Delete"), "Ctrl+Backspace"},
          {K::View, "acPasteEntry", LwTrNoop("Paste"), "Ctrl+V"},
          {K::Separator, nullptr, nullptr, nullptr},
          {K::View, "acEditMode", LwTrNoop("Show checkboxes"), nullptr}}},
        {"miView",
         LwTrNoop("View"),
         {{K::View, "acRefresh", LwTrNoop("Refresh"), "Ctrl+R"},
          {K::View, "acBack", LwTrNoop("Back"), "Ctrl+Left"},
          {K::View, "acForward", LwTrNoop("Forward"), "Ctrl+Right"},
          {K::View, "acUp", LwTrNoop("Up"), "Ctrl+Up"},
          {K::Separator, nullptr, nullptr, nullptr},
          {K::Own, "acViewStatusBar", nullptr, nullptr}}},
        {"miPassword",
         LwTrNoop("Password"),
         {{K::View, "acCopyUserName", LwTrNoop("Copy user name to Clipboard"), "F3"},
          {K::View, "acCopyPassword", LwTrNoop("Copy password to Clipboard"), "F2"},
          {K::View, "acCopyURL", LwTrNoop("Copy URL to Clipboard"), "F4"},
          {K::Separator, nullptr, nullptr, nullptr},
          {K::SubMenu, "miCustomFields", LwTrNoop("Custom fields"), nullptr, true},
          {K::EndSubMenu, nullptr, nullptr, nullptr},
          {K::Separator, nullptr, nullptr, nullptr, true},
          {K::View, "acOpenURL", LwTrNoop("Open URL"), "F5"},
          {K::View, "acAutoComplete", LwTrNoop("Auto complete mode"), "F6"},
          {K::View, "acAutoCompleteURL", LwTrNoop("Auto complete URL"), "Shift+F6"}}},
        {"miTools", LwTrNoop("Tools"), {{K::HiddenCopy, "acPreferences", "miPreferencesWin", nullptr}}, true},
        {"miHelp",
         LwTrNoop("Help"),
         {{K::Own, "acOnlineSupport", nullptr, nullptr},
          {K::Own, "acHomePage", nullptr, nullptr},
          {K::HiddenCopy, "acAbout", "miAboutWin", nullptr}}},
    };

    bar.setObjectName(QStringLiteral("MainMenu"));
    for (const MenuDef& def : menus) {
        QMenu* top = bar.addMenu(QString());
        // Captions are set through SetTranslatedText so that they can follow a later change of
        // language.
        SetTranslatedText(*top->menuAction(), def.caption);
        top->setObjectName(QString::fromLatin1(def.objectName));
        top->menuAction()->setVisible(!def.hidden);
        // Submenus are added to the same map, so callers look up top menus and submenus by object
        // name alike.
        result.menus.insert(top->objectName(), top);
        QMenu* current = top;
        for (const MenuItem& item : def.items) {
            switch (item.kind) {
            case K::Separator:
                // Hidden separators are still added, so the item order stays the same whether or
                // not they show.
                current->addSeparator()->setVisible(!item.hidden);
                break;
            case K::Own:
                current->addAction(actions.value(QString::fromLatin1(item.name)));
                break;
            // The copy takes the original's text once, at build time, and stays invisible;
            // triggering it triggers the original.
            case K::HiddenCopy: {
                QAction* original = actions.value(QString::fromLatin1(item.name));
                QAction* copy = current->addAction(original->text());
                copy->setObjectName(QString::fromLatin1(item.caption));
                copy->setVisible(false);
                QObject::connect(copy, &QAction::triggered, original, &QAction::trigger);
                break;
            }
            case K::View: {
                // Each View item is a new action owned by its menu, not the view's action itself;
                // the TActionProxy binds it to the view action named viewName.
                QAction* proxyItem = current->addAction(QString());
                SetTranslatedText(*proxyItem, item.caption);
                const QString viewName = QString::fromLatin1(item.name);
                // Example: "acSaveList" gives "miSaveList".
                proxyItem->setObjectName(QStringLiteral("mi") + viewName.mid(2));
                if (item.shortcut)
                    proxyItem->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
                proxyItem->setVisible(!item.hidden);
                // The proxy is owned by `owner`, while the item stays owned by its menu.
                result.viewItems.append(new TActionProxy(proxyItem, viewName, owner));
                break;
            }
            case K::SubMenu: {
                // Only one level of nesting is built: EndSubMenu returns to the top menu, not to a
                // parent submenu.
                QMenu* sub = current->addMenu(QString());
                SetTranslatedText(*sub->menuAction(), item.caption);
                sub->setObjectName(QString::fromLatin1(item.name));
                sub->menuAction()->setVisible(!item.hidden);
                result.menus.insert(sub->objectName(), sub);
                current = sub;
                break;
            }
            case K::EndSubMenu:
                current = top;
                break;
            }
        }
    }
    // This runs after all menus exist, because the walk needs the final menu order and visibility.
    resolveShortcutClashes(bar, result.viewItems);
    return result;
}
