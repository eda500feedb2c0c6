#pragma once

#include "ui/AddonPrompt.h"

#include <QPointer>
#include <memory>
#include <vector>

class QListWidget;
class QListWidgetItem;
class TInfo2Item;
class TMainView;
class TPassFile;

// The prompt that lets the user choose which of several matching entries fills a page: one row per entry with its
// description and user name. A click sends the filled form to the add-ons and closes the prompt.
class TfrmSelectPassword : public TAddonPrompt
{
    Q_OBJECT
public:
    TfrmSelectPassword(TfrmMain& form, TMainView& view, const QString& text);
    ~TfrmSelectPassword() override;

    // Adds a row with a private copy of `entry`.
    void AddEntry(const TInfo2Item& entry, const TPassFile& database);
    // Sizes the prompt to its rows (at most 600 pixels high) and places it over the request's browser window.
    void ShowOver(const QRect& browser);

    void MainListItemClick(QListWidgetItem* item);

    QListWidget* MainList;
    QPointer<TMainView> FCurrentFrame;
    QString FText;

private:
    std::vector<std::unique_ptr<TInfo2Item>> FEntries;
};
