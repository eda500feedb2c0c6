#include "formats/PortableSections.h"

#include "crypto/Base64.h"
#include "crypto/CipherStreams.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"

QString ProtectPortableSection(const QString& AText, const TKey256& AKey)
{
    if (AText.isEmpty())
        return {};
    QByteArray plain = AText.toUtf8();
    ScopedWipe wipePlain(plain);
    QByteArray cipher = CipherBytesECB(plain, AKey.data(), int(AKey.size()), true);
    return QString::fromLatin1(Base64Encode(cipher));
}

QString UnprotectPortableSection(const QString& AText, const TKey256& AKey)
{
    if (AText.isEmpty())
        return {};
    const QByteArray cipher = Base64Decode(AText.toLatin1());
    QByteArray plain = CipherBytesECB(cipher, AKey.data(), int(AKey.size()), false);
    ScopedWipe wipePlain(plain);
    QString text = QString::fromUtf8(plain);
    return text;
}
