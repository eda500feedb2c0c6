#pragma once

#include "crypto/Keys.h"
#include "model/Attachments.h"
#include "model/DateTimeUtils.h"
#include "model/Info2Items.h"
#include "model/InfoTypes.h"
#include "model/LwkFields.h"
#include "model/RareValue.h"
#include "model/SortedStringList.h"
#include "model/TANItems.h"
#include <QByteArray>
#include <QString>
#include <memory>

class TEntryDatabase;

// The 16-byte key of a second password (LMD key derivation): what an entry's values are protected under.
std::unique_ptr<TKey128> SecondPasswordKey(const QString& password);

// The plain published values of an entry, with their defaults. CopyPropsTo copies them as one block; the
// published values with behaviour (CDate, FingerPrint, InfoClass) and the owned lists live in TInfo2Item.
// Protected texts (Pass, Login, URL, Comment, WebFormData) hold the protected form, as bytes.
// Grouped by size, so that the block packs without gaps: a database holds a hundred thousand of them.
struct TInfo2ItemValues
{
    // ---- texts
    QString ID;
    QByteArray Pass;    // protected (second key when SecondEye)
    QByteArray Login;   // protected
    QByteArray URL;     // protected
    QByteArray Comment; // protected
    QString Category;
    QString Tags;
    TRareText Template;
    TRareText URLMask;
    TRareText ParamStr;
    TRareText CustomBrowser;
    TRareBytes WebFormData; // protected
    TRareText RndCustom;
    TRareText SourceID;
    TRareText LoginId;
    TRareText PassId;
    TRareText Author;
    TRareText DeletedBy;
    // ---- moments
    TDateTime EDate = NoExpiryDate;
    TDateTime Created = 0;
    TDateTime LastAccessed = 0;
    // ---- numbers
    qint32 Importance = imMedium;
    qint32 Group = 0;
    qint32 CustomImageIndex = 0;
    TAutoCompleteMethod ACM = acDefault;
    qint32 ImageIndex = -1;
    quint32 ImageCRC = 0;
    qint32 KeepHistory = 2;
    qint32 UsageCount = 0;
    qint32 RndType = 1;
    quint32 AccessAllowFlag = 0;
    quint32 AccessDenyFlag = 0;
    // ---- flags
    bool IsGroup = false;
    bool UseCustomImage = false;
    bool UseCustomImageFile = false;
    bool ImageCustom = false;
    bool DoNotAddon = false;
    bool MarkAsSafe = false;
    bool SafeMode = false;
    bool SecondEye = false;
};

// One entry or folder. It stands in at most one TInfo2Items list at a time (FCollection), which owns it; it owns
// its custom fields, children, TANs, attachments, history and further addresses, and its second-password key.
class TInfo2Item : public TInfo2ItemValues
{
public:
    TInfo2Item(); // defaults; Created is now
    ~TInfo2Item();
    TInfo2Item(const TInfo2Item&) = delete;
    TInfo2Item& operator=(const TInfo2Item&) = delete;

    // ---- values with behaviour
    TDateTime CDate() const { return FCDate; }
    // Stores the change time and raises the enclosing folders' change times up to it (stopping at the first folder
    // that is already as late).
    void SetCDate(TDateTime AValue);

    const QString& FingerPrint() const { return FFingerPrint; }
    void SetFingerPrint(const QString& AValue);

    TInfoClass InfoClass() const { return FInfoClass; }
    // A different class first reshapes the custom fields to the class's standard fields, then is stored.
    void SetInfoClass(TInfoClass AValue);
    // Applies the current class's standard fields (cut or extend, names, visibility), as after reading an entry.
    void ApplyClassFields();

    // True when today's date is later than EDate.
    bool Expired() const;

    // Not written to documents: the user interface's own picture (encoded image bytes).
    TRareBytes CustomImageData;

    // ---- owned lists
    // Most entries use few of their lists, so a list is made when it is first asked for to change; reading one that
    // was never made gives a shared empty list. That list belongs to no entry and no database: its GetOwner(),
    // Holder(), ID() and PassFile() say nothing about this entry, so code that needs the folder takes the entry.
    TLwkFields& Fields() { return FFields ? *FFields : makeFields(); }
    const TLwkFields& Fields() const;
    TInfo2Items& SubItems() { return FSubItems ? *FSubItems : makeSubItems(); }
    const TInfo2Items& SubItems() const;
    TTANItems& TANs() { return FTANs ? *FTANs : makeTANs(); }
    const TTANItems& TANs() const;
    TAttachments& Attachments() { return FAttachments ? *FAttachments : makeAttachments(); }
    const TAttachments& Attachments() const;
    TInfo2Items& HistoryItems() { return FHistoryItems ? *FHistoryItems : makeHistoryItems(); }
    const TInfo2Items& HistoryItems() const;
    TSortedStringList& URLs() { return FURLs ? *FURLs : makeURLs(); }
    const TSortedStringList& URLs() const;

    // ---- protected values: plain text in, plain text out; a wrong key raises the cipher layer's error
    QString GetPass() const;
    void SetPass(const QString& AValue);
    QString GetLogin() const;
    void SetLogin(const QString& AValue);
    QString GetURL() const;
    void SetURL(const QString& AValue);
    QString GetComment() const;
    void SetComment(const QString& AValue);
    QString GetWebForm() const;
    void SetWebForm(const QString& AValue);

    // ---- second password
    // The key of the second password, or nullptr until it has been entered.
    const TKey128* SecondKey() const { return FSecondKey.get(); }
    // Succeeds at once without SecondEye; otherwise checks ACurrentPassword against a protected sample and keeps its
    // key on success. A wrong password returns false and keeps nothing.
    bool CheckSecondKey(const QString& ACurrentPassword);
    // Re-protects the password and the custom fields under the key of ANewPassword (the fixed key when empty) and
    // keeps that key. All values are converted before any is replaced, so a failure changes nothing.
    bool ModifySecondKey(const QString& ANewPassword);
    // Drops the remembered key (for instance when the database is locked).
    void ForgetSecondKey() { FSecondKey.reset(); }
    // The key the password is protected under (nullptr: the fixed protection key).
    const TKey128* PassKey() const;
    // The key the custom field values are protected under (nullptr: the fixed protection key).
    const TKey128* CustomFieldKey() const;

    // ---- place in the tree
    TInfo2Items* Collection() const { return FCollection; }
    // The folder holding this entry (the owner of its list), or nullptr.
    TInfo2Item* ParentItem() const;
    // Path of the folder holding the entry: "\" at the top level, "\A\B\" inside folder B in folder A.
    QString GetLocation() const;
    // For an entry in the trash: the list it goes back to (the folder it came from, or the top level when that
    // folder is gone). For any other entry: nullptr.
    TInfo2Items* GetOriginalCollection() const;
    // The database this entry belongs to, through its list; nullptr when it is in no list or the list has none.
    TEntryDatabase* PassFile() const;
    bool IsInTrash() const;
    // True when this item is AItem or one of its ancestors.
    bool IsSelfOrAncestorOf(const TInfo2Item* AItem) const;

    // Moves this entry (the same object, with its subtree) into ADest at AIndex (-1: the end). Moving from a list
    // into the trash sets SourceID to the fingerprint of the folder it left (empty from the top level) and records
    // where and when it was deleted; moving into any other list clears SourceID. Moving a folder into its own
    // subtree is refused with std::invalid_argument.
    void MoveTo(TInfo2Items& ADest, int AIndex = -1);

    // Name of an icDocument entry's file in the database container: fingerprint in lower case without hyphens.
    QString GetDocumentNameInDB() const;

    // ---- access checks (entry bits, then the parent's answer, then the database's rights)
    bool CanRead() const;
    bool CanUse() const;
    bool CanModify() const;
    bool CanInsert() const;
    bool CanDelete() const;

    // ---- copying
    // Copies every published value onto ADest and, of the owned lists, the contents of Fields, TANs and URLs.
    // Children, attachments, history and the second key are not copied; ADest takes this entry's fingerprint.
    void CopyPropsTo(TInfo2Item& ADest) const;
    // Full assignment: every published value, all six owned lists (children and history as deep copies) and the
    // second key (removed when the source has none).
    void Assign(const TInfo2Item& ASource);

    // ---- public values that are not published and not written to documents
    TRareText LockedBy;
    quint32 LockedAt = 0;
    TRareText LockedIP;
    const void* LockedClient = nullptr; // set by the server client; never dereferenced here
    qint32 Tag = 0;
    bool Allow = false;
    TRareText OriginLocation;   // GetLocation() at the moment the entry was moved into the trash
    TDateTime DeletionTime = 0; // when it was moved into the trash

private:
    friend class TOwnedList<TInfo2Item, TInfo2Items>;

    bool checkRight(quint32 bit, bool forUse) const;
    void reshapeFields(TInfoClass newClass);
    // Re-protects every custom field value from one key to another; all or nothing.
    void reprotectFields(const TKey128* from, const TKey128* to);
    void copyValuesTo(TInfo2Item& dest) const;
    TLwkFields& makeFields();
    TInfo2Items& makeSubItems();
    TTANItems& makeTANs();
    TAttachments& makeAttachments();
    TInfo2Items& makeHistoryItems();
    TSortedStringList& makeURLs();

    TInfo2Items* FCollection = nullptr;
    TDateTime FCDate = 0;
    QString FFingerPrint;
    TInfoClass FInfoClass = icPassword;
    std::unique_ptr<TLwkFields> FFields;
    std::unique_ptr<TInfo2Items> FSubItems;
    std::unique_ptr<TTANItems> FTANs;
    std::unique_ptr<TAttachments> FAttachments;
    std::unique_ptr<TInfo2Items> FHistoryItems;
    std::unique_ptr<TSortedStringList> FURLs;
    std::unique_ptr<TKey128> FSecondKey;
};
