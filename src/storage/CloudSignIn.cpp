#include "storage/CloudSignIn.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QRandomGenerator>
#include <QUrl>

// The loopback listener of the sign-in. The flow hands it the token endpoint's reply; it is passed on whole, so
// that a refusal or a broken connection ends the sign-in instead of being dropped.
class TLoopbackReplyHandler : public QOAuthHttpServerReplyHandler
{
public:
    TLoopbackReplyHandler(quint16 port, QObject* parent)
        : QOAuthHttpServerReplyHandler(QHostAddress(QHostAddress::LocalHost), port, parent)
    {
    }
    void networkReplyFinished(QNetworkReply* reply) override
    {
        if (OnTokenReply)
            OnTokenReply(reply);
    }
    std::function<void(QNetworkReply*)> OnTokenReply;
};

namespace {

constexpr auto Base64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QString deniedText()
{
    return LwTr("Access to the cloud storage denied.");
}

QString missingSettingText(const char* key, const QString& section)
{
    return LwTr("The cloud storage cannot be used yet: the setting \"%1\" in the section \"%2\" of the settings "
                "file is empty.")
        .arg(QLatin1String(key), section);
}

} // namespace

TCloudSignIn::TCloudSignIn(const TCloudServiceSettings& service, const TCloudSignInSetup& setup, TOpenUrl openUrl,
                           QObject* parent)
    : QObject(parent), FService(service), FSetup(setup), FOpenUrl(std::move(openUrl))
{
}

TCloudSignIn::~TCloudSignIn()
{
    WipeBytes(FVerifier);
}

void TCloudSignIn::start()
{
    const QString section = FSetup.Section;
    if (FService.AppKey.isEmpty())
        return finish(TRemoteError::Login, missingSettingText("AppKey", section));
    if (FSetup.SendSecret && FService.AppSecret.isEmpty())
        return finish(TRemoteError::Login, missingSettingText("AppSecret", section));

    FNetwork = std::make_unique<QNetworkAccessManager>();
    FFlow = std::make_unique<QOAuth2AuthorizationCodeFlow>(FNetwork.get());
    FFlow->setClientIdentifier(FService.AppKey);
    if (FSetup.SendSecret)
        FFlow->setClientIdentifierSharedKey(FService.AppSecret);
    FFlow->setAuthorizationUrl(QUrl(FService.AuthorizeUrl));
    FFlow->setAccessTokenUrl(QUrl(FService.TokenUrl));
    FFlow->setScope(FSetup.Scope);

    FHandler = new TLoopbackReplyHandler(FSetup.Port, FFlow.get());
    if (!FHandler->isListening())
        return finish(TRemoteError::Connection,
                      LwTr("The sign-in cannot receive the browser's answer: the port %1 is in use.").arg(FSetup.Port));
    FHandler->setCallbackPath(FSetup.CallbackPath);
    FHandler->setCallbackText(LwTr("The sign-in is complete. You can close this page and return to Lockwell."));
    FHandler->OnTokenReply = [this](QNetworkReply* reply) { tokenAnswer(reply); };
    FFlow->setReplyHandler(FHandler);
    connect(FHandler, &QAbstractOAuthReplyHandler::callbackReceived, this, &TCloudSignIn::callbackReceived);

    // PKCE: the code is worth nothing without the verifier, which never leaves this process before the exchange.
    QByteArray random(64, '\0');
    QRandomGenerator::system()->generate(random.begin(), random.end());
    FVerifier = random.toBase64(Base64Url);
    WipeBytes(random);
    const QByteArray challenge = QCryptographicHash::hash(FVerifier, QCryptographicHash::Sha256).toBase64(Base64Url);
    // The flow's own state is short; this one is as hard to guess as the verifier.
    QByteArray state(16, '\0');
    QRandomGenerator::system()->generate(state.begin(), state.end());
    FFlow->setState(QString::fromLatin1(state.toBase64(Base64Url)));
    FFlow->setModifyParametersFunction(
        [this, challenge](QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant>* parameters) {
            if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
                parameters->insert(QStringLiteral("code_challenge"), QString::fromLatin1(challenge));
                parameters->insert(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
                // A service whose scopes come with the application's registration refuses an empty one.
                if (FSetup.Scope.isEmpty())
                    parameters->remove(QStringLiteral("scope"));
                for (auto it = FSetup.ExtraParameters.cbegin(); it != FSetup.ExtraParameters.cend(); ++it)
                    parameters->insert(it.key(), it.value());
            } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
                parameters->insert(QStringLiteral("code_verifier"), QString::fromLatin1(FVerifier));
            }
        });
    connect(FFlow.get(), &QAbstractOAuth::authorizeWithBrowser, this, [this](const QUrl& url) {
        if (!FOpenUrl || !FOpenUrl(url))
            finish(TRemoteError::Connection, LwTr("The web browser could not be opened for the sign-in."));
    });
    FFlow->grant();
}

void TCloudSignIn::cancel()
{
    finish(TRemoteError::Cancelled, LwTr("The sign-in was cancelled."));
}

void TCloudSignIn::callbackReceived(const QVariantMap& values)
{
    if (FFinished)
        return;
    if (values.contains(QStringLiteral("error")))
        return finish(TRemoteError::Login, deniedText());
    // A return that does not carry this sign-in's state was not caused by it (another page sent the browser
    // here): the flow ignores its code, and the sign-in ends rather than wait for an answer that will not come.
    if (values.value(QStringLiteral("state")).toString() != FFlow->state() ||
        values.value(QStringLiteral("code")).toString().isEmpty())
        finish(TRemoteError::Login, deniedText());
}

void TCloudSignIn::tokenAnswer(QNetworkReply* reply)
{
    reply->deleteLater();
    if (FFinished)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray body = reply->readAll();
    ScopedWipe wipe(body);
    if (status == 0)
        return finish(TRemoteError::Connection, CloudConnectionText());
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    const std::optional<TCloudTokens> tokens = status == 200 ? TCloudTokens::fromTokenAnswer(answer) : std::nullopt;
    if (!tokens)
        return finish(TRemoteError::Login, deniedText());
    FTokens = *tokens;
    finish(TRemoteError::None, QString());
}

void TCloudSignIn::finish(TRemoteError error, const QString& text)
{
    if (FFinished)
        return;
    FFinished = true;
    FError = error;
    FErrorText = text;
    if (FHandler)
        FHandler->close();
    emit finished();
}
