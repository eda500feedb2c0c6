/*
 * Reports the primary screen's available geometry, or an empty rectangle when there is no screen.
 */
#include "platform/SystemState.h"

#include <QGuiApplication>
#include <QScreen>

QRect SystemState::screenWorkArea() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
