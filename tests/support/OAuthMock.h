#pragma once

#include "HttpServer.h"

#include <QNetworkAccessManager>
#include <QUrl>
#include <functional>
#include <memory>

// The authorization and token endpoints of a cloud service on a test HttpServer, and a stand-in for the user's
// browser. The browser function is what an adapter gets as its "open URL" function: it checks the authorization
// address it is given (client, return address, PKCE challenge, state) and then calls the return address the way
// the service sends the browser back after the user's answer. The token endpoint checks the code and the PKCE
// verifier, and issues and refreshes tokens; the service's routes ask authorized() whether a request's bearer
// token is the current access token.
namespace testsupport {

class OAuthMock
{
public:
    static constexpr const char* ClientId = "lockwell-test-client";
    static constexpr const char* ClientSecret = "lockwell-test-secret";

    explicit OAuthMock(HttpServer& server);

    QString authorizeUrl() const; // the address to configure as the service's AuthorizeUrl
    QString tokenUrl() const;     // the address to configure as the service's TokenUrl

    enum class Answer {
        Approve,    // the user consents: the return address gets the code and the state
        Refuse,     // the user refuses: the return address gets error=access_denied
        WrongState, // a forged return: a code with another state
        Ignore,     // the user closes the browser: nothing comes back
    };
    // Plays the browser for the next sign-in. The return address is called from the event loop after the function
    // returned, as a real browser would.
    std::function<bool(const QUrl&)> browser(Answer answer = Answer::Approve);

    // The authorization address of the last sign-in (empty before), and whether it carried everything a PKCE
    // sign-in needs (response_type=code, the client, a loopback return address, an S256 challenge, a state).
    const QUrl& lastAuthorizeUrl() const { return FLastAuthorize; }
    QString authorizeProblem() const;

    // The tokens issued last (empty before the first sign-in).
    QString accessToken() const { return FAccess; }
    QString refreshToken() const { return FRefresh; }
    // The current access token is refused from now on (401); the refresh token still gives a new one.
    void expireAccessToken();
    // The refresh token is refused from now on (the user withdrew the application's access).
    void revokeRefreshToken();

    // Whether the request carries "Authorization: Bearer <current access token>".
    bool authorized(const HttpRequest& request) const;
    // The service's answer to a request without a valid token.
    static HttpResponse unauthorized();

    int codeExchanges() const { return FCodeExchanges; }
    int refreshes() const { return FRefreshes; }

private:
    HttpResponse token(const HttpRequest& request);
    void callBack(const QUrl& url);
    void issue();

    HttpServer& FServer;
    std::unique_ptr<QNetworkAccessManager> FBrowser;
    QUrl FLastAuthorize;
    QString FChallenge;
    QString FCode;
    QString FRedirect;
    QString FAccess;
    QString FRefresh;
    bool FRefreshRevoked = false;
    int FSerial = 0;
    int FCodeExchanges = 0;
    int FRefreshes = 0;
};

} // namespace testsupport
