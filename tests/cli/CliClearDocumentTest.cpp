// A database stored in the clear opens with any password: the client says so and asks for the new one.

#include "CliRunner.h"

#include "crypto/Keys.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CliClearDocument, OpensWithANoticeAndIsEncryptedUnderAConfirmedNewPassword)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("clear.lwkd"));
    TPassFile database;
    database.Passwords.Add()->ID = QStringLiteral("Old");
    database.SaveToFile(db, false, TKey256());

    // The password typed to open it is never checked; the one asked for before saving is the new master password.
    const TCliResult made = RunCli({QStringLiteral("mkdir"), db, QStringLiteral("Folder")}, "typo\nchosen\n");
    ASSERT_EQ(made.Status, 0) << made.Err.constData();
    EXPECT_TRUE(made.Err.contains("is not encrypted")) << made.Err.constData();

    QFile file(db);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<encrypted>1</encrypted>"));
    EXPECT_NE(RunCli({QStringLiteral("ls"), db}, "typo\n").Status, 0) << "the typo does not open it";
    const TCliResult listed = RunCli({QStringLiteral("ls"), db}, "chosen\n");
    ASSERT_EQ(listed.Status, 0) << listed.Err.constData();
    EXPECT_EQ(OutputLines(listed), QStringList({"Old", "Folder/"}));
    EXPECT_FALSE(listed.Err.contains("is not encrypted"));
}
