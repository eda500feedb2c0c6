#pragma once

#include "model/InfoTypes.h"

#include <QString>

// Display texts for the stored codes of entries. Translated texts go through LwTr, the English text being the key.

// "Password", "Credit Card", ... by class ordinal; "Other" for any other value.
QString InfoClassName(int infoClass);
// The card brand by its number, untranslated; "Other" (translated) for any other number.
QString CardTypeName(int cardType);
// 0 "Low", 2 "High", anything else "Medium".
QString ImportanceName(int importance);
// The translated caption of a standard field key (exact, case-sensitive match); any other name, including the keys
// that have no caption, unchanged.
QString FieldCaption(const QString& name);
