/*
 * Builds a pop-up frame with a combo box of TAN choices and three buttons. Fill loads the choices
 * and preselects the active TAN. A click on any button reads the chosen TAN, hides the pop-up and
 * emits that button's own signal with the TAN. FChoices keeps the same order as the combo items,
 * so a combo index maps directly to its TAN.
 */
#include "ui/TanPopup.h"

#include "crypto/LWException.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

// Qt::Popup makes the frame a pop-up window that closes when the user clicks outside it.
TTanPopup::TTanPopup(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("pnlTANs"));
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    cbTANs = new QComboBox(this);
    cbTANs->setObjectName(QStringLiteral("cbTANs"));
    cbTANs->setMinimumWidth(220);
    row->addWidget(cbTANs, 1);
    btnCopyTAN = new QPushButton(LwTr("Copy"), this);
    btnCopyTAN->setObjectName(QStringLiteral("btnCopyTAN"));
    row->addWidget(btnCopyTAN);
    btnMarkTAN = new QPushButton(LwTr("Use TAN"), this);
    btnMarkTAN->setObjectName(QStringLiteral("btnMarkTAN"));
    // The mark button starts out hidden but is wired like the other two.
    btnMarkTAN->hide();
    row->addWidget(btnMarkTAN);
    btnEditActiveTAN = new QPushButton(LwTr("Edit"), this);
    btnEditActiveTAN->setObjectName(QStringLiteral("btnEditActiveTAN"));
    row->addWidget(btnEditActiveTAN);
    // The pop-up closes before the command runs: a dialog the command opens is not stacked under it.
    auto relay = [this](void (TTanPopup::*signal)(TTANItem*)) {
        return [this, signal] {
            TTANItem* tan = ChosenTAN();
            hide();
            // this->*signal picks the member signal that was passed to relay; the TAN emitted is
            // null when nothing is selected.
            emit(this->*signal)(tan);
        };
    };
    connect(btnCopyTAN, &QPushButton::clicked, this, relay(&TTanPopup::copyClicked));
    connect(btnMarkTAN, &QPushButton::clicked, this, relay(&TTanPopup::markClicked));
    connect(btnEditActiveTAN, &QPushButton::clicked, this, relay(&TTanPopup::editClicked));
}

void TTanPopup::Fill(const QVector<TTanChoice>& choices, const TTANItem* active)
{
    FChoices = choices;
    cbTANs->clear();
    // selected stays -1 when active is null or not among the choices, and setCurrentIndex(-1)
    // leaves the combo with no current item, so ChosenTAN then gives null.
    int selected = -1;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        cbTANs->addItem(choices[i].Text);
        if (choices[i].Tan == active)
            selected = int(i);
    }
    cbTANs->setCurrentIndex(selected);
}

TTANItem* TTanPopup::ChosenTAN() const
{
    const int index = cbTANs->currentIndex();
    // The bounds check covers -1 and any combo index that lies beyond FChoices.
    return index >= 0 && index < FChoices.size() ? FChoices[index].Tan : nullptr;
}
