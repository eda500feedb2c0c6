#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The application object. An exception that escapes an event handler is handed to the installed handler (the
// main window's top-level error handler) instead of unwinding through the toolkit, which does not allow it.
class TLockwellApplication : public QApplication
{
public:
    TLockwellApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    void setExceptionHandler(std::function<void(std::exception_ptr)> handler) { FHandler = std::move(handler); }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::function<void(std::exception_ptr)> FHandler;
};
