// A long random sequence of the view's commands on a temporary database. After every save the file is opened
// again and must hold exactly what the view held: nothing lost, nothing duplicated; the work goes on in the
// reopened database. The seed is printed with any failure; LOCKWELL_SEED repeats a run.

#include "ViewCommandsFixture.h"
#include "model/Info2Item.h"

#include <QSet>
#include <random>

namespace {

using MainViewCommandSequenceTest = ViewCommandsTest;

void collect(const TInfo2Items& list, QVector<TInfo2Item*>& folders, QVector<TInfo2Item*>& entries, QStringList& prints)
{
    for (TInfo2Item* item : list) {
        prints << item->FingerPrint().toUpper();
        (item->IsGroup ? folders : entries).append(item);
        collect(item->SubItems(), folders, entries, prints);
    }
}

// The entries as the user sees them, in stored order: where each stands, its name, fingerprint, kind and values.
// (Times are left out: a document keeps them to a millisecond, memory finer.)
void describe(const TInfo2Items& list, const QString& where, QStringList& lines)
{
    for (const TInfo2Item* item : list) {
        lines << QStringList{where,
                             item->ID,
                             item->FingerPrint(),
                             QString::number(item->InfoClass()),
                             item->IsGroup ? QStringLiteral("folder") : QStringLiteral("entry"),
                             item->GetLogin(),
                             item->GetPass(),
                             item->GetURL(),
                             QString::number(item->Fields().Count()),
                             QString::number(item->EDate, 'f', 3)}
                     .join(QLatin1Char('|'));
        describe(item->SubItems(), where + QLatin1Char('\\') + item->ID, lines);
    }
}

QStringList describe(const TPassFile& database)
{
    QStringList lines;
    describe(database.Passwords, QString(), lines);
    describe(database.TrashCan, QStringLiteral("bin"), lines);
    lines << database.Favorites;
    return lines;
}

TEST_F(MainViewCommandSequenceTest, ARandomSequenceLosesAndDuplicatesNothing)
{
    const unsigned seed = qEnvironmentVariableIsSet("LOCKWELL_SEED")
                              ? unsigned(qEnvironmentVariableIntValue("LOCKWELL_SEED"))
                              : 20261215u;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    open();
    int saves = 0;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        QVector<TInfo2Item*> folders, entries;
        QStringList prints;
        collect(db().Passwords, folders, entries, prints);
        folders.prepend(nullptr); // the top level
        auto anyFolder = [&] { return folders[pick(int(folders.size()))]; };
        auto anyEntry = [&]() -> TInfo2Item* {
            return entries.isEmpty() ? nullptr : entries[pick(int(entries.size()))];
        };
        auto showAndSelect = [&](TInfo2Item* entry) {
            showFolder(entry->ParentItem());
            return selectRow(entry);
        };
        switch (pick(9)) {
        case 0: { // a new entry of some class
            static const char* const classes[] = {"acNewPassword", "acNewCreditCard",  "acNewLicense",
                                                  "acNewIdentity", "acNewInformation", "acNewECCard"};
            showFolder(anyFolder());
            answerDialog(pick(4) ? QDialog::Accepted : QDialog::Rejected);
            ASSERT_TRUE(trigger(classes[pick(6)]));
            break;
        }
        case 1: // a new folder
            showFolder(anyFolder());
            answerDialog();
            ASSERT_TRUE(trigger("acNewFolder"));
            break;
        case 2: // an edit saved unchanged (a document's content lives only in a container: not this database)
            if (TInfo2Item* entry = anyEntry(); entry && entry->InfoClass() != icDocument && showAndSelect(entry)) {
                answerDialog();
                ASSERT_TRUE(trigger("acEdit"));
            }
            break;
        case 3:
        case 4: { // cut or copy, then paste somewhere
            TInfo2Item* source = pick(3) ? anyEntry() : folders[pick(int(folders.size()))];
            if (!source || !showAndSelect(source))
                break;
            ASSERT_TRUE(trigger(pick(2) ? "acCutEntry" : "acCopyEntry"));
            showFolder(anyFolder());
            trigger("acPasteEntry");
            break;
        }
        case 5: // delete into the bin
            if (TInfo2Item* entry = pick(4) ? anyEntry() : folders[pick(int(folders.size()))];
                entry && showAndSelect(entry)) {
                ASSERT_TRUE(trigger("acDeleteEntry"));
            }
            break;
        case 6: { // restore, or delete for good, from the bin
            showTrash();
            const TInfo2Items& trash = db().TrashCan;
            if (trash.IsEmpty() || !selectRow(trash[pick(trash.Count())]))
                break;
            if (pick(3)) {
                ASSERT_TRUE(trigger("acRestoreFromBin"));
            } else {
                dialogs.answers.push_back(mrYes);
                ASSERT_TRUE(trigger("acDeleteEntry"));
            }
            break;
        }
        case 7: // a favourite
            if (TInfo2Item* entry = anyEntry(); entry && showAndSelect(entry))
                trigger("acAddToFavorites");
            break;
        case 8: { // save and open again
            const bool changed = view->FModified;
            ASSERT_EQ(trigger("acSaveList"), changed);
            ASSERT_FALSE(view->FModified);
            const QStringList shown = describe(db());
            view.reset();
            view = openView(path);
            ASSERT_EQ(describe(db()), shown);
            // No entry stands twice in the tree and the bin.
            QVector<TInfo2Item*> reopenedFolders, reopenedEntries;
            QStringList reopenedPrints;
            collect(db().Passwords, reopenedFolders, reopenedEntries, reopenedPrints);
            collect(db().TrashCan, reopenedFolders, reopenedEntries, reopenedPrints);
            ASSERT_EQ(QSet<QString>(reopenedPrints.begin(), reopenedPrints.end()).size(), reopenedPrints.size());
            ++saves;
            break;
        }
        }
        // The only question of the sequence is the one before a deletion for good; nothing is refused.
        for (const QString& text : messageTexts())
            ASSERT_EQ(text, QStringLiteral("Do you really want to delete permanently the selected items?"));
        dialogs.messages.clear();
        dialogs.dialogHandlers.clear();
        dialogs.answers.clear();
    }
    EXPECT_GT(saves, 10);
}

} // namespace
