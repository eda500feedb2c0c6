#include "platform/ClipboardService.h"
#include "platform/SystemState.h"
#include "platform/UrlOpener.h"
#include "settings/Settings.h"
#include "ui/DatabaseOpener.h"
#include "ui/DialogSeam.h"
#include "ui/LockwellApplication.h"
#include "ui/frmMain.h"

#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    TLockwellApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lockwell"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Lockwell"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lockwell password manager"));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the window as PNG to <file>, then quit."),
                                        QStringLiteral("file"));
    const QCommandLineOption delay(QStringLiteral("screenshot-delay"),
                                   QStringLiteral("Milliseconds to wait after showing the window (default 800)."),
                                   QStringLiteral("ms"), QStringLiteral("800"));
    parser.addOption(screenshot);
    parser.addOption(delay);
    parser.process(app);

    SystemState system;
    ClipboardService clipboard;
    UrlOpener urls;

    TSettings& settings = ProgramSettings();
    QString settingsError;
    const bool settingsRead = settings.LoadSettings(system.screenWorkArea(), &settingsError);

    TDialogDepth depth;
    TQtDialogSeam dialogs(depth);
    TMainFormServices services;
    TDatabaseFileOpener opener;
    services.opener = &opener;
    services.settings = &settings;
    services.dialogs = &dialogs;
    services.platform.clipboard = &clipboard;
    services.platform.urlOpener = &urls;
    services.platform.system = &system;

    TfrmMain form(services);
    dialogs.setParentWidget(&form);
    app.setExceptionHandler([&form](std::exception_ptr error) { form.ApplicationException(error); });
    form.show();
    if (!settingsRead)
        QTimer::singleShot(0, &form, [&] { dialogs.showError(settingsError); });

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        QTimer::singleShot(parser.value(delay).toInt(), &form, [&form, file] {
            const bool saved = form.grab().save(file, "PNG");
            if (!saved)
                std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
