#pragma once

#include <QString>

class TInfo2Item;

// Web-form descriptions exchanged with the browser add-ons: an XML text whose root element holds one element per
// form, each with a "fields" child listing the inputs (attributes name and type, the value as text).
//
// These work on an entry but are not members of TInfo2Item: the entry class lives in its own files, and the
// web-form logic is kept beside it as free functions taking the entry.

// Reads a filled-in form into the entry: user name and LoginId, password and PassId, further filled inputs as
// custom fields (with InputId), and Template as the auto-complete sequence of the form. A text that is not well
// formed, or without forms, leaves the entry unchanged.
void LoadFromWebForm(TInfo2Item& AItem, const QString& AXML);

// Fills the form with the entry's values, by input name where the entry remembers them, otherwise by position
// following the entry's Template, and returns the rendered text in AXML (line breaks as spaces).
void CompleteWebForm(const TInfo2Item& AItem, QString& AXML);

// The address without its scheme (and "www."), cut before the first "#", "&", ";" or "?".
QString NormalizeWebAddress(const QString& AURL);

// True when AURL is the entry's address (normalised, letter case ignored) or matches one of its further addresses
// taken as wildcard masks.
bool IsURLMatches(const TInfo2Item& AItem, const QString& AURL);
