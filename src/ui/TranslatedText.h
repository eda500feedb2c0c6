#pragma once

#include <QByteArray>

class QAction;
class QObject;

// Captions that follow a change of language: the English text (the translation key) is kept on the action, so that
// the caption can be looked up again when another table is installed.

// Gives the action the translation of key and keeps the key.
void SetTranslatedText(QAction& action, const char* key);
// The key SetTranslatedText kept; empty when it gave none.
QByteArray TranslationKey(const QAction& action);
// Looks the caption of every such action below root up again. A hint that repeated the caption repeats the new one.
void RetranslateActions(QObject& root);
