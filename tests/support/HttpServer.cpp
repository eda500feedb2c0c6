/*
 * A minimal HTTP/1.1 server on a loopback port chosen by the system. accept buffers each
 * connection's bytes until the headers and Content-Length worth of body have arrived, then parses
 * them into an HttpRequest. answer records the request, picks the handler from the routes and
 * writes one response before closing the connection. The HttpResponse factories build the answers,
 * and Drop and CutAfter let a handler act out a broken connection or a cut-off body.
 */
#include "HttpServer.h"

#include <QJsonDocument>
#include <memory>

namespace testsupport {

QJsonObject HttpRequest::json() const
{
    // Invalid JSON, or JSON that is not an object, gives an empty object.
    return QJsonDocument::fromJson(Body).object();
}

QUrlQuery HttpRequest::form() const
{
    // A form encodes a space as "+"; QUrlQuery reads "+" as itself.
    QByteArray text = Body;
    // For example, "a+b%2B" becomes "a%20b%2B", which reads back as "a b+".
    text.replace('+', "%20");
    return QUrlQuery(QString::fromLatin1(text));
}

QJsonObject HttpRequest::jsonHeader(const QByteArray& name) const
{
    return QJsonDocument::fromJson(header(name)).object();
}

HttpResponse HttpResponse::json(const QJsonObject& body, int status)
{
    HttpResponse response;
    response.Status = status;
    response.Headers = {{"Content-Type", "application/json"}};
    // The body is written compactly, as one line without indentation.
    response.Body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return response;
}

HttpResponse HttpResponse::bytes(const QByteArray& body, const QByteArray& contentType)
{
    HttpResponse response;
    response.Headers = {{"Content-Type", contentType}};
    response.Body = body;
    return response;
}

HttpResponse HttpResponse::status(int status, const QByteArray& text)
{
    HttpResponse response = bytes(text, "text/plain");
    response.Status = status;
    return response;
}

HttpResponse HttpResponse::dropped()
{
    HttpResponse response;
    response.Drop = true;
    return response;
}

HttpServer::HttpServer()
{
    connect(&FServer, &QTcpServer::newConnection, this, &HttpServer::accept);
    // Port 0 lets the system choose the port; url() reports the port it chose.
    FServer.listen(QHostAddress::LocalHost, 0);
}

HttpServer::~HttpServer() = default;

QString HttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void HttpServer::route(const QByteArray& method, const QString& path, Handler handler)
{
    // Registering the same method and path again replaces the earlier handler.
    removeRoute(method, path);
    FRoutes.append({method, path, std::move(handler)});
}

void HttpServer::removeRoute(const QByteArray& method, const QString& path)
{
    FRoutes.removeIf([&](const TRoute& route) { return route.Method == method && route.Path == path; });
}

QList<HttpRequest> HttpServer::requestsTo(const QString& path) const
{
    QList<HttpRequest> found;
    for (const HttpRequest& request : FRequests) {
        if (request.Path == path)
            found.append(request);
    }
    return found;
}

void HttpServer::accept()
{
    while (QTcpSocket* socket = FServer.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        // The buffer is shared per connection and kept alive by the lambda between readyRead
        // calls. The handler waits first for the blank line, then for Content-Length bytes of
        // body; a missing length counts as 0. Header names are stored lowercased.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            HttpRequest request;
            const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.Method = first.value(0);
            const QUrl target(QString::fromLatin1(first.value(1)));
            // The path is fully decoded, so "%2F" becomes "/". The query stays encoded for
            // QUrlQuery.
            request.Path = target.path(QUrl::FullyDecoded);
            request.Query = QUrlQuery(target.query(QUrl::FullyEncoded));
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.Headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            const qint64 length = request.header("content-length").toLongLong();
            if (buffer->size() < headerEnd + 4 + length)
                return;
            request.Body = buffer->mid(headerEnd + 4, length);
            buffer->clear();
            answer(socket, request);
        });
    }
}

void HttpServer::answer(QTcpSocket* socket, const HttpRequest& request)
{
    FRequests.append(request);
    HttpResponse response = HttpResponse::status(404, "no route");
    // Routes are tried newest first, so a later route shadows an earlier overlapping one; a
    // trailing "*" means a prefix match. Anything unmatched gets 404 "no route".
    for (auto it = FRoutes.crbegin(); it != FRoutes.crend(); ++it) {
        const bool prefix = it->Path.endsWith(QLatin1Char('*'));
        const bool matches = prefix ? request.Path.startsWith(it->Path.chopped(1)) : request.Path == it->Path;
        if (it->Method == request.Method && matches) {
            response = it->Run(request);
            break;
        }
    }
    // Drop aborts without writing any bytes, like a reset connection.
    if (response.Drop) {
        socket->abort();
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.Status) + " Status\r\n";
    for (const auto& [name, value] : response.Headers)
        out += name + ": " + value + "\r\n";
    // Content-Length always states the full body size, so with CutAfter the client gets fewer
    // bytes than announced. Connection: close means one request per connection.
    out += "Content-Length: " + QByteArray::number(response.Body.size()) + "\r\nConnection: close\r\n\r\n";
    out += response.CutAfter >= 0 ? response.Body.left(response.CutAfter) : response.Body;
    socket->write(out);
    socket->disconnectFromHost();
}

} // namespace testsupport
