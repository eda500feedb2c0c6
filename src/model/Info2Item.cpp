#include "model/Info2Item.h"

#include "crypto/LWException.h"
#include "crypto/Lmd.h"
#include "crypto/SecureBytes.h"
#include "crypto/ValueProtection.h"
#include "crypto/Wiping.h"
#include "model/Clock.h"
#include "model/EntryDatabase.h"
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Wipes a plain text when the scope ends, on every exit path.
class TPlainText
{
public:
    TPlainText() = default;
    explicit TPlainText(QString text) : FText(std::move(text)) {}
    ~TPlainText() { WipeString(FText); }
    TPlainText(const TPlainText&) = delete;
    TPlainText& operator=(const TPlainText&) = delete;
    const QString& text() const { return FText; }

private:
    QString FText;
};

// Plain text of a protected value under `key`; empty stays empty.
QString unprotect(const QByteArray& protectedValue, const TKey128* key)
{
    return protectedValue.isEmpty() ? QString() : UnprotectValue(protectedValue, key);
}

// Protected form of `plain` under `key`; empty stays empty.
QByteArray protect(const QString& plain, const TKey128* key)
{
    return plain.isEmpty() ? QByteArray() : ProtectValue(plain, key);
}

// The protected form of a value moved from one key to another; the plain text is wiped on the way.
QByteArray reprotect(const QByteArray& protectedValue, const TKey128* from, const TKey128* to)
{
    if (protectedValue.isEmpty())
        return QByteArray();
    const TPlainText plain(UnprotectValue(protectedValue, from));
    return protect(plain.text(), to);
}

// True when `sample` is a value protected under `key`. Beyond the checks of the cipher layer (count byte, UTF-8),
// the value must protect back to exactly the sample: the block framing pads with zeros, which a wrong key turns
// into noise, so a wrong key that happens to leave a short valid text is still caught.
bool isProtectedUnder(const QByteArray& sample, const TKey128& key)
{
    try {
        const TPlainText plain(UnprotectValue(sample, &key));
        return ConstantTimeEqual(ProtectValue(plain.text(), &key), sample);
    } catch (const ELWException&) {
        return false;
    }
}

} // namespace

std::unique_ptr<TKey128> SecondPasswordKey(const QString& password)
{
    const SecureBytes derived = LmdDeriveKey(static_cast<int>(TKey128::Size), password);
    auto key = std::make_unique<TKey128>();
    std::memcpy(key->data(), derived.data(), TKey128::Size);
    return key;
}

TInfo2Item::TInfo2Item()
{
    Created = TClock::Now();
}

TInfo2Item::~TInfo2Item() = default;

// ---- owned lists

namespace {

// The shared empty list behind a list that was never made. Never changed: only const access reaches it.
template <class TList> const TList& emptyList()
{
    static const TList empty;
    return empty;
}

} // namespace

const TLwkFields& TInfo2Item::Fields() const
{
    return FFields ? *FFields : emptyList<TLwkFields>();
}
const TInfo2Items& TInfo2Item::SubItems() const
{
    return FSubItems ? *FSubItems : emptyList<TInfo2Items>();
}
const TTANItems& TInfo2Item::TANs() const
{
    return FTANs ? *FTANs : emptyList<TTANItems>();
}
const TAttachments& TInfo2Item::Attachments() const
{
    return FAttachments ? *FAttachments : emptyList<TAttachments>();
}
const TInfo2Items& TInfo2Item::HistoryItems() const
{
    return FHistoryItems ? *FHistoryItems : emptyList<TInfo2Items>();
}
const TSortedStringList& TInfo2Item::URLs() const
{
    return FURLs ? *FURLs : emptyList<TSortedStringList>();
}

TLwkFields& TInfo2Item::makeFields()
{
    FFields = std::make_unique<TLwkFields>(this);
    return *FFields;
}
TInfo2Items& TInfo2Item::makeSubItems()
{
    FSubItems = std::make_unique<TInfo2Items>(this);
    return *FSubItems;
}
TTANItems& TInfo2Item::makeTANs()
{
    FTANs = std::make_unique<TTANItems>();
    return *FTANs;
}
TAttachments& TInfo2Item::makeAttachments()
{
    FAttachments = std::make_unique<TAttachments>();
    return *FAttachments;
}
TInfo2Items& TInfo2Item::makeHistoryItems()
{
    // History has no owner; the entry holds it (private constructor).
    FHistoryItems.reset(new TInfo2Items(nullptr, this));
    return *FHistoryItems;
}
TSortedStringList& TInfo2Item::makeURLs()
{
    FURLs = std::make_unique<TSortedStringList>();
    return *FURLs;
}

// ---- values with behaviour

void TInfo2Item::SetCDate(TDateTime AValue)
{
    FCDate = AValue;
    for (TInfo2Item* folder = ParentItem(); folder; folder = folder->ParentItem()) {
        if (!(AValue > folder->FCDate))
            break;
        folder->FCDate = AValue;
    }
}

void TInfo2Item::SetFingerPrint(const QString& AValue)
{
    if (AValue == FFingerPrint)
        return;
    FFingerPrint = AValue;
    if (FCollection)
        FCollection->NoteTreeChange();
}

void TInfo2Item::SetInfoClass(TInfoClass AValue)
{
    if (AValue == FInfoClass)
        return;
    // With the second password on, only an icPassword entry keeps its custom fields under the second key; a change
    // across that line moves the values to the key they will be read with, or they would become unreadable.
    const TKey128* fromKey = CustomFieldKey();
    const TKey128* toKey = (SecondEye && AValue == icPassword) ? FSecondKey.get() : nullptr;
    if (fromKey != toKey)
        reprotectFields(fromKey, toKey);
    reshapeFields(AValue);
    FInfoClass = AValue;
}

void TInfo2Item::ApplyClassFields()
{
    reshapeFields(FInfoClass);
}

void TInfo2Item::reshapeFields(TInfoClass newClass)
{
    if (!ClassHasStandardFields(newClass))
        return;
    const auto standard = StandardFields(newClass);
    const int wanted = static_cast<int>(standard.size());
    TLwkFields& fields = Fields();
    while (fields.Count() > wanted)
        fields.Delete(fields.Count() - 1);
    while (fields.Count() < wanted)
        fields.Add();
    for (int k = 0; k < wanted; ++k) {
        const TStandardField& standardField = standard[static_cast<std::size_t>(k)];
        TLwkField* field = fields.At(k);
        field->name = QString::fromLatin1(standardField.name);
        if (standardField.visibility != TFieldVisibility::Keep)
            field->Visible = standardField.visibility == TFieldVisibility::Shown;
    }
}

void TInfo2Item::reprotectFields(const TKey128* from, const TKey128* to)
{
    // The list itself does not change, so one that was never made stays unmade.
    const TLwkFields& fields = std::as_const(*this).Fields();
    std::vector<QByteArray> converted;
    converted.reserve(static_cast<std::size_t>(fields.Count()));
    for (const TLwkField* field : fields)
        converted.push_back(reprotect(field->Value, from, to));
    int k = 0;
    for (TLwkField* field : fields)
        field->Value = std::move(converted[static_cast<std::size_t>(k++)]);
}

bool TInfo2Item::Expired() const
{
    return TClock::Today() > EDate;
}

// ---- protected values

const TKey128* TInfo2Item::PassKey() const
{
    return SecondEye ? FSecondKey.get() : nullptr;
}

const TKey128* TInfo2Item::CustomFieldKey() const
{
    return (SecondEye && FInfoClass == icPassword) ? FSecondKey.get() : nullptr;
}

QString TInfo2Item::GetPass() const
{
    return unprotect(Pass, PassKey());
}

void TInfo2Item::SetPass(const QString& AValue)
{
    Pass = protect(AValue, PassKey());
}

QString TInfo2Item::GetLogin() const
{
    return unprotect(Login, nullptr);
}

void TInfo2Item::SetLogin(const QString& AValue)
{
    Login = protect(AValue, nullptr);
}

QString TInfo2Item::GetURL() const
{
    return unprotect(URL, nullptr);
}

void TInfo2Item::SetURL(const QString& AValue)
{
    URL = protect(AValue, nullptr);
}

QString TInfo2Item::GetComment() const
{
    return unprotect(Comment, nullptr);
}

void TInfo2Item::SetComment(const QString& AValue)
{
    Comment = protect(AValue, nullptr);
}

QString TInfo2Item::GetWebForm() const
{
    return unprotect(WebFormData, nullptr);
}

void TInfo2Item::SetWebForm(const QString& AValue)
{
    WebFormData = protect(AValue, nullptr);
}

// ---- second password

bool TInfo2Item::CheckSecondKey(const QString& ACurrentPassword)
{
    if (!SecondEye)
        return true;
    QByteArray sample = Pass;
    // Custom fields are under the second key only in an icPassword entry; in other classes they hold the fixed
    // key and would make every password look wrong.
    if (sample.isEmpty() && FInfoClass == icPassword) {
        for (const TLwkField* field : std::as_const(*this).Fields()) {
            if (!field->Value.isEmpty()) {
                sample = field->Value;
                break;
            }
        }
    }
    if (sample.isEmpty())
        return true;
    std::unique_ptr<TKey128> key = SecondPasswordKey(ACurrentPassword);
    if (!isProtectedUnder(sample, *key))
        return false;
    FSecondKey = std::move(key);
    return true;
}

bool TInfo2Item::ModifySecondKey(const QString& ANewPassword)
{
    std::unique_ptr<TKey128> newKey = ANewPassword.isEmpty() ? nullptr : SecondPasswordKey(ANewPassword);
    const TKey128* current = FSecondKey.get();

    // Convert everything first; a value that does not open under the current key leaves the entry unchanged.
    QByteArray newPass = reprotect(Pass, current, newKey.get());
    const TLwkFields& fields = std::as_const(*this).Fields();
    std::vector<QByteArray> newFields;
    // Custom fields follow the password onto the second key only where they are read with it (icPassword).
    const bool fieldsFollow = FInfoClass == icPassword;
    if (fieldsFollow) {
        newFields.reserve(static_cast<std::size_t>(fields.Count()));
        for (const TLwkField* field : fields)
            newFields.push_back(reprotect(field->Value, current, newKey.get()));
    }

    Pass = std::move(newPass);
    if (fieldsFollow) {
        int k = 0;
        for (TLwkField* field : fields)
            field->Value = std::move(newFields[static_cast<std::size_t>(k++)]);
    }
    FSecondKey = std::move(newKey);
    return true;
}

// ---- place in the tree

TInfo2Item* TInfo2Item::ParentItem() const
{
    return FCollection ? FCollection->GetOwner() : nullptr;
}

QString TInfo2Item::GetLocation() const
{
    QString path;
    for (const TInfo2Item* folder = ParentItem(); folder; folder = folder->ParentItem())
        path = folder->ID + QLatin1Char('\\') + path;
    path = QLatin1Char('\\') + path;
    path.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return path;
}

TEntryDatabase* TInfo2Item::PassFile() const
{
    return FCollection ? FCollection->PassFile() : nullptr;
}

bool TInfo2Item::IsInTrash() const
{
    return FCollection && FCollection->IsTrash();
}

TInfo2Items* TInfo2Item::GetOriginalCollection() const
{
    if (!IsInTrash())
        return nullptr;
    TEntryDatabase* database = PassFile();
    if (!database)
        return nullptr;
    TInfo2Items& topLevel = database->TopLevelItems();
    if (!SourceID.isEmpty()) {
        TInfo2Item* folder = topLevel.FindByFinger(SourceID, true);
        if (folder && folder->IsGroup)
            return &folder->SubItems();
    }
    return &topLevel;
}

bool TInfo2Item::IsSelfOrAncestorOf(const TInfo2Item* AItem) const
{
    // Walks through the lists' holders, so an entry's history counts as below the entry.
    for (const TInfo2Item* item = AItem; item;) {
        if (item == this)
            return true;
        const TInfo2Items* list = item->FCollection;
        item = list ? list->Holder() : nullptr;
    }
    return false;
}

void TInfo2Item::MoveTo(TInfo2Items& ADest, int AIndex)
{
    TInfo2Items* from = FCollection;
    if (!from)
        throw std::logic_error("TInfo2Item::MoveTo: the entry stands in no list; insert its owner pointer instead");
    if (IsSelfOrAncestorOf(ADest.Holder()))
        throw std::invalid_argument("TInfo2Item::MoveTo: an entry cannot move into a list below itself");
    if (from == &ADest) {
        const int last = ADest.Count() - 1;
        ADest.Move(ADest.IndexOf(this), (AIndex < 0 || AIndex > last) ? last : AIndex);
        return;
    }
    const TInfo2Item* oldFolder = ParentItem();
    ADest.EnsureRoomForOne();
    if (ADest.IsTrash()) {
        SourceID = oldFolder ? oldFolder->FFingerPrint : QString();
        OriginLocation = GetLocation();
        DeletionTime = TClock::Now();
    } else {
        SourceID.clear();
    }
    std::unique_ptr<TInfo2Item> self = from->Extract(this);
    ADest.Insert(AIndex, std::move(self));
}

QString TInfo2Item::GetDocumentNameInDB() const
{
    return FFingerPrint.toLower().remove(QLatin1Char('-'));
}

// ---- access checks

bool TInfo2Item::checkRight(quint32 bit, bool forUse) const
{
    const TInfo2Item* item = this;
    for (;;) {
        if (item->AccessDenyFlag & bit)
            return false;
        if (item->AccessAllowFlag & bit)
            return true;
        if (!item->FCollection)
            return !forUse;
        const TInfo2Item* parent = item->ParentItem();
        if (!parent)
            break;
        item = parent;
    }
    const TEntryDatabase* database = item->FCollection->PassFile();
    if (!database)
        return !forUse;
    switch (bit) {
    case arModify:
        return database->DatabaseCanModify();
    case arAdd:
        return database->DatabaseCanInsert();
    case arDelete:
        return database->DatabaseCanDelete();
    default: // arRead, and arUse which falls back on the read right
        return database->DatabaseCanRead();
    }
}

bool TInfo2Item::CanRead() const
{
    return checkRight(arRead, false);
}

bool TInfo2Item::CanUse() const
{
    return checkRight(arUse, true);
}

bool TInfo2Item::CanModify() const
{
    return checkRight(arModify, false);
}

bool TInfo2Item::CanInsert() const
{
    return checkRight(arAdd, false);
}

bool TInfo2Item::CanDelete() const
{
    return checkRight(arDelete, false);
}

// ---- copying

void TInfo2Item::copyValuesTo(TInfo2Item& dest) const
{
    static_cast<TInfo2ItemValues&>(dest) = static_cast<const TInfo2ItemValues&>(*this);
    dest.SetCDate(FCDate);
    dest.SetFingerPrint(FFingerPrint);
    // The class travels as a value: the copied custom fields already have this class's shape.
    dest.FInfoClass = FInfoClass;
}

void TInfo2Item::CopyPropsTo(TInfo2Item& ADest) const
{
    if (&ADest == this)
        return;
    copyValuesTo(ADest);
    // A list never made on either side stays unmade.
    if (FFields || ADest.FFields)
        ADest.Fields().Assign(Fields());
    if (FTANs || ADest.FTANs)
        ADest.TANs().Assign(TANs());
    if (FURLs || ADest.FURLs)
        ADest.URLs() = URLs();
}

void TInfo2Item::Assign(const TInfo2Item& ASource)
{
    if (&ASource == this)
        return;
    if (IsSelfOrAncestorOf(&ASource) || ASource.IsSelfOrAncestorOf(this)) {
        // One stands inside the other: replacing this entry's lists would destroy (or change) the source while it
        // is being read. Take a detached copy first.
        TInfo2Item snapshot;
        snapshot.Assign(ASource);
        Assign(snapshot);
        return;
    }
    ASource.copyValuesTo(*this);
    CustomImageData = ASource.CustomImageData;
    // A list never made on either side stays unmade.
    if (FFields || ASource.FFields)
        Fields().Assign(ASource.Fields());
    if (FSubItems || ASource.FSubItems)
        SubItems().Assign(ASource.SubItems());
    if (FTANs || ASource.FTANs)
        TANs().Assign(ASource.TANs());
    if (FAttachments || ASource.FAttachments)
        Attachments().Assign(ASource.Attachments());
    if (FHistoryItems || ASource.FHistoryItems)
        HistoryItems().Assign(ASource.HistoryItems());
    if (FURLs || ASource.FURLs)
        URLs() = ASource.URLs();
    FSecondKey = ASource.FSecondKey ? std::make_unique<TKey128>(*ASource.FSecondKey) : nullptr;
}
