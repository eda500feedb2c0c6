/*
 * Tests check the thin platform wrappers against Qt itself. The clipboard service is tested for
 * adding an extra MIME format to text only when the text is marked secret. The URL opener is
 * tested for passing valid addresses and existing file paths to QDesktopServices, where handlers
 * installed for the test catch them instead of a real program. The system state is tested for
 * reporting the primary screen's available geometry as the work area.
 */
#include "platform/ClipboardService.h"
#include "platform/SystemState.h"
#include "platform/UrlOpener.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

TEST(ClipboardService, SecretTextCarriesThePasswordManagerHint)
{
    ClipboardService clipboard;
    // One secret and one plain text, so both the presence and the absence of the hint format are
    // checked on the same service.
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
            // A secret entry must also carry the exact payload "secret" in the hint format, not
            // merely have the format present.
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
    // URLs are stored in the order the opener hands them over, which the index checks at the end
    // rely on.
    QList<QUrl> urls;
public slots:
    void handle(const QUrl& url) { urls << url; }
};

TEST(UrlOpener, HandsValidAddressesOverAndRefusesTextsWithoutScheme)
{
    UrlSink sink;
    // QDesktopServices calls the handler by method name, so `handle` has to be a slot; that is why
    // the class has Q_OBJECT and the file includes its moc output at the end.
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
    // The empty text, the blank one, the text without a scheme and the path to a missing file must
    // all be refused before reaching a handler, so the sink ends with exactly the three valid
    // addresses.
    for (const char* bad : {"", "   ", "no scheme here", "/does/not/exist.txt"})
        EXPECT_FALSE(opener.openUrl(QString::fromLatin1(bad))) << bad;

    // The handlers are removed before the ASSERT below, so a failure there cannot leave Qt holding
    // handlers that point at the sink after it is destroyed.
    for (const char* scheme : {"https", "file", "lwtest"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    ASSERT_EQ(sink.urls.size(), 3);
    EXPECT_EQ(sink.urls[0], QUrl(QStringLiteral("https://example.org/a?b=c")));
    EXPECT_EQ(sink.urls[1].scheme(), QStringLiteral("lwtest"));
    // A plain local path is passed on as a file URL, so a space in the name survives the
    // conversion.
    EXPECT_EQ(sink.urls[2], QUrl::fromLocalFile(document));
}

TEST(SystemState, WorkAreaIsThePrimaryScreensAvailableArea)
{
    SystemState state;
    const QRect area = state.screenWorkArea();
    EXPECT_FALSE(area.isEmpty());
    EXPECT_EQ(area, QGuiApplication::primaryScreen()->availableGeometry());
}

#include "PlatformTests.moc"
