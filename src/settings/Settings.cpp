/*
 * Keeps the program's settings and reads and writes them as settings.cfg. TSettings holds every
 * value with its default. VisitKeys lists each key once, with its section, and hands it to a
 * visitor: TSettingsReader reads into the fields and TSettingsWriter writes from them, through
 * methods of the same names. LoadSettings restores the defaults, reads PasswordsDir ahead of the
 * rest because the backup folder's default follows it, and then visits with the reader.
 * SaveSettings visits with the writer into a fresh TIniFile and saves it whole.
 */
#include "settings/Settings.h"

#include "crypto/LWException.h"
#include "crypto/ValueProtection.h"
#include "crypto/Wiping.h"
#include "settings/CommaText.h"
#include "settings/IniFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <array>
#include <cmath>
#include <pwd.h>
#include <unistd.h>

namespace {

const QString Options = QStringLiteral("Options");
const QString General = QStringLiteral("General");
const QString View = QStringLiteral("View");

// These are the locations whose cache folders CreateWorkingFolders makes; flLocal and flUSB have
// none.
constexpr std::array<TFileLocation, 7> RemoteLocations = {
    TFileLocation::flInternet, TFileLocation::flLWServer, TFileLocation::flDropbox, TFileLocation::flGoogleDrive,
    TFileLocation::flOneDrive, TFileLocation::flBoxNet,   TFileLocation::flHiDrive,
};

QString withSeparator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Whether a stored protected text turns back into a password; damaged text is dropped rather than carried on.
bool isReadableProtectedValue(const QString& protectedText)
{
    try {
        QString clear = UnprotectValue(protectedText);
        // The clear text serves only as a test that the value can be read, so it is wiped at once.
        WipeString(clear);
        return true;
    } catch (const ELWException&) {
        return false;
    }
}

// Reads each key over the defaults already in place. A missing or malformed value keeps the default.
class TSettingsReader
{
public:
    TSettingsReader(const TIniFile& ini, const QRect& workArea) : FIni(ini), FWorkArea(workArea) {}

    // The reader ignores PasswordsDir because LoadSettings reads it before the visit.
    void writeOnly(const QString&, const char*, const QString&) {}
    void text(const QString& section, const char* key, QString& value)
    {
        value = FIni.readString(section, QLatin1String(key), value);
    }
    // A folder left empty in the file would send files to the current folder: the default stays.
    void folder(const QString& section, const char* key, QString& value)
    {
        const QString read = FIni.readString(section, QLatin1String(key), value);
        if (!read.isEmpty())
            value = read;
    }
    void integer(const QString& section, const char* key, int& value)
    {
        value = FIni.readInteger(section, QLatin1String(key), value);
    }
    void ranged(const QString& section, const char* key, int& value, int low, int high)
    {
        const int read = FIni.readInteger(section, QLatin1String(key), value);
        // Out-of-range text keeps the default, e.g. a stored InternetProtocol of 5 with the range
        // 0..2 leaves the default in place.
        if (read >= low && read <= high)
            value = read;
    }
    void boolean(const QString& section, const char* key, bool& value)
    {
        value = FIni.readBool(section, QLatin1String(key), value);
    }
    void location(const QString& section, const char* key, TFileLocation& value)
    {
        const int read = FIni.readInteger(section, QLatin1String(key), int(value));
        // An integer that names no TFileLocation keeps the current location instead of being cast.
        if (IsValidFileLocation(read))
            value = TFileLocation(read);
    }
    void secret(const QString& section, const char* key, QString& protectedValue, bool kept)
    {
        // When the password is not kept (InternetRememberPass, visited just before, is false), the
        // field keeps the empty value ResetDefaults left.
        if (!kept)
            return;
        const QString read = FIni.readString(section, QLatin1String(key), QString());
        // An unreadable protected value is dropped, and the field keeps its empty default.
        if (read.isEmpty() || isReadableProtectedValue(read))
            protectedValue = read;
    }
    void list(const QString& section, const char* key, QStringList& value, bool)
    {
        bool found = false;
        // value() reports found as false for a missing or unstorable key, and only then does the
        // default list stay. The kept flag plays no part in reading.
        const QString read = FIni.value(section, QLatin1String(key), &found);
        if (found)
            value = FromCommaText(read);
    }
    // A window extent: at most the work area's, otherwise at least the minimum.
    void windowExtent(const QString& section, const char* key, int& value, bool vertical)
    {
        const int area = vertical ? FWorkArea.height() : FWorkArea.width();
        // Example with a work area 1920 wide: the default is 1440. A stored 3000 becomes 1920, and
        // a stored 300 becomes MinWindowExtent, 640.
        value = FIni.readInteger(section, QLatin1String(key), int(std::nearbyint(area * 0.75)));
        if (value > area)
            value = area;
        else if (value < TSettings::MinWindowExtent)
            value = TSettings::MinWindowExtent;
    }
    // A window edge: not before the work area's edge, and the window not beyond the work area's extent. The checks
    // compare with the extent, not the far edge, as the window placement has always done.
    void windowEdge(const QString& section, const char* key, int& value, bool vertical, int extent)
    {
        const qint64 area = vertical ? FWorkArea.height() : FWorkArea.width();
        const int origin = vertical ? FWorkArea.top() : FWorkArea.left();
        // Example: a width of 1920 and an extent of 1440 give a default of 240. A stored 700 would
        // end at 2140, past 1920, and becomes 480. The sum is taken in qint64 so that a huge
        // stored value cannot overflow int.
        value = FIni.readInteger(section, QLatin1String(key), int((area - extent) / 2));
        if (value < origin)
            value = origin;
        else if (qint64(value) + extent > area)
            value = int(area - extent);
    }

private:
    const TIniFile& FIni;
    QRect FWorkArea;
};

class TSettingsWriter
{
public:
    explicit TSettingsWriter(TIniFile& ini) : FIni(ini) {}

    void writeOnly(const QString& section, const char* key, const QString& value) { text(section, key, value); }
    void text(const QString& section, const char* key, const QString& value)
    {
        FIni.writeString(section, QLatin1String(key), value);
    }
    void folder(const QString& section, const char* key, const QString& value) { text(section, key, value); }
    void integer(const QString& section, const char* key, int value)
    {
        FIni.writeInteger(section, QLatin1String(key), value);
    }
    void ranged(const QString& section, const char* key, int value, int, int) { integer(section, key, value); }
    void boolean(const QString& section, const char* key, bool value)
    {
        FIni.writeBool(section, QLatin1String(key), value);
    }
    void location(const QString& section, const char* key, TFileLocation value) { integer(section, key, int(value)); }
    void secret(const QString& section, const char* key, const QString& protectedValue, bool kept)
    {
        // For a password that is not to be kept, the key is written empty instead of holding the
        // protected text.
        text(section, key, kept ? protectedValue : QString());
    }
    void list(const QString& section, const char* key, const QStringList& value, bool kept)
    {
        // An item with a line break cannot stand in the one-line list; it is left out rather than lose the rest.
        QStringList storable;
        // When the list is not kept, an empty list is written, so no MRU entries stay in the file
        // once StoreMRU is off.
        if (kept) {
            for (const QString& item : value) {
                if (TIniFile::isStorable(item))
                    storable << item;
            }
        }
        text(section, key, ToCommaText(storable));
    }
    void windowExtent(const QString& section, const char* key, int value, bool) { integer(section, key, value); }
    void windowEdge(const QString& section, const char* key, int value, bool, int) { integer(section, key, value); }

private:
    TIniFile& FIni;
};

} // namespace

// Order matters. Each flag comes before the value it guards (InternetRememberPass before
// InternetPass, StoreMRU before MRU), and the window extents come before the edges checked against
// them, so the reader works with the values just read. Sections appear in the file in the order
// first written: Options, General, View.
template <class TSelf, class TVisitor> void TSettings::VisitKeys(TSelf& self, TVisitor& io)
{
    io.writeOnly(Options, "PasswordsDir", self.DocumentsFolder);
    io.folder(Options, "BackupDirectory", self.BackupDirectory);
    io.text(Options, "LanguageUI", self.LanguageUI);
    io.text(Options, "LastFileName", self.LastFileName);
    io.text(Options, "LastDirectory", self.LastDirectory);
    io.location(Options, "LastLocation", self.LastLocation);
    io.integer(Options, "SortMode", self.SortMode);
    io.boolean(Options, "AutoSave", self.AutoSave);
    io.text(Options, "InternetHost", self.InternetHost);
    io.integer(Options, "InternetPort", self.InternetPort);
    io.text(Options, "InternetUser", self.InternetUser);
    io.text(Options, "InternetPath", self.InternetPath);
    io.boolean(Options, "InternetPassive", self.InternetPassive);
    io.boolean(Options, "InternetRememberPass", self.InternetRememberPass);
    io.ranged(Options, "InternetProtocol", self.InternetProtocol, 0, 2);
    io.secret(Options, "InternetPass", self.InternetPass, self.InternetRememberPass);
    io.text(Options, "InternetCAFile", self.InternetCAFile);
    io.text(Options, "ServerHost", self.ServerHost);
    io.integer(Options, "ServerPort", self.ServerPort);
    io.text(Options, "ServerUser", self.ServerUser);
    io.boolean(Options, "FirstTime", self.FirstTime);
    io.text(General, "CurrentNode", self.CurrentNode);
    io.text(General, "CurrentItem", self.CurrentItem);
    io.boolean(Options, "StoreMRU", self.StoreMRU);
    io.list(View, "MRU", self.MRU, self.StoreMRU);
    io.boolean(Options, "AutoClearClipboard", self.AutoClearClipboard);
    io.integer(Options, "AutoClearInterval", self.AutoClearInterval);
    io.boolean(Options, "LockInactiveProgram", self.LockInactiveProgram);
    io.integer(Options, "LockInactiveInterval", self.LockInactiveInterval);
    io.text(Options, "ThemeUI", self.ThemeUI);
    io.boolean(Options, "ViewStatusBar", self.ViewStatusBar);
    io.boolean(Options, "UseLastFileAtStart", self.UseLastFileAtStart);
    io.boolean(Options, "BackuponSave", self.BackuponSave);
    io.boolean(Options, "BackuponOpen", self.BackuponOpen);
    io.integer(Options, "BackupNumber", self.BackupNumber);
    io.windowExtent(Options, "LastHeight", self.LastHeight, true);
    io.windowExtent(Options, "LastWidth", self.LastWidth, false);
    io.windowEdge(Options, "LastLeft", self.LastLeft, false, self.LastWidth);
    io.windowEdge(Options, "LastTop", self.LastTop, true, self.LastHeight);
    io.ranged(Options, "LastWindowState", self.LastWindowState, 0, 2);
    // InstallationNumber is kept under the key LastZState. Its default is the number drawn in the
    // constructor, which ResetDefaults preserves.
    io.ranged(Options, "LastZState", self.InstallationNumber, 0, MaxInstallationNumber);
    io.boolean(Options, "SandBoxWarning", self.SandBoxWarning);
    io.boolean(Options, "UseSSL", self.UseSSL);
    io.list(Options, "AddonOrigins", self.AddonOrigins, true);
    io.text(Options, "ServerCAFile", self.ServerCAFile);
    io.ranged(Options, "ServerAnswerTimeout", self.ServerAnswerTimeout, 1, 3600);
    io.text(Options, "ServerTransportKey", self.ServerTransportKey);
}

QString TSettings::DefaultHomeFolder()
{
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) {
        // getpwuid_r: the account record without the shared static buffer of getpwuid.
        long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
        // sysconf can answer -1 when there is no fixed limit; a 16384-byte buffer is used then.
        QByteArray buffer(size > 0 ? qsizetype(size) : 16384, '\0');
        passwd record{};
        passwd* found = nullptr;
        // Success needs both a zero return and a record found; otherwise home stays empty, and so
        // does the result.
        if (::getpwuid_r(::getuid(), &record, buffer.data(), size_t(buffer.size()), &found) == 0 && found &&
            found->pw_dir)
            home = QFile::decodeName(found->pw_dir);
    }
    return home;
}

TSettings::TSettings(const QString& homeFolder)
    : FHomeFolder(homeFolder), FSettingsFolder(QDir::cleanPath(homeFolder + QStringLiteral("/Lockwell")))
{
    // bounded(n) draws from 0 to n-1, so adding 1 lets MaxInstallationNumber itself be drawn.
    InstallationNumber = int(QRandomGenerator::system()->bounded(quint32(MaxInstallationNumber) + 1));
    // cleanPath drops a doubled separator, e.g. the home "/home/u/" gives
    // "/home/u/Documents/Lockwell/" after withSeparator.
    DocumentsFolder = withSeparator(QDir::cleanPath(homeFolder + QStringLiteral("/Documents/Lockwell")));
    BackupDirectory = DocumentsFolder + QStringLiteral("Backup/");
}

QString TSettings::SettingsFileName() const
{
    return FSettingsFolder + QStringLiteral("/settings.cfg");
}

bool TSettings::CreateSettingsFolder() const
{
    return QDir().mkpath(FSettingsFolder) && QFileInfo(FSettingsFolder).isDir();
}

void TSettings::ResetDefaults(const QRect& workArea)
{
    // The temporary object draws a new number, so the current one is saved and put back. The copy
    // also carries the home and settings folders, which stay the same.
    const int installationNumber = InstallationNumber;
    TSettings defaults(FHomeFolder);
    *this = defaults;
    InstallationNumber = installationNumber;
    // The geometry defaults follow the work area: reading an empty file gives them.
    const TIniFile empty;
    TSettingsReader reader(empty, workArea);
    reader.windowExtent(Options, "LastHeight", LastHeight, true);
    reader.windowExtent(Options, "LastWidth", LastWidth, false);
    reader.windowEdge(Options, "LastLeft", LastLeft, false, LastWidth);
    reader.windowEdge(Options, "LastTop", LastTop, true, LastHeight);
}

bool TSettings::LoadSettings(const QRect& workArea, QString* errorText)
{
    // The defaults come first, so every failure below still leaves a complete set of values.
    ResetDefaults(workArea);
    if (!CreateSettingsFolder()) {
        if (errorText)
            *errorText = LwTr("Cannot create the folder \"%1\".").arg(FSettingsFolder);
        return false;
    }
    TIniFile ini;
    if (!ini.loadFromFile(SettingsFileName(), errorText))
        return false;

    // The documents folder chosen in the Options dialog is kept across starts while it still exists; otherwise
    // the standard one is used. The backup folder's default follows it.
    const QString chosen = ini.readString(Options, QStringLiteral("PasswordsDir"), QString());
    // A relative path, or one that no longer exists, is ignored, and the standard folders from the
    // constructor stay.
    if (!chosen.isEmpty() && QDir::isAbsolutePath(chosen) && QFileInfo(chosen).isDir()) {
        DocumentsFolder = withSeparator(QDir::cleanPath(chosen));
        BackupDirectory = DocumentsFolder + QStringLiteral("Backup/");
    }
    TSettingsReader reader(ini, workArea);
    // BackupDirectory, visited now, replaces the default set above only when the file holds a
    // non-empty value.
    VisitKeys(*this, reader);
    return true;
}

bool TSettings::SaveSettings(QString* errorText) const
{
    if (!CreateSettingsFolder()) {
        if (errorText)
            *errorText = LwTr("Cannot create the folder \"%1\".").arg(FSettingsFolder);
        return false;
    }
    // The file starts fresh, so keys that are not visited are not carried over from the old
    // settings.cfg.
    TIniFile ini;
    TSettingsWriter writer(ini);
    VisitKeys(*this, writer);
    return ini.saveToFile(SettingsFileName(), errorText);
}

QString TSettings::ClientIdentifier() const
{
    return ClientIdentifierOf(InstallationNumber, MachineHostName());
}

QString TSettings::CacheFolderPath(TFileLocation location) const
{
    const QString name = LocationCacheFolder(location);
    return name.isEmpty() ? QString() : DocumentsFolder + name;
}

bool TSettings::CreateWorkingFolders() const
{
    QDir dir;
    // The && stops at the first failure here, so BackupDirectory is not tried when DocumentsFolder
    // cannot be made.
    bool ok = dir.mkpath(DocumentsFolder) && dir.mkpath(BackupDirectory);
    for (TFileLocation location : RemoteLocations)
        ok = dir.mkpath(CacheFolderPath(location)) && ok;
    return ok;
}

QString TSettings::InternetPassword() const
{
    if (InternetPass.isEmpty())
        return QString();
    try {
        // A damaged protected value gives an empty password rather than an exception.
        return UnprotectValue(InternetPass);
    } catch (const ELWException&) {
        return QString();
    }
}

void TSettings::SetInternetPassword(const QString& password)
{
    // An empty password stays empty instead of being protected, which is how InternetPassword
    // tells that none is kept.
    InternetPass = password.isEmpty() ? QString() : QString::fromLatin1(ProtectValue(password));
}

QString ClientIdentifierOf(int installationNumber, const QString& hostName)
{
    // Example: installation 42 and the host "pc" hash the bytes "42pc"; the host is cut to 255
    // characters first.
    const QByteArray text = (QString::number(installationNumber) + hostName.left(255)).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
}

QString MachineHostName()
{
    char name[256] = {};
    // One byte less than the buffer is passed, so the zeroed last byte still ends the text if the
    // name is truncated.
    if (::gethostname(name, sizeof(name) - 1) != 0)
        return QString();
    return QString::fromLocal8Bit(name).left(255);
}

TSettings& ProgramSettings()
{
    // A function-local static is made on the first call with DefaultHomeFolder, and its
    // initialisation is thread-safe in C++11 and later.
    static TSettings settings;
    return settings;
}
