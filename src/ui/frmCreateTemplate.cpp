/*
 * Edits an auto-complete sequence as a list with one token per row. The constructor splits the
 * given sequence with TAutoCompleteSequence::Items. Each button and menu item appends a token
 * through appendItem, and the toolbar actions move, delete or clear rows. updateActions keeps
 * those actions enabled to match the current row and count. sequence() joins the rows back, and
 * IDialogSeam::editSequence hands the result to the caller only on accept.
 */
#include "ui/frmCreateTemplate.h"

#include "autotype/AutoCompleteSequence.h"
#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "ui/DialogDepth.h"
#include "ui/DialogSeam.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

TfrmCreateTemplate::TfrmCreateTemplate(IDialogSeam& dialogs, const QString& sequence, const QStringList& fieldNames,
                                       QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent)
{
    setObjectName(QStringLiteral("frmCreateTemplate"));
    setCaption(LwTr("Auto-Complete Sequence"));

    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("tbActions"));
    // Stores the new action in the member passed by reference, so each action member is set before
    // the connections at the end use it.
    auto makeAction = [&](QAction*& action, const char* name, const char* caption) {
        action = tools->addAction(LwTr(caption));
        action->setObjectName(QString::fromLatin1(name));
    };
    makeAction(acMoveUp, "acMoveUp", LwTrNoop("Move Up"));
    makeAction(acMoveDown, "acMoveDown", LwTrNoop("Move Down"));
    makeAction(acDelete, "acDelete", LwTrNoop("Delete"));
    makeAction(acClear, "acClear", LwTrNoop("Delete All"));
    rows()->addRow(tools);

    lbSequence = new QListWidget(this);
    lbSequence->setObjectName(QStringLiteral("lbSequence"));
    lbSequence->addItems(TAutoCompleteSequence::Items(sequence));
    rows()->addRow(lbSequence);

    auto* keys = new QWidget(this);
    auto* keyRow = new QHBoxLayout(keys);
    keyRow->setContentsMargins(0, 0, 0, 0);
    // A button's name is its token without the brackets: "<USER>" has size 6, so mid(1, 4) gives
    // "USER" and the name "btnUSER".
    for (const char* token : {"<USER>", "<PASS>", "<TAB>", "<CLEAR>", "<SPACE>", "<ENTER>"}) {
        const QString text = QString::fromLatin1(token);
        const QString name = QStringLiteral("btn") + text.mid(1, text.size() - 2);
        keyRow->addWidget(tokenButton(text, name));
    }
    rows()->addRow(keys);

    pmCustomFields = new QMenu(this);
    pmCustomFields->setObjectName(QStringLiteral("pmCustomFields"));
    pmCustomFields->setToolTipsVisible(true);
    for (const QString& name : fieldNames) {
        // Each field name becomes a token in angle brackets, for example "Email" gives "<Email>";
        // the token is captured by value for the click.
        const QString token = QLatin1Char('<') + name + QLatin1Char('>');
        QAction* item = pmCustomFields->addAction(token);
        item->setToolTip(LwTr("Enters \"%s\" into the target edit box").replace(QStringLiteral("%s"), name));
        connect(item, &QAction::triggered, this, [this, token] { appendItem(token); });
    }

    pmAdditional = new QMenu(this);
    pmAdditional->setObjectName(QStringLiteral("pmAdditional"));
    // The empty string marks a separator between the arrow keys and the remaining keys.
    for (const char* token : {"<ARROW_LEFT>", "<ARROW_RIGHT>", "<ARROW_UP>", "<ARROW_DOWN>", "", "<HOME>", "<END>",
                              "<DELETE>", "<BACKSPACE>"}) {
        if (*token)
            addTokenAction(*pmAdditional, QString::fromLatin1(token), QString::fromLatin1(token));
        else
            pmAdditional->addSeparator();
    }
    pmAdditional->addSeparator();
    QMenu* delays = pmAdditional->addMenu(QStringLiteral("<DELAY>"));
    delays->setObjectName(QStringLiteral("pmDelay"));
    // The captions are translated when added; the token itself comes from DelayToken with the
    // milliseconds.
    const std::pair<const char*, int> delayItems[] = {{LwTrNoop("100 ms"), 100},   {LwTrNoop("500 ms"), 500},
                                                      {LwTrNoop("1 sec"), 1000},   {LwTrNoop("5 sec"), 5000},
                                                      {LwTrNoop("10 sec"), 10000}, {LwTrNoop("30 sec"), 30000}};
    for (const auto& [caption, ms] : delayItems)
        addTokenAction(*delays, LwTr(caption), DelayToken(ms));

    btnCustomFields = new QToolButton(this);
    btnCustomFields->setObjectName(QStringLiteral("btnCustomFields"));
    btnCustomFields->setText(LwTr("Custom Fields"));
    btnCustomFields->setMenu(pmCustomFields);
    btnCustomFields->setPopupMode(QToolButton::InstantPopup);
    // With no field names the menu is empty, so its button is disabled.
    btnCustomFields->setEnabled(!fieldNames.isEmpty());
    btnAdditional = new QToolButton(this);
    btnAdditional->setObjectName(QStringLiteral("btnAdditional"));
    btnAdditional->setText(LwTr("Additional"));
    btnAdditional->setMenu(pmAdditional);
    btnAdditional->setPopupMode(QToolButton::InstantPopup);
    auto* more = new QWidget(this);
    auto* moreRow = new QHBoxLayout(more);
    moreRow->setContentsMargins(0, 0, 0, 0);
    moreRow->addWidget(btnCustomFields);
    moreRow->addWidget(btnAdditional);
    moreRow->addStretch();
    rows()->addRow(more);

    connect(acMoveUp, &QAction::triggered, this, [this] { moveSelected(-1); });
    connect(acMoveDown, &QAction::triggered, this, [this] { moveSelected(1); });
    connect(acDelete, &QAction::triggered, this, [this] {
        // Deleting the item removes it from the list; with no current item this deletes nullptr
        // and does nothing.
        delete lbSequence->currentItem();
        updateActions();
    });
    connect(acClear, &QAction::triggered, this, [this] {
        lbSequence->clear();
        updateActions();
    });
    // Every change of the current row refreshes which actions are enabled.
    connect(lbSequence, &QListWidget::currentRowChanged, this, &TfrmCreateTemplate::updateActions);
    updateActions();
}

// Rows are joined in list order, which is the order the user arranged.
QString TfrmCreateTemplate::sequence() const
{
    QStringList items;
    for (int i = 0; i < lbSequence->count(); ++i)
        items << lbSequence->item(i)->text();
    return TAutoCompleteSequence::Join(items);
}

QToolButton* TfrmCreateTemplate::tokenButton(const QString& token, const QString& name)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(token);
    connect(button, &QToolButton::clicked, this, [this, token] { appendItem(token); });
    return button;
}

void TfrmCreateTemplate::addTokenAction(QMenu& menu, const QString& caption, const QString& token)
{
    QAction* item = menu.addAction(caption);
    connect(item, &QAction::triggered, this, [this, token] { appendItem(token); });
}

void TfrmCreateTemplate::appendItem(const QString& token)
{
    lbSequence->addItem(token);
    // The new row becomes current, so the move and delete actions work on it.
    lbSequence->setCurrentRow(lbSequence->count() - 1);
    updateActions();
}

void TfrmCreateTemplate::moveSelected(int by)
{
    const int row = lbSequence->currentRow();
    const int to = row + by;
    // No current row, or a move past either end, does nothing: row 0 with by -1 gives -1 and
    // returns.
    if (row < 0 || to < 0 || to >= lbSequence->count())
        return;
    // Takes the item out and inserts it at the target index; the current row then follows the
    // item.
    QListWidgetItem* item = lbSequence->takeItem(row);
    lbSequence->insertItem(to, item);
    lbSequence->setCurrentRow(to);
}

void TfrmCreateTemplate::updateActions()
{
    const int row = lbSequence->currentRow();
    const int count = lbSequence->count();
    // Up needs a row above and Down a row below: with 3 rows and row 2 current, only Up, Delete
    // and Delete All are enabled.
    acMoveUp->setEnabled(row > 0);
    acMoveDown->setEnabled(row >= 0 && row < count - 1);
    acDelete->setEnabled(row >= 0);
    acClear->setEnabled(count > 0);
}

// `sequence` is changed only on accept.
bool IDialogSeam::editSequence(QString& sequence, const QStringList& fieldNames)
{
    TDialogDepthGuard guard(depth());
    TfrmCreateTemplate form(*this, sequence, fieldNames, dialogParent());
    if (doExecDialog(form) != QDialog::Accepted)
        return false;
    sequence = form.sequence();
    return true;
}
