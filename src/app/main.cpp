/*
 * Starts the program. It parses the command line, refuses option combinations it does not allow
 * with exit code 2, loads settings and the translation, gives the main window its services and
 * runs the event loop. A picture run (--screenshot) answers dialogs on the console and opens no
 * add-on port. Once the window's started signal fires, the --open scene is applied, and in a
 * picture run the window or a sample dialog is saved as PNG before the program exits. A master
 * password read from standard input is wiped after use and again when the loop ends.
 */
#include "addon/AddonService.h"
#include "crypto/CoreDumps.h"
#include "crypto/Wiping.h"
#include "platform/ClipboardService.h"
#include "platform/SystemState.h"
#include "platform/UrlOpener.h"
#include "settings/Settings.h"
#include "settings/Translations.h"
#include "ui/DatabaseOpener.h"
#include "ui/DialogSeam.h"
#include "ui/LockwellApplication.h"
#include "ui/ScreenshotDialogs.h"
#include "ui/ScreenshotScene.h"
#include "ui/frmMain.h"

#include <QCommandLineParser>
#include <QDialog>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

// While a picture is taken nobody is there to answer a dialog: messages go to standard error and every question
// is answered as if it had been closed.
class TConsoleDialogSeam : public IDialogSeam
{
public:
    using IDialogSeam::IDialogSeam;

protected:
    // The answer follows the buttons offered: Cancel whenever it is among them, OK for an OK-only
    // box, Close for a Close-only box, and No otherwise.
    TModalResult doMessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons buttons, TMsgDlgBtn) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        if (buttons & mbCancel)
            return mrCancel;
        if (buttons == mbOK)
            return mrOk;
        return buttons == mbClose ? mrClose : mrNo;
    }
    // A dialog run this way returns 0 at once without being shown, which is QDialog::Rejected.
    int doExecDialog(QDialog&) override { return 0; }
    QString doChooseFile(FileChoice, const QString&, const QString&, const QStringList&, const QString&) override
    {
        // File choices come back empty, the same as for a dialog closed without a choice.
        return {};
    }
    QString doChooseDirectory(const QString&, const QString&) override { return {}; }
};

// One line of standard input, without its line end; the buffer it passed through is wiped.
QString readSecretLine()
{
    std::string line;
    std::getline(std::cin, line);
    // A CR left by a CRLF line end is dropped, so it does not become part of the password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    QString text = QString::fromUtf8(line.data(), qsizetype(line.size()));
    // The std::string's bytes are overwritten before it is destroyed. The QString made from it is
    // returned and must be wiped by the caller.
    std::fill(line.begin(), line.end(), '\0');
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    // Core dumps are turned off before anything else runs, so no later secret can end up in one.
    DisableCoreDumps();
    TLockwellApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lockwell"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LOCKWELL_VERSION));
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
    const QCommandLineOption open(QStringLiteral("open"), QStringLiteral("Open the database <file> in a tab."),
                                  QStringLiteral("file"));
    const QCommandLineOption passwordStdin(
        QStringLiteral("password-stdin"),
        QStringLiteral("With --open: read the master password from the first line of standard input and log in."));
    const QCommandLineOption keyFile(QStringLiteral("key-file"),
                                     QStringLiteral("With --password-stdin: the database's key file."),
                                     QStringLiteral("file"));
    const QCommandLineOption show(
        QStringLiteral("show"),
        QStringLiteral("With --password-stdin: the list to show: folder:PATH, favorites, trash or search:TEXT."),
        QStringLiteral("list"));
    const QCommandLineOption favorite(
        QStringLiteral("favorite"),
        QStringLiteral("With --password-stdin: show the entry FOLDER/NAME as a favourite (in memory only)."),
        QStringLiteral("entry"));
    // The help text lists the names TScreenshotDialog knows, the same list the check below uses.
    const QCommandLineOption dialog(
        QStringLiteral("dialog"),
        QStringLiteral("With --screenshot: picture the dialog <name> over the window, filled with sample values: %1.")
            .arg(TScreenshotDialog::Names().join(QStringLiteral(", "))),
        QStringLiteral("name"));
    const QCommandLineOption page(QStringLiteral("page"),
                                  QStringLiteral("With --screenshot: the Home tab's page: local, usb, recent or ftp."),
                                  QStringLiteral("name"));
    const QCommandLineOption volume(QStringLiteral("volume"),
                                    QStringLiteral("With --screenshot: a folder the USB page offers as a volume."),
                                    QStringLiteral("folder"));
    const QCommandLineOption popup(
        QStringLiteral("popup"),
        QStringLiteral("With --password-stdin: open the pop-up menu <name> over the view (list, tree or new), or drag "
                       "the first entry of the list over the tree (drag)."),
        QStringLiteral("name"));
    const QCommandLineOption addonPort(
        QStringLiteral("addon-port"),
        QStringLiteral("The port on 127.0.0.1 the browser add-ons reach the program on (default %1).")
            .arg(TAddonService::DefaultPort),
        QStringLiteral("port"));
    parser.addOptions(
        {screenshot, delay, open, passwordStdin, keyFile, show, favorite, dialog, page, volume, popup, addonPort});
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Local databases to open, each in its tab."),
                                 QStringLiteral("[file...]"));
    // process() handles --help itself and ends the program on an unknown option or a missing
    // value.
    parser.process(app);

    const bool picture = parser.isSet(screenshot);
    TScreenshotScene scene;
    scene.OpenFile = parser.value(open);
    scene.Login = parser.isSet(passwordStdin);
    scene.KeyFile = parser.value(keyFile);
    // Exit code 2 means a wrong combination of options and comes before anything is read or shown.
    if (scene.Login && scene.OpenFile.isEmpty()) {
        std::fprintf(stderr, "--password-stdin needs --open\n");
        return 2;
    }
    if (picture) {
        scene.Show = parser.value(show);
        scene.Favorites = parser.values(favorite);
        scene.HomePage = parser.value(page);
        scene.Volumes = parser.values(volume);
        scene.Popup = parser.value(popup);
        if (const QString problem = CheckSceneShow(scene.Show); !problem.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(problem));
            return 2;
        }
        if (parser.isSet(dialog) && !TScreenshotDialog::Names().contains(parser.value(dialog))) {
            std::fprintf(stderr, "unknown dialog %s\n", qPrintable(parser.value(dialog)));
            return 2;
        }
    } else if (parser.isSet(show) || parser.isSet(favorite) || parser.isSet(dialog)) {
        std::fprintf(stderr, "--show, --favorite and --dialog go with --screenshot\n");
        return 2;
    }
    quint16 port = TAddonService::DefaultPort;
    if (parser.isSet(addonPort)) {
        bool number = false;
        const uint chosen = parser.value(addonPort).toUInt(&number);
        // A port must be a number from 1 to 65535 and cannot go with --screenshot. A text such as
        // "abc" fails toUInt and is refused.
        if (picture || !number || chosen == 0 || chosen > 65535) {
            std::fprintf(stderr, "--addon-port needs a port from 1 to 65535 and goes without --screenshot\n");
            return 2;
        }
        port = quint16(chosen);
    }
    // The password line is read before any window is made, and only with --password-stdin.
    // Otherwise the password stays empty.
    QString password = scene.Login ? readSecretLine() : QString();

    SystemState system;
    ClipboardService clipboard;
    UrlOpener urls;

    TSettings& settings = ProgramSettings();
    QString settingsError;
    // A failure to read the settings does not stop start-up. Its message is shown once the event
    // loop runs.
    const bool settingsRead = settings.LoadSettings(system.screenWorkArea(), &settingsError);
    // The language is installed before the window is made, so that every text is created in it.
    TTranslations translations;
    translations.Apply(LanguageCodeFor(settings.LanguageUI));

    TDialogDepth depth;
    std::unique_ptr<IDialogSeam> dialogSeam;
    TQtDialogSeam* qtDialogs = nullptr;
    // A picture run answers dialogs on the console. Otherwise the Qt seam is also kept as a raw
    // pointer, so it can be given the window as parent once the window exists.
    if (picture) {
        dialogSeam = std::make_unique<TConsoleDialogSeam>(depth);
    } else {
        auto real = std::make_unique<TQtDialogSeam>(depth);
        qtDialogs = real.get();
        dialogSeam = std::move(real);
    }
    IDialogSeam& dialogs = *dialogSeam;
    TMainFormServices services;
    TDatabaseFileOpener opener;
    services.opener = &opener;
    services.settings = &settings;
    services.dialogs = &dialogs;
    services.platform.clipboard = &clipboard;
    services.platform.urlOpener = &urls;
    services.platform.system = &system;
    // The browser add-ons reach the program on 127.0.0.1; a picture run leaves the port to a running program.
    services.addonPort = picture ? -1 : port;
    services.translations = &translations;

    TfrmMain form(services);
    // Only the Qt seam needs a parent widget. The console seam shows nothing.
    if (qtDialogs)
        qtDialogs->setParentWidget(&form);
    // Exceptions that reach the application go to the window. The form is captured by reference
    // and lives until main returns.
    app.setExceptionHandler([&form](std::exception_ptr error) { form.ApplicationException(error); });
    form.show();
    if (!settingsRead)
        QTimer::singleShot(0, &form, [&] { dialogs.showError(settingsError); });
    // Files named on the command line (as a file manager passes them) open after the first showing has run.
    for (const QString& file : parser.positionalArguments())
        QTimer::singleShot(0, &form, [&form, file] { form.OpenLocalFile(file); });

    // The sample dialog of a picture; it goes before the window does.
    std::unique_ptr<TScreenshotDialog> sample;
    // The scene is applied only for a picture or an --open. A plain run with only positional files
    // skips it.
    if (picture || !scene.OpenFile.isEmpty()) {
        // After the first showing has run: the database named with --open is opened (and logged in with
        // --password-stdin). A database that cannot be opened or logged in to ends the run with the reason on
        // standard error, so that a caller feeding the password learns of it. A picture is taken after the window
        // has been given time to draw.
        QObject::connect(
            &form, &TfrmMain::started, &form,
            [&] {
                // The password is moved into the scene call, and WipeString then clears whatever
                // remains in the variable.
                const QString problem = ApplyScreenshotScene(form, scene, std::move(password));
                WipeString(password);
                if (!problem.isEmpty()) {
                    std::fprintf(stderr, "%s\n", qPrintable(problem));
                    // exit(1) makes app.exec() return 1, which main returns after wiping once
                    // more.
                    QCoreApplication::exit(1);
                    return;
                }
                // Without a picture, the opened database stays open and the program runs on
                // normally.
                if (!picture)
                    return;
                const QString file = parser.value(screenshot);
                QWidget* pictured = &form;
                if (parser.isSet(dialog)) {
                    // The dialog is kept in sample, outside the lambda, so it stays alive until
                    // the delayed grab has run.
                    sample = TScreenshotDialog::Make(parser.value(dialog), form);
                    sample->dialog().show();
                    pictured = &sample->dialog();
                }
                // A pop-up is a window of its own: the screen holds it and the window under it.
                const bool screen = !scene.Popup.isEmpty();
                // A delay text that is not a number gives 0 from toInt, so the grab happens on the
                // next turn of the loop.
                QTimer::singleShot(parser.value(delay).toInt(), &form, [pictured, file, screen] {
                    // grabWindow(0) takes the whole screen the widget is on, pop-up included.
                    // grab() renders only the widget itself.
                    const QPixmap shot = screen ? pictured->screen()->grabWindow(0) : pictured->grab();
                    const bool saved = shot.save(file, "PNG");
                    if (!saved)
                        std::fprintf(stderr, "could not write %s\n", qPrintable(file));
                    // The exit code is 0 only when the PNG file was written.
                    QCoreApplication::exit(saved ? 0 : 1);
                });
            },
            Qt::SingleShotConnection);
    }
    const int result = app.exec();
    // The password is wiped again here, which covers a run in which the started handler never ran.
    WipeString(password);
    return result;
}
