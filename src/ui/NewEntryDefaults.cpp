/*
 * Creates new entries, documents and folders in a list, with per-class defaults from a lookup
 * table. AddNewEntry looks the class up first, so an unknown class throws before anything is
 * added. addInFolder then appends the item, copies the owning folder's category and sets the
 * class, after which the class's standard fields exist for callers to fill.
 */
#include "ui/NewEntryDefaults.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "model/Clock.h"
#include "model/Info2Item.h"
#include "settings/GlobalRoutines.h"
#include "ui/EntryListLogic.h"

#include <QFileInfo>

namespace {

// Name is an untranslated source text, translated by LwTr only when an entry is made.
struct TClassDefaults
{
    TInfoClass Class;
    const char* Name;
    int ImageIndex;
    int ExpiresAfterDays; // 0: never
};

const TClassDefaults ClassDefaults[] = {
    {icPassword, LwTrNoop("New Password"), ImageDefaultEntry, 0},
    {icCreditCard, LwTrNoop("New Credit Card"), ImageCreditCard, 365},
    {icLicense, LwTrNoop("New Software License"), ImageLicense, 0},
    {icIdentity, LwTrNoop("New Identity"), ImageIdentity, 0},
    {icInformation, LwTrNoop("New Information"), ImageInformation, 0},
    {icECCard, LwTrNoop("New EC Card"), ImageInformation, 720},
    {icEncryptedFile, LwTrNoop("New Encrypted File"), ImageInformation, 0},
    {icRDP, LwTrNoop("New Remote Desktop Connection"), ImageDefaultEntry, 0},
};

// Linear search of the table; a class without a row, such as icDocument, raises ELWException.
const TClassDefaults& defaultsOf(TInfoClass infoClass)
{
    for (const TClassDefaults& row : ClassDefaults)
        if (row.Class == infoClass)
            return row;
    throw ELWException(LwTr("Entries of this kind cannot be created here."));
}

// A new entry in `target` with the folder's category, of the given class.
TInfo2Item* addInFolder(TInfo2Items& target, TInfoClass infoClass)
{
    TInfo2Item* item = target.Add();
    if (const TInfo2Item* folder = target.GetOwner())
        item->Category = folder->Category;
    item->SetInfoClass(infoClass);
    return item;
}

} // namespace

TInfo2Item* AddNewEntry(TInfo2Items& target, TInfoClass infoClass)
{
    const TClassDefaults& defaults = defaultsOf(infoClass);
    // The unique name is computed before the item joins the list, so the new item is not counted
    // among its siblings.
    const QString name = UniqueChildName(target, LwTr(defaults.Name));
    TInfo2Item* item = addInFolder(target, infoClass);
    item->ID = name;
    item->ImageIndex = defaults.ImageIndex;
    // A credit card gets Now plus 365 and an EC card Now plus 720; a zero count means
    // NoExpiryDate.
    item->EDate = defaults.ExpiresAfterDays ? TClock::Now() + defaults.ExpiresAfterDays : NoExpiryDate;
    if (infoClass == icPassword)
        item->Template = QStringLiteral("<USER><TAB><PASS><ENTER>");
    return item;
}

TInfo2Item* AddNewDocument(TInfo2Items& target, const QString& path)
{
    const QFileInfo file(path);
    // Unlike AddNewEntry, no table row is looked up and the bare file name is not made unique.
    TInfo2Item* item = addInFolder(target, icDocument);
    item->Importance = imMedium;
    item->EDate = NoExpiryDate;
    item->ID = file.fileName();
    // The class's standard fields are in place from the class setter.
    item->Fields().Find(QString::fromLatin1(FieldId::DocumentFolder))->SetValue(file.absolutePath());
    item->Fields().Find(QString::fromLatin1(FieldId::DocumentFile))->SetValue(file.absoluteFilePath());
    return item;
}

TInfo2Item* AddNewFolder(TInfo2Items& target)
{
    const QString name = UniqueChildName(target, LwTr("New Folder"));
    // Only IsGroup marks a folder; one shared now value keeps Created and LastAccessed equal.
    TInfo2Item* folder = target.Add();
    folder->IsGroup = true;
    const TDateTime now = TClock::Now();
    folder->Created = now;
    folder->LastAccessed = now;
    folder->ID = name;
    return folder;
}
