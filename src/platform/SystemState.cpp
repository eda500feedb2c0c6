#include "platform/SystemState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

SystemState::SystemState(QObject* parent) : QObject(parent)
{
    FLastApplicationInput.start();
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

SystemState::~SystemState()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool SystemState::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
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
        FLastApplicationInput.restart();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

double SystemState::secondsSinceApplicationInput() const
{
    return static_cast<double>(FLastApplicationInput.elapsed()) / 1000.0;
}

double SystemState::secondsSinceLastInput() const
{
    if (const std::optional<quint64> idle = x11IdleMilliseconds())
        return static_cast<double>(*idle) / 1000.0;
    return secondsSinceApplicationInput();
}

QRect SystemState::screenWorkArea() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
