// Two roles for the auto-complete test under a real X server.
//   autotype_probe target        shows a sign-in window, prints "ready X Y" (the user-name box's screen centre),
//                                and on Return in the password box prints both boxes in hex and quits
//   autotype_probe type X Y USER PASSWORD
//                                types the default sequence for that entry at X Y through XTest and the X
//                                clipboard, then prints the result code and what the clipboard holds (hex)

#include "autotype/AutoTypeEngine.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "platform/ClipboardService.h"
#include "platform/XTestInputEvents.h"
#include "ui/ClipboardKeeper.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

void say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int runTarget(QApplication& app)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Probe sign-in"));
    auto* user = new QLineEdit(&window);
    auto* password = new QLineEdit(&window);
    user->setObjectName(QStringLiteral("edtUser"));
    password->setObjectName(QStringLiteral("edtPassword"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(user);
    layout->addWidget(password);
    window.setGeometry(50, 50, 300, 120);
    QObject::connect(password, &QLineEdit::returnPressed, &app, [&] {
        say(QStringLiteral("user ") + QString::fromLatin1(user->text().toUtf8().toHex()));
        say(QStringLiteral("password ") + QString::fromLatin1(password->text().toUtf8().toHex()));
        app.quit();
    });
    window.show();
    window.activateWindow();
    // Report once the window is on the screen and laid out; give up after a while so that a lost test never
    // leaves the window behind.
    QTimer::singleShot(500, &window, [&] {
        const QPoint centre = user->mapToGlobal(user->rect().center());
        say(QStringLiteral("ready %1 %2").arg(centre.x()).arg(centre.y()));
    });
    QTimer::singleShot(30000, &app, &QApplication::quit);
    return app.exec();
}

int runTypist(const QStringList& args)
{
    const QPoint point(args.value(2).toInt(), args.value(3).toInt());
    TInfo2Item entry;
    entry.Template = TPassFile::DefaultTemplate();
    entry.SetLogin(args.value(4));
    entry.SetPass(args.value(5));

    XTestInputEvents input;
    ClipboardService clipboard;
    TClipboardKeeper keeper(&clipboard);
    TAutoTypeEngine engine(input, keeper);
    const TAutoTypeResult result = engine.AutoType(entry, point, engine.ChooseTarget(point));
    say(QStringLiteral("result %1").arg(int(result)));
    say(QStringLiteral("clipboard ") + QString::fromLatin1(clipboard.text().toUtf8().toHex()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("target"))
        return runTarget(app);
    if (args.value(1) == QLatin1String("type") && args.size() == 6)
        return runTypist(args);
    say(QStringLiteral("usage: autotype_probe target | type X Y USER PASSWORD"));
    return 2;
}
