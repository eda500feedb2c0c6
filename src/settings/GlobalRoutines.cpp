#include "settings/GlobalRoutines.h"

#include "model/Info2Item.h"
#include "model/Info2Items.h"
#include "platform/PlatformServices.h"
#include "settings/FolderChooser.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTime>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

// A locale's time format without its time-zone fields ("t"), leaving quoted literal text alone.
QString withoutZone(const QString& format)
{
    QString result;
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        result += c;
    }
    return result.trimmed();
}

} // namespace

QString UniqueChildName(const std::function<bool(const QString&)>& taken, const QString& name)
{
    if (!taken(name))
        return name;
    for (qint64 number = 2;; ++number) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(name).arg(number);
        if (!taken(candidate))
            return candidate;
    }
}

QString UniqueChildName(const QStringList& siblingNames, const QString& name)
{
    return UniqueChildName([&](const QString& n) { return siblingNames.contains(n, Qt::CaseInsensitive); }, name);
}

QString UniqueChildName(const TInfo2Items& folder, const QString& name)
{
    QStringList siblingNames;
    siblingNames.reserve(folder.Count());
    for (const TInfo2Item* child : folder)
        siblingNames << child->ID;
    return UniqueChildName(siblingNames, name);
}

bool OpenURL(IUrlOpener& opener, const QString& url)
{
    return opener.openUrl(url.contains(u"://") ? url : QStringLiteral("http://") + url);
}

bool OpenDocument(IUrlOpener& opener, const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    return opener.openUrl(url.toString(QUrl::FullyEncoded));
}

QString MakeSiteMask(const QString& url)
{
    // The mask starts with the page's own scheme and host and ends the host with "/", so that it can match neither
    // a look-alike host ("bank.com.evil.net") nor an address that merely carries the host in its path or query.
    // A leading star would let any address match that has the text somewhere, so the mask has none.
    QString text = url;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'#' || c == u'&' || c == u';' || c == u'?') {
            text.truncate(i);
            break;
        }
    }
    const qsizetype scheme = text.indexOf(u"://");
    const qsizetype hostStart = scheme >= 0 ? scheme + 3 : 0;
    qsizetype hostEnd = text.indexOf(u'/', hostStart);
    if (hostEnd < 0)
        hostEnd = text.size();
    if (hostEnd == hostStart)
        return QString();
    // The folder of the page: everything up to its last "/", when the address has a path.
    const qsizetype folderEnd = std::max(text.lastIndexOf(u'/'), hostEnd);
    QString mask;
    for (const QChar c : QStringView(text).left(folderEnd)) {
        // Wildcard characters of the address stand for themselves, as one-character sets.
        if (c == u'*' || c == u'?' || c == u'[')
            mask += u'[' + QString(c) + u']';
        else
            mask += c;
    }
    return mask + QStringLiteral("/*");
}

bool ChooseFolder(IFolderChooser& chooser, const QString& title, QString& folder)
{
    const QString chosen = chooser.chooseFolder(title, folder);
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}

qint64 FileSizeOf(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return 0;
    const QFileInfo info(path);
    return info.exists() && info.isFile() ? info.size() : 0;
}

QString FormatDateText(double value)
{
    // 31 December 9999, the last day the date forms are defined for.
    constexpr double LastDay = 2958466.0;
    if (!(value > 1.0) || !(value < LastDay))
        return QString();
    double wholeDays = std::floor(value);
    qint64 msecs = qint64(std::llround((value - wholeDays) * 86400000.0));
    if (msecs >= 86400000) {
        msecs -= 86400000;
        wholeDays += 1;
    }
    const QDate date = QDate(1899, 12, 30).addDays(qint64(wholeDays));
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(msecs));
    if (!date.isValid() || !time.isValid())
        return QString();
    // The long time form without its time-zone part: a day number carries no zone.
    const QLocale locale;
    return locale.toString(date, QLocale::ShortFormat) + u' ' +
           locale.toString(time, withoutZone(locale.timeFormat(QLocale::LongFormat)));
}
