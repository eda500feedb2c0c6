#include "platform/ClipboardService.h"
#include "platform/SystemState.h"
#include "platform/UrlOpener.h"

#include "UiTestHelpers.h"
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

TEST(ClipboardService, SecretTextCarriesThePasswordManagerHint)
{
    ClipboardService clipboard;
    const struct
    {
        QString text;
        bool secret;
    } cases[] = {{QStringLiteral("s3cr3t!"), true}, {QStringLiteral("alice"), false}};
    for (const auto& c : cases) {
        clipboard.setText(c.text, c.secret);
        EXPECT_EQ(clipboard.text(), c.text);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        const QString hintType = QString::fromLatin1(ClipboardService::passwordManagerHintType());
        EXPECT_EQ(data->hasFormat(hintType), c.secret) << c.text.toStdString();
        if (c.secret) {
            EXPECT_EQ(data->data(hintType), QByteArray("secret"));
        }
    }
    clipboard.clear();
    EXPECT_TRUE(clipboard.text().isEmpty());
}

// Receives what the desktop-services layer would hand to the default handler.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void handle(const QUrl& url) { urls << url; }
};

TEST(UrlOpener, HandsValidAddressesOverAndRefusesTextsWithoutScheme)
{
    UrlSink sink;
    for (const char* scheme : {"https", "file", "lwtest"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &sink, "handle");
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("notes with space.txt"));
    {
        QFile f(document);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    UrlOpener opener;
    EXPECT_TRUE(opener.openUrl(QStringLiteral("https://example.org/a?b=c")));
    EXPECT_TRUE(opener.openUrl(QStringLiteral("lwtest:thing")));
    EXPECT_TRUE(opener.openUrl(document));
    for (const char* bad : {"", "   ", "no scheme here", "/does/not/exist.txt"})
        EXPECT_FALSE(opener.openUrl(QString::fromLatin1(bad))) << bad;

    for (const char* scheme : {"https", "file", "lwtest"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    ASSERT_EQ(sink.urls.size(), 3);
    EXPECT_EQ(sink.urls[0], QUrl(QStringLiteral("https://example.org/a?b=c")));
    EXPECT_EQ(sink.urls[1].scheme(), QStringLiteral("lwtest"));
    EXPECT_EQ(sink.urls[2], QUrl::fromLocalFile(document));
}

TEST(SystemState, WithoutX11TheIdleTimeRestartsOnApplicationInput)
{
    SystemState state;
    if (x11IdleMilliseconds())
        GTEST_SKIP() << "running on an X display: the server's count is used";
    uitest::wait(30);
    const double before = state.secondsSinceLastInput();
    EXPECT_GE(before, 0.03);

    QWidget target;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&target, &press);
    EXPECT_LT(state.secondsSinceLastInput(), before);

    // Events that are not user input leave the count running.
    uitest::wait(30);
    const double afterWait = state.secondsSinceLastInput();
    QEvent paint(QEvent::UpdateRequest);
    QApplication::sendEvent(&target, &paint);
    EXPECT_GE(state.secondsSinceLastInput(), afterWait);
}

TEST(SystemState, OnAnXDisplayTheServersCountIsUsed)
{
    if (!x11IdleMilliseconds())
        GTEST_SKIP() << "no X display (the suite normally runs offscreen)";
    SystemState state;
    const double server = static_cast<double>(*x11IdleMilliseconds()) / 1000.0;
    const double reported = state.secondsSinceLastInput();
    EXPECT_GE(reported, server);
    EXPECT_LT(reported - server, 5.0);
}

TEST(SystemState, WorkAreaIsThePrimaryScreensAvailableArea)
{
    SystemState state;
    const QRect area = state.screenWorkArea();
    EXPECT_FALSE(area.isEmpty());
    EXPECT_EQ(area, QGuiApplication::primaryScreen()->availableGeometry());
}

#include "PlatformTests.moc"
