/*
 * Implements the database's tree-walking operations and its save and load paths. Reading and
 * writing hand the whole object to the native document reader or writer, and a file save goes
 * through TSafeFile. The clearing, access and template methods walk the entry tree with
 * forEachItem, mostly over Passwords only. ApplyAccessRights first checks the policy's limit date:
 * past it, the database is emptied, otherwise rights are derived from AccessRights and from the
 * allow and deny lists.
 */
#include "model/PassFile.h"

#include "crypto/LWException.h"
#include "model/Clock.h"
#include "model/Info2Item.h"
#include "model/NativeDocumentReader.h"
#include "model/NativeDocumentWriter.h"
#include "model/SafeFile.h"
#include "model/TextUtils.h"
#include <QHash>
#include <utility>

namespace {

// Visits every item depth-first, each group before its contents, so the visitor also receives
// groups and must test IsGroup itself.
template <class F> void forEachItem(const TInfo2Items& list, const F& visit)
{
    for (TInfo2Item* item : list) {
        visit(*item);
        if (item->IsGroup)
            forEachItem(item->SubItems(), visit);
    }
}

// "fingerprint=bits" lines by fingerprint (ASCII case-insensitive); the first line of a name wins. A value that is
// not a number counts as 0.
QHash<QString, quint32> accessFlags(const QStringList& lines)
{
    QHash<QString, quint32> flags;
    flags.reserve(lines.size());
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        // -1 means no '=', 0 means an empty fingerprint; both lines are skipped.
        if (eq <= 0)
            continue;
        const QString key = AsciiUpper(QStringView(line).left(eq));
        if (flags.contains(key))
            continue;
        bool ok = false;
        const qint64 value = QStringView(line).mid(eq + 1).toLongLong(&ok);
        // The cast keeps the low 32 bits, e.g. 4294967297 becomes 1.
        flags.insert(key, ok ? quint32(value) : 0u);
    }
    return flags;
}

} // namespace

// FIndex is built on Passwords, which the header declares before FIndex, so the list already
// exists here.
TPassFile::TPassFile(QObject*) : FIndex(Passwords)
{
    Passwords.SetPassFile(this);
    TrashCan.SetPassFile(this);
    TrashCan.SetIsTrash(true);
    LastModified = TClock::Now();
}

TPassFile::~TPassFile() = default;

void TPassFile::SaveToStream(QIODevice& AStream, bool AEncrypt, const TKey256& AKey) const
{
    TNativeDocumentWriter(*this).Write(AStream, AEncrypt, AKey);
}

void TPassFile::LoadFromStream(QIODevice& AStream, const TKey256& AKey)
{
    TNativeDocumentReader(*this).Read(AStream, AKey);
}

void TPassFile::SaveToFile(const QString& AFileName, bool AEncrypt, const TKey256& AKey) const
{
    TSafeFile file(AFileName);
    // The writer fills the temporary; commit replaces the target only after that succeeded, and
    // any failure throws from TSafeFile.
    file.write([&](QIODevice& stream) { SaveToStream(stream, AEncrypt, AKey); });
    file.commit();
}

TInfo2Item* TPassFile::FindItem(const QString& AFingerPrint) const
{
    return FIndex.Find(AFingerPrint);
}

void TPassFile::ClearHistory()
{
    forEachItem(Passwords, [](TInfo2Item& item) {
        if (!item.IsGroup && !std::as_const(item).HistoryItems().IsEmpty())
            item.HistoryItems().Clear();
    });
}

void TPassFile::ForgetSecondKeys()
{
    // Unlike the clearing methods, this walks the trash too.
    for (TInfo2Items* list : {&Passwords, &TrashCan})
        forEachItem(*list, [](TInfo2Item& item) { item.ForgetSecondKey(); });
}

void TPassFile::ClearAttachments()
{
    forEachItem(Passwords, [](TInfo2Item& item) {
        if (!item.IsGroup && !std::as_const(item).Attachments().IsEmpty())
            item.Attachments().Clear();
    });
}

void TPassFile::ClearIcons()
{
    forEachItem(Passwords, [](TInfo2Item& item) {
        if (item.ImageCustom) {
            item.ImageIndex = -1;
            item.ImageCustom = false;
        }
    });
    // Cleared only after every custom icon reference in the tree was reset to -1.
    IconItems.Clear();
}

void TPassFile::ApplyAccessRights()
{
    if (!AccessPolicy)
        return;
    // Expiry revokes all rights and empties both lists; Modified marks the change.
    if (AccessExpired()) {
        AccessRights = 0;
        CanRead = CanModify = CanDelete = CanInsert = false;
        Passwords.Clear();
        TrashCan.Clear();
        Modified = true;
        return;
    }
    // E.g. 0x5 grants read and insert only; the default 0xFFFFFFFF grants all four.
    CanRead = (AccessRights & 0x1) != 0;
    CanModify = (AccessRights & 0x2) != 0;
    CanInsert = (AccessRights & 0x4) != 0;
    CanDelete = (AccessRights & 0x8) != 0;
    const QHash<QString, quint32> allow = accessFlags(AccessAllow);
    const QHash<QString, quint32> deny = accessFlags(AccessDeny);
    forEachItem(Passwords, [&](TInfo2Item& item) {
        // Upper-cased to match accessFlags' keys; a fingerprint in neither list gets 0 for both
        // flags.
        const QString key = AsciiUpper(item.FingerPrint());
        item.AccessAllowFlag = allow.value(key, 0);
        item.AccessDenyFlag = deny.value(key, 0);
    });
}

bool TPassFile::AccessExpired() const
{
    // A limit date of 1.0 or less, such as the default 0, means no limit.
    return AccessPolicy && AccessLimitDate > 1.0 && TClock::Today() > AccessLimitDate;
}

QString TPassFile::DefaultTemplate()
{
    return QStringLiteral("<USER><TAB><PASS><ENTER>");
}

void TPassFile::UpdateTemplates()
{
    // Case-insensitive, so "<user><tab><pass><enter>" counts as the default already present.
    auto contains = [this](const QString& text) { return Templates.contains(text, Qt::CaseInsensitive); };
    if (!contains(DefaultTemplate()))
        Templates.append(DefaultTemplate());
    forEachItem(Passwords, [&](TInfo2Item& item) {
        if (!item.IsGroup && !item.Template.isEmpty() && !contains(item.Template))
            Templates.append(item.Template);
    });
}

void TPassFile::ApplyRecycleBinSettings()
{
    // A negative setting keeps nothing; e.g. 1005 items with keep 1000 deletes the first 5.
    const int keep = std::max(RecycleKeepNumber, 0);
    if (TrashCan.Count() <= keep)
        return;
    Modified = true;
    TrashCan.DeleteFirst(TrashCan.Count() - keep);
}
