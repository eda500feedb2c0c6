/*
 * Records when the user last gave input anywhere in the application. It installs a filter on the
 * application object, stamps TClock::Now on each keyboard, mouse, wheel, touch or tablet event,
 * and idleMilliseconds turns the difference from now into whole milliseconds.
 */
#include "ui/InputIdleWatch.h"

#include "model/Clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <cmath>

namespace {

// TDateTime differences are in days; 0.5 days gives 43,200,000 milliseconds.
constexpr double MillisecondsPerDay = 86400000.0;

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

} // namespace

TInputIdleWatch::TInputIdleWatch(QObject* parent) : QObject(parent), FLastInput(TClock::Now())
{
    // With no application object no filter is installed, and idle time keeps growing from
    // construction.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TInputIdleWatch::~TInputIdleWatch()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

double TInputIdleWatch::idleMilliseconds() const
{
    // Whole milliseconds: day numbers carry rounding far below that, which must not tip a comparison.
    return std::round((TClock::Now() - FLastInput) * MillisecondsPerDay);
}

bool TInputIdleWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (isUserInput(event->type()))
        FLastInput = TClock::Now();
    // Input events are only noted, never swallowed; they go on through the base filter.
    return QObject::eventFilter(watched, event);
}
