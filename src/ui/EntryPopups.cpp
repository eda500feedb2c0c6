/*
 * Works out what the entry's clipboard and pop-up menus offer: the text and label for each
 * clipboard kind, the unused TANs as menu lines, and the custom fields worth listing. Each
 * function only reads the item and returns new lists. The TAN and field pointers in those lists
 * point into the item's own collections.
 */
#include "ui/EntryPopups.h"

#include "crypto/LWException.h"
#include "model/Clock.h"
#include "model/Info2Item.h"
#include "ui/DetailsContent.h"
#include "ui/EntryLayout.h"

TClipboardValue ClipboardValueOf(const TInfo2Item& item, int kind, const QString& value, bool secretValue)
{
    switch (kind) {
    case ckUserName:
        return {item.GetLogin(), LwTr("User name"), true};
    case ckPassword:
        return {item.GetPass(), LwTr("Password"), true};
    case ckURL:
        return {item.GetURL(), LwTr("URL"), false};
    case ckTAN: {
        const TTANItem* tan = item.TANs().ActiveTAN();
        // With no active TAN the text is empty, but it is still marked secret.
        return {tan ? tan->GetValue() : QString(), QStringLiteral("TAN"), true};
    }
    case ckDate:
        // The given value is read as a day number, with today as the default, and copied as a
        // short date text rather than the stored number.
        return {ShortDateText(double(DayNumberOf(value, qint64(TClock::Today())))), LwTr("Value"), false};
    default:
        return {value, LwTr("Value"), secretValue};
    }
}

QVector<TTanChoice> TanChoices(const TInfo2Item& item)
{
    QVector<TTanChoice> choices;
    for (TTANItem* tan : item.TANs()) {
        // Used TANs are skipped, so the pop-up offers only TANs that are still unused.
        if (tan->IsUsed())
            continue;
        QString text = QStringLiteral("#%1 - %2").arg(tan->sNumber, tan->GetValue());
        if (!tan->CCode.isEmpty())
            text += QStringLiteral(" - ") + tan->CCode;
        choices.append({tan, text});
    }
    return choices;
}

QVector<TLwkField*> PopupFields(const TInfo2Item& item)
{
    QVector<TLwkField*> fields;
    for (TLwkField* field : item.Fields())
        if (field->Visible && !field->Value.isEmpty())
            fields.append(field);
    return fields;
}
