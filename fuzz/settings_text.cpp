// Settings text and addresses from outside: the INI reader must round-trip what it keeps, the comma lists must
// round-trip, and no remote address may place its local copy outside its cache folder.
#include "settings/CommaText.h"
#include "settings/FileLocation.h"
#include "settings/GlobalRoutines.h"
#include "settings/IniFile.h"
#include <QDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TIniFile ini;
    ini.parse(bytes);
    const QByteArray again = ini.serialize();
    TIniFile second;
    second.parse(again);
    if (second.serialize() != again)
        abort();
    for (const QString& section : ini.sections())
        for (const QString& key : ini.keys(section)) {
            (void)ini.readInteger(section, key, 0);
            const QString v = ini.readString(section, key, QString());
            if (!TIniFile::isStorable(v))
                abort();
        }
    const QString text = QString::fromUtf8(bytes);
    const QStringList items = FromCommaText(text);
    if (FromCommaText(ToCommaText(items)) != items)
        abort();
    const QString docs = QStringLiteral("/d/");
    const QString copy = LocalCopyPath(text, docs);
    if (IsRemoteAddress(text) && !copy.isEmpty()) {
        const QString folder = docs + LocationCacheFolder(LocationOfAddress(text)) + u'/';
        const QString name = copy.mid(folder.size());
        if (!copy.startsWith(folder) || name.contains(u'/') || name == u".." || name == u"." || name.isEmpty() ||
            name.contains(QChar(0)))
            abort();
    }
    (void)ExpandAddress(text, QStringLiteral("/h"));
    (void)MakeSiteMask(text);
    return 0;
}
