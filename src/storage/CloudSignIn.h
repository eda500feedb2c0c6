#pragma once

#include "settings/CloudServiceSettings.h"
#include "storage/CloudStore.h"
#include "storage/CloudTokenStore.h"

#include <QMultiMap>
#include <QObject>
#include <QVariant>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QOAuth2AuthorizationCodeFlow;
class TLoopbackReplyHandler;

// How a service's sign-in is asked for.
struct TCloudSignInSetup
{
    QString Section;      // the store's section, named in the message about a missing setting
    quint16 Port = 0;     // the loopback return port registered with the service
    QString CallbackPath; // path of the return address ("" for "http://127.0.0.1:<port>/")
    QString Scope;        // space-separated scopes; empty when the service takes none
    // Further parameters of the authorization address (offline access and the like).
    QMultiMap<QString, QVariant> ExtraParameters;
    bool SendSecret = true; // false for public clients, which must not send a client secret
};

// One sign-in with the authorization-code flow and PKCE (S256): the consent page opens in the system's browser,
// and the browser's return to http://127.0.0.1:<port> brings the code, which is exchanged for tokens. The state
// parameter is checked. Delete the object after finished().
class TCloudSignIn : public QObject
{
    Q_OBJECT
public:
    TCloudSignIn(const TCloudServiceSettings& service, const TCloudSignInSetup& setup, TOpenUrl openUrl,
                 QObject* parent = nullptr);
    ~TCloudSignIn() override;

    // Checks the settings, listens on the return port and opens the browser; finished() may come at once.
    void start();
    // Stops waiting; finished() with TRemoteError::Cancelled.
    void cancel();

    // After finished(): the outcome, and on success the tokens.
    TRemoteError error() const { return FError; }
    const QString& errorText() const { return FErrorText; }
    const TCloudTokens& tokens() const { return FTokens; }

signals:
    void finished();

private:
    void finish(TRemoteError error, const QString& text);
    void callbackReceived(const QVariantMap& values);
    void tokenAnswer(QNetworkReply* reply);

    TCloudServiceSettings FService;
    TCloudSignInSetup FSetup;
    TOpenUrl FOpenUrl;
    // Declared before the flow, so the flow (and any token request it has out) goes first.
    std::unique_ptr<QNetworkAccessManager> FNetwork;
    std::unique_ptr<QOAuth2AuthorizationCodeFlow> FFlow;
    TLoopbackReplyHandler* FHandler = nullptr; // owned by FFlow
    QByteArray FVerifier;
    bool FFinished = false;
    TRemoteError FError = TRemoteError::None;
    QString FErrorText;
    TCloudTokens FTokens;
};
