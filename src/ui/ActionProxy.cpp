/*
 * Mirrors a view's QAction onto a menu item. bind() connects the source's changed() to sync(),
 * which copies caption, icon, tooltip, shortcut, check, visible and enabled state. unbind()
 * restores the design text, shortcut and visibility captured at construction and disables the
 * item. FSource is a QPointer, so a deleted source reads as null.
 */
#include "ui/ActionProxy.h"

#include <QAction>

TActionProxy::TActionProxy(QAction* item, QString viewActionName, QObject* parent)
    : QObject(parent), FItem(item), FViewActionName(std::move(viewActionName)), FDesignText(item->text()),
      FDesignShortcut(item->shortcut()), FDesignVisible(item->isVisible())
{
    // A checkable item toggles itself when triggered; sync() afterwards puts back the source's own
    // check state, also when a disabled or absent source was not triggered.
    connect(FItem, &QAction::triggered, this, [this] {
        if (FSource && FSource->isEnabled())
            FSource->trigger();
        sync();
    });
    // Starts in the unbound look: design text, unchecked and disabled.
    unbind();
}

void TActionProxy::bind(QAction* source)
{
    // Drops the previous source's connection, so only one source drives the item.
    unbind();
    FSource = source;
    if (!source)
        return;
    FChanged = connect(source, &QAction::changed, this, &TActionProxy::sync);
    sync();
}

void TActionProxy::unbind()
{
    if (FChanged)
        disconnect(FChanged);
    FSource = nullptr;
    FItem->setText(FDesignText);
    FItem->setShortcut(FSuppressShortcut ? QKeySequence() : FDesignShortcut);
    FItem->setVisible(FDesignVisible);
    FItem->setChecked(false);
    FItem->setEnabled(false);
}

void TActionProxy::setSuppressShortcut(bool suppress)
{
    FSuppressShortcut = suppress;
    if (FSource)
        sync();
    else
        FItem->setShortcut(suppress ? QKeySequence() : FDesignShortcut);
}

void TActionProxy::setDesignText(const QString& text)
{
    FDesignText = text;
    if (FSource)
        sync();
    else
        FItem->setText(text);
}

void TActionProxy::sync()
{
    if (!FSource)
        return;
    FItem->setText(FSource->text());
    FItem->setIcon(FSource->icon());
    FItem->setToolTip(FSource->toolTip());
    // A suppressed item shows no shortcut even while bound.
    FItem->setShortcut(FSuppressShortcut ? QKeySequence() : FSource->shortcut());
    FItem->setCheckable(FSource->isCheckable());
    FItem->setChecked(FSource->isChecked());
    FItem->setVisible(FSource->isVisible());
    FItem->setEnabled(FSource->isEnabled());
}
