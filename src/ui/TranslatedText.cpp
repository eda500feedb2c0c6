/*
 * Keeps each action's translation key in a dynamic property, so that RetranslateActions can find
 * every keyed action under a root and reset its caption through LwTr.
 */
#include "ui/TranslatedText.h"

#include "crypto/LWException.h"

#include <QAction>
#include <QVariant>

namespace {

constexpr char KeyProperty[] = "lwTranslationKey";

} // namespace

void SetTranslatedText(QAction& action, const char* key)
{
    action.setProperty(KeyProperty, QByteArray(key));
    action.setText(LwTr(key));
}

QByteArray TranslationKey(const QAction& action)
{
    return action.property(KeyProperty).toByteArray();
}

void RetranslateActions(QObject& root)
{
    for (QAction* action : root.findChildren<QAction*>()) {
        const QByteArray key = TranslationKey(*action);
        if (key.isEmpty())
            continue;
        // The comparison is made before setText: a tooltip equal to the old caption follows the
        // new caption, while a distinct tooltip is left alone.
        const bool hintIsCaption = action->toolTip() == action->text();
        action->setText(LwTr(key.constData()));
        if (hintIsCaption)
            action->setToolTip(action->text());
    }
}
