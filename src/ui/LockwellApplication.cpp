/*
 * Runs every event delivery inside a catch, passes any escaped exception to the installed handler
 * and reports the event as unhandled.
 */
#include "ui/LockwellApplication.h"

bool TLockwellApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (FHandler)
            FHandler(std::current_exception());
        return false;
    }
}
