#include "OAuthMock.h"

#include <QCryptographicHash>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTimer>

namespace testsupport {

namespace {

// Base-36 digits of a random 64-bit number, at most 13 characters, so codes and tokens differ from
// one another and between runs.
QString randomText()
{
    return QString::number(QRandomGenerator::global()->generate64(), 36);
}

// The PKCE S256 transform: SHA-256 of the verifier, base64url without padding. A 32-byte digest
// always gives 43 characters, the length authorizeProblem() checks.
QString challengeOf(const QString& verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

OAuthMock::OAuthMock(HttpServer& server) : FServer(server)
{
    FServer.route("GET", QStringLiteral("/oauth2/authorize"),
                  [](const HttpRequest&) { return HttpResponse::bytes("<html>consent</html>", "text/html"); });
    FServer.route("POST", QStringLiteral("/oauth2/token"),
                  [this](const HttpRequest& request) { return token(request); });
}

QString OAuthMock::authorizeUrl() const
{
    return FServer.url(QStringLiteral("/oauth2/authorize"));
}

QString OAuthMock::tokenUrl() const
{
    return FServer.url(QStringLiteral("/oauth2/token"));
}

std::function<bool(const QUrl&)> OAuthMock::browser(Answer answer)
{
    // Every answer, Ignore included, first records the address, challenge and return address, so
    // authorizeProblem() and a later exchange see this sign-in.
    return [this, answer](const QUrl& url) {
        FLastAuthorize = url;
        const QUrlQuery query(url);
        FChallenge = query.queryItemValue(QStringLiteral("code_challenge"), QUrl::FullyDecoded);
        FRedirect = query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded);
        const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
        QUrl back(FRedirect);
        QUrlQuery backQuery;
        switch (answer) {
        case Answer::Approve:
            FCode = QStringLiteral("code-") + randomText();
            backQuery.addQueryItem(QStringLiteral("code"), FCode);
            backQuery.addQueryItem(QStringLiteral("state"), state);
            break;
        case Answer::Refuse:
            backQuery.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
            backQuery.addQueryItem(QStringLiteral("state"), state);
            break;
        case Answer::WrongState:
            FCode = QStringLiteral("code-") + randomText();
            backQuery.addQueryItem(QStringLiteral("code"), FCode);
            backQuery.addQueryItem(QStringLiteral("state"), QStringLiteral("forged-") + randomText());
            break;
        // Nothing is scheduled and the function still reports success, so the client waits for a
        // return that never comes. A code from an earlier sign-in that was never exchanged stays
        // valid.
        case Answer::Ignore:
            return true;
        }
        back.setQuery(backQuery);
        // A zero timer makes the return arrive only once control is back in the event loop. The
        // call is tied to the server, so it is dropped if the server is destroyed first.
        QTimer::singleShot(0, &FServer, [this, back] { callBack(back); });
        return true;
    };
}

void OAuthMock::callBack(const QUrl& url)
{
    // The manager is created on first use and then kept, because replies need it alive until they
    // finish. Each reply deletes itself when done, and its answer is ignored.
    if (!FBrowser)
        FBrowser = std::make_unique<QNetworkAccessManager>();
    QNetworkReply* reply = FBrowser->get(QNetworkRequest(url));
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

QString OAuthMock::authorizeProblem() const
{
    const QUrlQuery query(FLastAuthorize);
    auto value = [&query](const char* name) { return query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded); };
    // Checks run in order and the first failure is the message; an empty string means the address
    // passed all of them.
    if (FLastAuthorize.isEmpty())
        return QStringLiteral("the browser was never opened");
    if (!FLastAuthorize.toString().startsWith(authorizeUrl() + QLatin1Char('?')))
        return QStringLiteral("not the authorization address: ") + FLastAuthorize.toString();
    if (value("response_type") != QLatin1String("code"))
        return QStringLiteral("response_type is not code");
    if (value("client_id") != QLatin1String(ClientId))
        return QStringLiteral("wrong client_id ") + value("client_id");
    if (!value("redirect_uri").startsWith(QLatin1String("http://127.0.0.1:")))
        return QStringLiteral("return address not on the loopback: ") + value("redirect_uri");
    if (value("code_challenge_method") != QLatin1String("S256") || value("code_challenge").size() != 43)
        return QStringLiteral("no S256 challenge");
    if (value("state").isEmpty())
        return QStringLiteral("no state");
    return QString();
}

void OAuthMock::issue()
{
    // Each issue takes a new serial, so tokens from successive sign-ins differ even in their
    // prefix. A new sign-in also lifts an earlier revocation.
    ++FSerial;
    FAccess = QStringLiteral("access-%1-%2").arg(FSerial).arg(randomText());
    FRefresh = QStringLiteral("refresh-%1-%2").arg(FSerial).arg(randomText());
    FRefreshRevoked = false;
}

void OAuthMock::expireAccessToken()
{
    // A value the token route never handed out, so authorized() fails for every request until a
    // refresh or a new sign-in replaces it. The refresh token is untouched.
    FAccess = QStringLiteral("never-issued-") + randomText();
}

void OAuthMock::revokeRefreshToken()
{
    FRefreshRevoked = true;
}

bool OAuthMock::authorized(const HttpRequest& request) const
{
    // Before any token is issued every request is refused, even one that carries a bare "Bearer ".
    return !FAccess.isEmpty() && request.header("authorization") == "Bearer " + FAccess.toLatin1();
}

HttpResponse OAuthMock::unauthorized()
{
    return HttpResponse::json(
        {{QStringLiteral("error"), QJsonObject{{QStringLiteral("code"), 401},
                                               {QStringLiteral("message"), QStringLiteral("Invalid Credentials")}}}},
        401);
}

HttpResponse OAuthMock::token(const HttpRequest& request)
{
    const QUrlQuery form = request.form();
    auto value = [&form](const char* name) { return form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded); };
    const HttpResponse refused = HttpResponse::json({{QStringLiteral("error"), QStringLiteral("invalid_grant")}}, 400);
    // The client check comes before the grant type, so wrong credentials give 401 invalid_client
    // even for an unknown grant.
    if (value("client_id") != QLatin1String(ClientId) || value("client_secret") != QLatin1String(ClientSecret))
        return HttpResponse::json({{QStringLiteral("error"), QStringLiteral("invalid_client")}}, 401);
    const QString grant = value("grant_type");
    if (grant == QLatin1String("authorization_code")) {
        // A code is good for one exchange, with the verifier of its challenge and the same return address.
        const bool good = !FCode.isEmpty() && value("code") == FCode && value("redirect_uri") == FRedirect &&
                          challengeOf(value("code_verifier")) == FChallenge;
        // The code is cleared whether or not the exchange succeeds, so a replayed or retried code
        // is always refused with invalid_grant.
        FCode.clear();
        if (!good)
            return refused;
        ++FCodeExchanges;
        issue();
        return HttpResponse::json({{QStringLiteral("access_token"), FAccess},
                                   {QStringLiteral("token_type"), QStringLiteral("bearer")},
                                   {QStringLiteral("expires_in"), 14400},
                                   {QStringLiteral("refresh_token"), FRefresh}});
    }
    if (grant == QLatin1String("refresh_token")) {
        // After revokeRefreshToken(), refreshing fails until the next code exchange calls issue().
        if (FRefreshRevoked || FRefresh.isEmpty() || value("refresh_token") != FRefresh)
            return refused;
        ++FRefreshes;
        // The serial advances here too, so the refreshed token differs from every earlier one and
        // the previous access token stops passing authorized().
        FAccess = QStringLiteral("access-%1-%2").arg(++FSerial).arg(randomText());
        // Like most services, no new refresh token: the client keeps its own.
        return HttpResponse::json({{QStringLiteral("access_token"), FAccess},
                                   {QStringLiteral("token_type"), QStringLiteral("bearer")},
                                   {QStringLiteral("expires_in"), 14400}});
    }
    return HttpResponse::json({{QStringLiteral("error"), QStringLiteral("unsupported_grant_type")}}, 400);
}

} // namespace testsupport
