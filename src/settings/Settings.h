#pragma once

#include "settings/FileLocation.h"

#include <QRect>
#include <QString>
#include <QStringList>

// The program's preferences and folders. One object holds every value with its built-in default; LoadSettings reads
// settings.cfg over the defaults once at start-up and SaveSettings rewrites the file whole. The running program
// keeps its instance in ProgramSettings(); tests and tools make their own with a home folder of their choice.
class TSettings
{
public:
    // The user's home folder: the HOME environment variable, or the home directory of the account record when it
    // is empty. HOME is the only environment variable the program reads.
    static QString DefaultHomeFolder();

    // Draws a fresh InstallationNumber and fixes SettingsFolder ("Lockwell" in the home folder) and the default
    // folders. Nothing is created on the disk yet.
    explicit TSettings(const QString& homeFolder = DefaultHomeFolder());

    const QString& HomeFolder() const { return FHomeFolder; }
    const QString& SettingsFolder() const { return FSettingsFolder; }
    QString SettingsFileName() const;
    // Creates SettingsFolder with its missing parents; false when that fails.
    bool CreateSettingsFolder() const;

    // Restores every built-in default. The window geometry follows the work area (the usable part of the main
    // screen); InstallationNumber keeps its current value, which is the default of LastZState.
    void ResetDefaults(const QRect& workArea);
    // Creates SettingsFolder, restores the defaults and reads settings.cfg over them. A missing file gives the
    // defaults and succeeds; a file that cannot be read keeps the defaults and fails with the reason in errorText.
    bool LoadSettings(const QRect& workArea, QString* errorText = nullptr);
    // Rewrites settings.cfg with every value. On failure the previous file is left as it was and errorText says why.
    bool SaveSettings(QString* errorText = nullptr) const;

    // SHA-1 of the installation number followed by this machine's host name, as 40 lower-case hex digits.
    QString ClientIdentifier() const;

    // The address routines that depend on this installation's folders.
    QString LocalCopyPath(const QString& address) const { return ::LocalCopyPath(address, DocumentsFolder); }
    QString ExpandAddress(const QString& address) const { return ::ExpandAddress(address, FHomeFolder); }
    // DocumentsFolder joined with the cache folder of a remote location; empty for flLocal and flUSB.
    QString CacheFolderPath(TFileLocation location) const;
    // Creates DocumentsFolder, BackupDirectory and the cache folders of the remote locations when missing.
    bool CreateWorkingFolders() const;

    // The Internet password unprotected for the moment of use (empty when none is kept), and its replacement.
    QString InternetPassword() const;
    void SetInternetPassword(const QString& password);

    // Folders. DocumentsFolder and BackupDirectory end with a separator.
    QString DocumentsFolder;
    QString BackupDirectory;

    // Preferences, named after their keys in settings.cfg.
    QString LanguageUI;
    QString LastFileName;
    QString LastDirectory;
    TFileLocation LastLocation = TFileLocation::flLocal;
    int SortMode = 0;
    bool AutoSave = true;
    QString InternetHost;
    int InternetPort = 21;
    QString InternetUser;
    QString InternetPath;
    bool InternetPassive = true;
    bool InternetRememberPass = true;
    int InternetProtocol = 0; // 0 FTP, 1 FTPS (implicit TLS), 2 FTPES (explicit TLS)
    QString InternetPass;     // protected form (ProtectValue with the built-in key), exactly as the file keeps it
    // One certificate file (PEM) trusted for FTPS besides the system's certificates; empty for none.
    QString InternetCAFile;
    QString ServerHost = QStringLiteral("127.0.0.1");
    int ServerPort = 25012;
    QString ServerUser;
    bool FirstTime = true;
    QString CurrentNode;
    QString CurrentItem;
    bool StoreMRU = true;
    QStringList MRU;
    bool AutoClearClipboard = true;
    int AutoClearInterval = 60;
    bool LockInactiveProgram = true;
    int LockInactiveInterval = 5;
    QString ThemeUI = QStringLiteral("Default");
    bool ViewStatusBar = true;
    bool UseLastFileAtStart = true;
    bool BackuponSave = false;
    bool BackuponOpen = true;
    int BackupNumber = 7;
    int LastHeight = 640;
    int LastWidth = 640;
    int LastLeft = 0;
    int LastTop = 0;
    int LastWindowState = 0;    // 0 normal, 1 minimized, 2 maximized
    int InstallationNumber = 0; // kept under LastZState; 0..MaxInstallationNumber
    bool SandBoxWarning = false;
    bool UseSSL = false;
    // The Lockwell Server: one certificate file (PEM) trusted besides the system's (empty for none), how many
    // seconds to wait for an answer, and the transport key as 64 hexadecimal digits (empty: the built-in key).
    QString ServerCAFile;
    int ServerAnswerTimeout = 30;
    QString ServerTransportKey;
    // Browser add-ons the user has allowed to talk to the program, by their extension origin.
    QStringList AddonOrigins;

    static constexpr int MaxInstallationNumber = 2147483646;
    static constexpr int MinWindowExtent = 640;

private:
    // Visits every key in the order SaveSettings writes it; the visitor reads (TSettings) or writes (const
    // TSettings) each one.
    template <class TSelf, class TVisitor> static void VisitKeys(TSelf& self, TVisitor& io);

    QString FHomeFolder;
    QString FSettingsFolder;
};

// The identifier sent to the Lockwell Server: SHA-1 over the UTF-8 of the decimal installation number immediately
// followed by the host name (at most 255 characters), as 40 lower-case hexadecimal digits.
QString ClientIdentifierOf(int installationNumber, const QString& hostName);
// This machine's host name, at most 255 characters; empty when it cannot be had.
QString MachineHostName();

// The settings of the running program, made on first use with the user's home folder. Code that runs in the
// background or in tests receives a TSettings instead of reaching for this.
TSettings& ProgramSettings();
