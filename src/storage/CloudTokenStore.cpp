/*
 * Keeps cloud tokens protected twice over: in memory without an explicit key, unprotected on each
 * read, and on disk with a per-installation key from clouds.key. load() and save() convert between
 * the two forms and wipe the plain text copies they make. Saving rewrites the whole INI file and
 * carries over all other sections.
 */
#include "storage/CloudTokenStore.h"

#include "crypto/LWException.h"
#include "crypto/ValueProtection.h"
#include "crypto/Wiping.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {

const QString AccessKey = QStringLiteral("AccessToken");
const QString RefreshKey = QStringLiteral("RefreshToken");
const QString ExpiresKey = QStringLiteral("Expires");

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Empty input, or input that fails to unprotect (such as one written with another installation's
// key), yields an empty string, so unreadable tokens look absent.
QString unprotected(const QByteArray& protectedText, const TKey128* key = nullptr)
{
    if (protectedText.isEmpty())
        return QString();
    try {
        return UnprotectValue(protectedText, key);
    } catch (const ELWException&) {
        return QString();
    }
}

// Empty text stays empty, so an unset token keeps isEmpty() true.
QByteArray protectedForm(const QString& text, const TKey128* key = nullptr)
{
    return text.isEmpty() ? QByteArray() : ProtectValue(text, key);
}

// This installation's key: read from its file, or drawn from the system's secure random source and written (owner
// only) when there is none yet. None when it can be neither read nor made.
std::optional<TKey128> installationKey(const QString& path, bool create)
{
    TKey128 key;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // One byte more than a key is read, so a file that is too long fails the size check below
        // instead of being cut short.
        QByteArray bytes = file.read(qint64(key.size()) + 1);
        ScopedWipe wipe(bytes);
        if (bytes.size() != qsizetype(key.size()))
            return std::nullopt;
        std::memcpy(key.data(), bytes.constData(), key.size());
        return key;
    }
    // A key file that exists but cannot be opened is not replaced, because a new key would make
    // the tokens saved with the old one unreadable.
    if (!create || file.exists())
        return std::nullopt;
    QRandomGenerator::system()->generate(key.bytes.begin(), key.bytes.end());
    QSaveFile out(path);
    // QSaveFile replaces the target only on commit, so a failed step leaves no partial key file.
    if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(OwnerOnly) ||
        out.write(reinterpret_cast<const char*>(key.data()), qint64(key.size())) != qint64(key.size()) || !out.commit())
        return std::nullopt;
    return key;
}

} // namespace

QString TCloudTokens::accessToken() const
{
    return unprotected(FAccess);
}

QString TCloudTokens::refreshToken() const
{
    return unprotected(FRefresh);
}

void TCloudTokens::setAccessToken(const QString& token)
{
    FAccess = protectedForm(token);
}

void TCloudTokens::setRefreshToken(const QString& token)
{
    FRefresh = protectedForm(token);
}

std::optional<TCloudTokens> TCloudTokens::fromTokenAnswer(const QJsonObject& answer, const TCloudTokens& previous)
{
    const QString access = answer.value(QLatin1String("access_token")).toString();
    if (access.isEmpty())
        return std::nullopt;
    // Copying previous keeps its refresh token when the answer has none.
    TCloudTokens tokens = previous;
    tokens.setAccessToken(access);
    const QString refresh = answer.value(QLatin1String("refresh_token")).toString();
    if (!refresh.isEmpty())
        tokens.setRefreshToken(refresh);
    // Through QVariant the lifetime may be a JSON number or a string: expires_in 3600 gives an
    // expiry one hour from now, while a missing or non-positive value gives an invalid one.
    const qint64 lifetime = answer.value(QLatin1String("expires_in")).toVariant().toLongLong();
    tokens.Expires = lifetime > 0 ? QDateTime::currentDateTimeUtc().addSecs(lifetime) : QDateTime();
    return tokens;
}

TCloudTokenStore::TCloudTokenStore(const QString& settingsFolder) : FFolder(settingsFolder) {}

QString TCloudTokenStore::fileName() const
{
    return FFolder + QStringLiteral("/clouds.dat");
}

QString TCloudTokenStore::keyFileName() const
{
    return FFolder + QStringLiteral("/clouds.key");
}

TCloudTokens TCloudTokenStore::load(const QString& section) const
{
    TCloudTokens tokens;
    TIniFile ini;
    // A missing file, section or key file gives empty tokens; section names match regardless of
    // letter case.
    if (!ini.loadFromFile(fileName()) || !ini.sections().contains(section, Qt::CaseInsensitive))
        return tokens;
    const std::optional<TKey128> key = installationKey(keyFileName(), false);
    if (!key)
        return tokens;
    QString access = unprotected(ini.value(section, AccessKey).toLatin1(), &*key);
    QString refresh = unprotected(ini.value(section, RefreshKey).toLatin1(), &*key);
    // The plain text is protected again for memory, and its local copies are wiped.
    tokens.setAccessToken(access);
    tokens.setRefreshToken(refresh);
    WipeString(access);
    WipeString(refresh);
    tokens.Expires = QDateTime::fromString(ini.value(section, ExpiresKey), Qt::ISODate);
    return tokens;
}

bool TCloudTokenStore::save(const QString& section, const TCloudTokens& tokens, QString* errorText)
{
    if (!QDir().mkpath(FFolder)) {
        if (errorText)
            *errorText = LwTr("Cannot create the folder \"%1\".").arg(FFolder);
        return false;
    }
    TIniFile ini;
    if (!ini.loadFromFile(fileName(), errorText))
        return false;
    // The file has no way to remove a section: it is written again without it.
    TIniFile out;
    // Sections are copied key by key, skipping the section being written in any letter case.
    for (const QString& name : ini.sections()) {
        if (name.compare(section, Qt::CaseInsensitive) == 0)
            continue;
        for (const QString& key : ini.keys(name))
            out.setValue(name, key, ini.value(name, key));
    }
    // Empty tokens leave the section out, and then no key file is needed or made.
    if (!tokens.isEmpty()) {
        const std::optional<TKey128> key = installationKey(keyFileName(), true);
        if (!key) {
            if (errorText)
                *errorText = LwTr("Cannot write the file \"%1\".").arg(keyFileName());
            return false;
        }
        QString access = tokens.accessToken();
        QString refresh = tokens.refreshToken();
        out.setValue(section, AccessKey, QString::fromLatin1(protectedForm(access, &*key)));
        out.setValue(section, RefreshKey, QString::fromLatin1(protectedForm(refresh, &*key)));
        out.setValue(section, ExpiresKey, tokens.Expires.toString(Qt::ISODate));
        WipeString(access);
        WipeString(refresh);
    }
    return out.saveToFile(fileName(), errorText);
}
