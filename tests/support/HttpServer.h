#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

// A small HTTP/1.1 server on 127.0.0.1 (a free port) that stands in for a cloud service. Each test registers the
// routes it needs; every request is recorded for the test's asserts. One request per connection; bodies by
// Content-Length. It runs on the test's own event loop, so a test waits for the client (waitForFinished()).
namespace testsupport {

struct HttpRequest
{
    QByteArray Method;
    QString Path; // decoded, without the query
    QUrlQuery Query;
    QMap<QByteArray, QByteArray> Headers; // names in lower case
    QByteArray Body;

    QByteArray header(const QByteArray& name) const { return Headers.value(name.toLower()); }
    QJsonObject json() const;
    // A form body (application/x-www-form-urlencoded) as a query.
    QUrlQuery form() const;
    // The JSON in a header (the way some services pass their arguments).
    QJsonObject jsonHeader(const QByteArray& name) const;
};

struct HttpResponse
{
    int Status = 200;
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    // Sends only this many bytes of the body (with the full Content-Length) and then drops the connection, as a
    // broken network would; -1 sends everything.
    qint64 CutAfter = -1;
    // Drops the connection without any answer (a request lost with the network).
    bool Drop = false;

    static HttpResponse json(const QJsonObject& body, int status = 200);
    static HttpResponse bytes(const QByteArray& body, const QByteArray& contentType = "application/octet-stream");
    static HttpResponse status(int status, const QByteArray& text = {});
    static HttpResponse dropped();
};

class HttpServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    HttpServer();
    ~HttpServer() override;

    bool isListening() const { return FServer.isListening(); }
    quint16 port() const { return FServer.serverPort(); }
    // "http://127.0.0.1:<port>" followed by path.
    QString url(const QString& path = {}) const;

    // Answers requests of that method to that path. A path ending in "*" matches every path starting with what
    // precedes it. A later route for the same method and path replaces the earlier one; unmatched requests get 404.
    void route(const QByteArray& method, const QString& path, Handler handler);
    void removeRoute(const QByteArray& method, const QString& path);

    const QList<HttpRequest>& requests() const { return FRequests; }
    // The recorded requests to exactly that path (any method).
    QList<HttpRequest> requestsTo(const QString& path) const;
    void clearRequests() { FRequests.clear(); }

private:
    struct TRoute
    {
        QByteArray Method;
        QString Path;
        Handler Run;
    };
    void accept();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const HttpRequest& request);

    QTcpServer FServer;
    QList<TRoute> FRoutes;
    QList<HttpRequest> FRequests;
};

} // namespace testsupport
