#include "addon/HandshakeCheck.h"

#include <QList>
#include <QRegularExpression>

namespace {

// The value of a header (names compared without case); `count` receives how often it occurs.
QByteArray headerValue(const QList<QByteArray>& lines, const QByteArray& name, int& count)
{
    QByteArray value;
    count = 0;
    // Every occurrence is counted and the last value is kept, so a repeated header is caught by
    // its count.
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        // A line starting with a colon has no name and is skipped. The name is trimmed before the
        // case-free comparison.
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            value = line.mid(colon + 1).trimmed();
            ++count;
        }
    }
    return value;
}

} // namespace

bool IsExtensionOrigin(const QString& origin)
{
    // The pattern is anchored at both ends, so nothing may follow the identifier, not even a slash
    // or a port.
    static const QRegularExpression pattern(QStringLiteral("^(chrome|moz)-extension://[A-Za-z0-9._-]+$"));
    return pattern.match(origin).hasMatch();
}

THandshakeCheck CheckHandshake(const QByteArray& head, quint16 port)
{
    // Splitting on LF leaves a CR at the end of each line, and trimmed() removes it from the
    // values.
    const QList<QByteArray> lines = head.split('\n');
    if (lines.isEmpty() || !lines.front().startsWith("GET "))
        return {};
    int hosts = 0;
    int origins = 0;
    const QByteArray host = headerValue(lines, "Host", hosts);
    const QString origin = QString::fromLatin1(headerValue(lines, "Origin", origins));
    const QByteArray portText = ':' + QByteArray::number(port);
    // The IP form must match exactly. The name form is compared after lowering the whole header,
    // so "LocalHost:25109" passes for port 25109.
    const bool hostOk = hosts == 1 && (host == "127.0.0.1" + portText || host.toLower() == "localhost" + portText);
    if (!hostOk || origins != 1 || !IsExtensionOrigin(origin))
        return {};
    return {true, origin};
}
