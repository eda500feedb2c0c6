#pragma once

#include "crypto/Keys.h"
#include "model/DateTimeUtils.h"
#include "model/EntryDatabase.h"
#include "model/FingerprintIndex.h"
#include "model/GenTemplate.h"
#include "model/IconItem.h"
#include "model/Info2Item.h"
#include "model/Info2Items.h"
#include "model/LwkFields.h"
#include "model/MPHistoryItem.h"
#include "model/SortedStringList.h"
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;
class QObject;

// Ordinals kept with the database whose enumerations belong to higher layers (key making and the container in
// formats/, storage locations in settings/). The database stores and writes the ordinals; those layers cast them.
inline constexpr qint32 AuthTypePasswordOnly = 0; // atPasswordOnly
inline constexpr qint32 EncTypeAesEcb = 0;        // etAES_ECB
inline constexpr qint32 EncTypeAesCbc = 1;        // etAES_CBC
inline constexpr qint32 KDFTypeLmd = 0;           // kdfLMD
inline constexpr qint32 LocationLocal = 0;        // flLocal

// The longest hint and comments a database takes, in UTF-16 code units (what QString::size counts), enforced where
// they are entered. Both stand in the clear header before its fingerprint, which the header reader looks for in the
// document's first 8,192 bytes. Escaped for XML ("&quot;") a unit takes at most 6 bytes, so the two stay below
// 6,000 bytes together and leave room for the rest of the header (about 700 bytes with short server values).
inline constexpr qsizetype MaxHintLength = 500;
inline constexpr qsizetype MaxCommentsLength = 500;

// The default iteration count of PBKDF2, assumed when a document names none.
inline constexpr qint32 DefaultKDFIterations = 4096;

// One open database in memory: the entry tree, the trash, and everything that travels inside the database file.
// Reading and writing its document is the business of TNativeDocumentReader / TNativeDocumentWriter.
class TPassFile : public TEntryDatabase
{
public:
    // Decides for each entry and folder whether an export writes it.
    using TExportItemEvent = std::function<bool(const TInfo2Item& AItem)>;

    explicit TPassFile(QObject* AOwner = nullptr);
    ~TPassFile() override;
    TPassFile(const TPassFile&) = delete;
    TPassFile& operator=(const TPassFile&) = delete;

    TInfo2Items Passwords; // top level
    TInfo2Items TrashCan;
    TMPHistoryItems MPHistoryItems;
    QStringList Templates; // auto-complete sequences in use, see UpdateTemplates
    QString FingerPrint;
    TIconItems IconItems;
    TDateTime LastExpiryCheck = 0;
    TLwkFields GlobalFields;
    qint32 BackupInterval = 0;
    TDateTime LastBackup = 0;
    TDateTime LastModified = 0; // set to the moment of creation by the constructor
    qint32 BackupLocation = LocationLocal;
    QString BackupPath;
    QString BackupDisplayName;
    TGenTemplates GenTemplates;
    bool LastShowEditPass = false;
    bool KeepHistory = true;
    qint32 MaxHistory = 7;
    bool PolicyForce = true;
    bool DictionaryCheck = true;
    qint32 PolicyMinLength = 10;
    bool PolicyIncludeAtLeast = true;
    qint32 PolicyMinGroups = 3;
    qint32 PolicySelectedGroups = 15;
    quint32 AccessRights = 0xFFFFFFFFu;
    bool AccessPolicy = false;
    TDateTime AccessLimitDate = 0;
    QStringList Favorites;
    TSortedStringList SitesToIgnore;
    TSortedStringList Categories;
    QStringList AccessAllow; // "fingerprint=bits"
    QStringList AccessDeny;  // "fingerprint=bits"
    bool LogAcess = false;
    QString Comments;
    QString Hint;
    qint32 DataFormat = 0;
    TDateTime LastSyncTime = 0;
    qint32 AuthType = AuthTypePasswordOnly;
    qint32 EncType = EncTypeAesEcb;
    qint32 KDFType = KDFTypeLmd;
    qint32 KDFIterations = 0;
    bool Compressed = true;
    QString LWServer;
    TDateTime ServerTime = 0;
    qint32 ServerPort = 0;
    QString ServerUser;
    QString ServerID;
    bool ReasonDelete = false;
    qint32 RecycleKeepNumber = 1000;
    quint32 InfoClasses = 0x7FFFFFFFu;

    // Public state that is not stored.
    bool Modified = false;
    bool CanRead = true;
    bool CanModify = true;
    bool CanDelete = true;
    bool CanInsert = true;
    TExportItemEvent OnExportItemEvent;
    // The document this database was read from kept its data section in the clear, so it opened whatever password
    // was typed. Before a save encrypts it for the first time, callers have the new master password confirmed (typed
    // twice), make the key from that, and clear this flag once the save succeeded.
    bool OpenedUnencrypted = false;

    // The document's `offline` header value, kept from the last document read and written back unchanged.
    bool Offline() const { return FOffline; }
    void SetOffline(bool AValue) { FOffline = AValue; }

    // Writes the native document from the stream's current position; AKey is used only when AEncrypt.
    void SaveToStream(QIODevice& AStream, bool AEncrypt, const TKey256& AKey) const;
    // Reads the whole remaining stream and replaces the content. On failure the object keeps what was read before
    // the failure; callers discard it.
    void LoadFromStream(QIODevice& AStream, const TKey256& AKey);
    // Writes the document through TSafeFile: a failed save leaves the previous file as it was, a link stays a link,
    // the mode is kept. Failures raise ELWException "Cannot save file ...".
    void SaveToFile(const QString& AFileName, bool AEncrypt, const TKey256& AKey) const;

    // The entry or folder with that fingerprint anywhere in Passwords (not the trash), as the recursive search finds
    // it; answered from an index that follows changes of the tree.
    TInfo2Item* FindItem(const QString& AFingerPrint) const;
    // These three leave the trash alone.
    void ClearHistory();
    // Drops the second-password keys entered for entries of the tree and the trash (when the database is closed).
    void ForgetSecondKeys();
    void ClearAttachments();
    void ClearIcons();

    void ApplyAccessRights();
    // The policy's limit date has passed: the database may no longer be used, and its emptied state must never be
    // written over the stored file.
    bool AccessExpired() const;
    // The default auto-complete sequence: the first of every database's list, and what new entries get.
    static QString DefaultTemplate();
    void UpdateTemplates();
    void ApplyRecycleBinSettings();

    // TEntryDatabase
    bool DatabaseCanRead() const override { return CanRead; }
    bool DatabaseCanModify() const override { return CanModify; }
    bool DatabaseCanInsert() const override { return CanInsert; }
    bool DatabaseCanDelete() const override { return CanDelete; }
    TInfo2Items& TopLevelItems() override { return Passwords; }

private:
    bool FOffline = false;
    TFingerprintIndex FIndex;
};
