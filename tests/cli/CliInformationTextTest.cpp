// Where the client puts an entry's text must be where the window shows it.

#include "CliRunner.h"
#include "formats/CurFile.h"
#include "formats/DatabaseFile.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CliInformationText, NotesOfAnInformationEntryGoToItsFirstFieldOthersToTheComment)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("notes.lwkd"));
    // Every run's input starts with this line: create takes it as the new password, and add takes
    // it as the password that opens the file.
    const QByteArray master = "master one\n";
    // --advanced with 1000 iterations keeps key derivation quick, because the test later opens the
    // file through the core.
    const TCliResult created = RunCli({QStringLiteral("create"), file, QStringLiteral("--advanced"),
                                       QStringLiteral("--iterations"), QStringLiteral("1000")},
                                      master);
    ASSERT_EQ(created.Status, 0) << created.Err.constData();
    const struct
    {
        const char* name;
        const char* infoClass;
        bool fromInput;
    } cases[] = {{"Door", "information", false}, {"Mail", "password", false}, {"Safe", "information", true},
                 {"Bank", "password", true}};
    for (const auto& c : cases) {
        QStringList args{QStringLiteral("add"), file, QString::fromLatin1(c.name), QStringLiteral("--class"),
                         QString::fromLatin1(c.infoClass), QStringLiteral("--generate")};
        args << (c.fromInput ? QStringList{QStringLiteral("--notes-stdin")}
                             : QStringList{QStringLiteral("--notes"), QStringLiteral("Code 1234")});
        // With --notes-stdin the notes follow the master password on standard input. No entry
        // password is read, because --generate makes one.
        const TCliResult added = RunCli(args, c.fromInput ? master + "Code 1234\n" : master);
        ASSERT_EQ(added.Status, 0) << added.Err.constData();
    }

    TCurFile described;
    described.LocalFileName = file;
    // Fills the description from the file's header before OpenDatabase derives the key.
    ReadFileHeader(described);
    const std::unique_ptr<TPassFile> db = OpenDatabase(described, QStringLiteral("master one"), nullptr);
    ASSERT_EQ(db->Passwords.Count(), 4);
    for (TInfo2Item* item : db->Passwords) {
        // An information entry must hold the notes in its first field and leave the comment empty.
        // Every other class must carry them in the comment.
        if (item->InfoClass() == icInformation) {
            ASSERT_GT(item->Fields().Count(), 0);
            EXPECT_EQ(item->Fields()[0]->GetValue(), QStringLiteral("Code 1234"));
            EXPECT_TRUE(item->GetComment().isEmpty()) << item->ID.toStdString();
        } else {
            EXPECT_EQ(item->GetComment(), QStringLiteral("Code 1234"));
        }
    }
}
