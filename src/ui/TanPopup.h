#pragma once

#include "ui/EntryPopups.h"

#include <QFrame>

class QComboBox;
class QPushButton;
class TTANItem;

// The TAN pop-up: the entry's unused TANs in a list, with buttons that copy the chosen TAN, mark it used (hidden)
// or edit it.
class TTanPopup : public QFrame
{
    Q_OBJECT
public:
    explicit TTanPopup(QWidget* parent = nullptr);

    // Lists `choices` and selects `active` (none when it is not among them).
    void Fill(const QVector<TTanChoice>& choices, const TTANItem* active);
    TTANItem* ChosenTAN() const;

    QComboBox* cbTANs;
    QPushButton* btnCopyTAN;
    QPushButton* btnMarkTAN;
    QPushButton* btnEditActiveTAN;

signals:
    void copyClicked(TTANItem* tan);
    void markClicked(TTANItem* tan);
    void editClicked(TTANItem* tan);

private:
    QVector<TTanChoice> FChoices;
};
