#pragma once

#include <QString>
#include <QVector>

class TInfo2Item;
class TLwkField;
class TTANItem;

// What ClipboardCopy puts on the clipboard for each kind of value, and what the status message calls it.
enum TClipboardKind { ckValue = 0, ckUserName = 1, ckPassword = 2, ckURL = 3, ckTAN = 4, ckDate = 5 };

struct TClipboardValue
{
    QString Text;
    QString What;        // the name in "%s copied into Clipboard."
    bool Secret = false; // kept out of clipboard histories
};

// The text of kind `kind` of `item` (`value` for the kinds that copy a given value, kept from clipboard histories
// when `secretValue`). The caller wipes Text.
TClipboardValue ClipboardValueOf(const TInfo2Item& item, int kind, const QString& value, bool secretValue = true);

// One line of the TAN pop-up: an unused TAN in stored order, "#number - value - code" (without the code when it
// has none).
struct TTanChoice
{
    TTANItem* Tan;
    QString Text;
};
QVector<TTanChoice> TanChoices(const TInfo2Item& item);

// The custom fields the custom-field pop-up offers: visible ones with a value, in stored order.
QVector<TLwkField*> PopupFields(const TInfo2Item& item);
