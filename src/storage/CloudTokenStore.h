#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

class QJsonObject;

// The tokens of one cloud store. In memory they are held in protected form and unprotected only to be sent.
class TCloudTokens
{
public:
    bool isEmpty() const { return FAccess.isEmpty() && FRefresh.isEmpty(); }
    QString accessToken() const;
    QString refreshToken() const;
    void setAccessToken(const QString& token);
    void setRefreshToken(const QString& token);
    // When the access token runs out (UTC); invalid when the service did not say.
    QDateTime Expires;

    // The tokens of a token endpoint's JSON answer ("access_token", "refresh_token", "expires_in"); a refresh answer
    // without "refresh_token" keeps previous's. None when the answer holds no access token.
    static std::optional<TCloudTokens> fromTokenAnswer(const QJsonObject& answer, const TCloudTokens& previous = {});

private:
    QByteArray FAccess;
    QByteArray FRefresh;
};

// clouds.dat in the settings folder: one INI section per store ("Dropbox", "GDrive", ...). Tokens are stored
// protected with this installation's own key, a random key in the file clouds.key beside it, so that the file
// copied elsewhere gives nothing away. Both files are readable by their owner only.
class TCloudTokenStore
{
public:
    explicit TCloudTokenStore(const QString& settingsFolder);

    QString fileName() const;
    QString keyFileName() const;

    // The section's tokens; empty when there are none or they cannot be read (another installation's file).
    TCloudTokens load(const QString& section) const;
    // Writes the section's tokens; empty tokens remove the section. The other sections stay as they are.
    bool save(const QString& section, const TCloudTokens& tokens, QString* errorText = nullptr);

private:
    QString FFolder;
};
