#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

namespace uitest {

// Lets the event loop run for at least `ms` milliseconds.
inline void wait(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace uitest
