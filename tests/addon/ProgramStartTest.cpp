// The program's start options for a run without a person: the database to log in to and the add-on port. Wrong
// combinations end the run at once, before any window.

#include "AddonTestSupport.h"
#include "model/Fingerprint.h"
#include "support/DatabaseFileWriter.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TStartCase
{
    QStringList arguments; // "DB" stands for the test's database
    QByteArray input;
    int exitCode;
    QString said; // a part of what the program writes on standard error
};

} // namespace

TEST(ProgramStartTest, WrongStartsEndWithTheReason)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    TPassFile database;
    database.FingerPrint = NewFingerPrint();
    const QString path =
        testsupport::WriteDatabase(database, home.filePath(QStringLiteral("start.lwkd")), QStringLiteral("right"));

    const TStartCase cases[] = {
        {{QStringLiteral("--password-stdin")}, {}, 2, QStringLiteral("--password-stdin needs --open")},
        {{QStringLiteral("--show"), QStringLiteral("trash")}, {}, 2, QStringLiteral("go with --screenshot")},
        {{QStringLiteral("--dialog"), QStringLiteral("x")}, {}, 2, QStringLiteral("go with --screenshot")},
        {{QStringLiteral("--addon-port"), QStringLiteral("0")}, {}, 2, QStringLiteral("--addon-port needs a port")},
        {{QStringLiteral("--addon-port"), QStringLiteral("65536")}, {}, 2, QStringLiteral("--addon-port needs")},
        {{QStringLiteral("--addon-port"), QStringLiteral("port")}, {}, 2, QStringLiteral("--addon-port needs")},
        {{QStringLiteral("--screenshot"), home.filePath(QStringLiteral("x.png")), QStringLiteral("--addon-port"),
          QStringLiteral("30000")},
         {},
         2,
         QStringLiteral("goes without --screenshot")},
        // A wrong master password ends the run instead of leaving a window nobody sees.
        {{QStringLiteral("--open"), QStringLiteral("DB"), QStringLiteral("--password-stdin"),
          QStringLiteral("--addon-port"), QString::number(addontest::freePort())},
         "wrong\n",
         1,
         QStringLiteral("Invalid password.")},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const TStartCase& c : cases) {
        QStringList arguments = c.arguments;
        arguments.replaceInStrings(QRegularExpression(QStringLiteral("^DB$")), path);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(addontest::programPath(), arguments);
        ASSERT_TRUE(program.waitForStarted());
        program.write(c.input);
        program.closeWriteChannel();
        if (!program.waitForFinished(30000)) {
            program.kill();
            program.waitForFinished();
            ADD_FAILURE() << "still running: " << arguments.join(u' ').toStdString();
            continue;
        }
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(program.exitCode(), c.exitCode) << arguments.join(u' ').toStdString() << "\n" << said.toStdString();
        EXPECT_TRUE(said.contains(c.said)) << said.toStdString();
    }
}
