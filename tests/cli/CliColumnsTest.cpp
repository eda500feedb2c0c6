// The values `show` prints stand in one column, in every language of the client.

#include "CliFixture.h"

#include "model/Info2Item.h"
#include "settings/Settings.h"
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Columns a terminal gives the text: the kana, kanji and full-width forms of the Japanese captions take two.
int columnsOnTerminal(const QString& text)
{
    int columns = 0;
    for (const QChar c : text)
        columns += (c.unicode() >= 0x3000 && c.unicode() <= 0x9FFF) || (c.unicode() >= 0xFF00 && c.unicode() <= 0xFF60)
                       ? 2
                       : 1;
    return columns;
}

// Sets HOME and LANG for the programs the test starts, and restores them afterwards.
class TEnvironmentGuard
{
public:
    TEnvironmentGuard(const QString& home, const char* locale)
        : FHome(qgetenv("HOME")), FLang(qgetenv("LANG")), FHadLang(qEnvironmentVariableIsSet("LANG"))
    {
        qputenv("HOME", home.toUtf8());
        qputenv("LANG", locale);
    }
    ~TEnvironmentGuard()
    {
        qputenv("HOME", FHome);
        if (FHadLang)
            qputenv("LANG", FLang);
        else
            qunsetenv("LANG");
    }

private:
    QByteArray FHome;
    QByteArray FLang;
    bool FHadLang;
};

class CliColumns : public CliFixture
{
};

} // namespace

TEST_F(CliColumns, ShownValuesStartInOneColumn)
{
    TPassFile database;
    TInfo2Item* mail = database.Passwords.Add();
    mail->ID = QStringLiteral("Mail");
    mail->SetLogin(QStringLiteral("alice"));
    const QString path = save(QStringLiteral("columns.lwkd"), database);

    const struct
    {
        const char* languageUI;
        const char* userNameCaption;
    } cases[] = {{"en", "User name:"}, {"jp", "ユーザー名:"}};
    for (const auto& c : cases) {
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        TSettings settings(home.path());
        settings.LanguageUI = QString::fromLatin1(c.languageUI);
        ASSERT_TRUE(settings.SaveSettings());
        TEnvironmentGuard environment(home.path(), "C.UTF-8");

        const TCliResult shown = RunCli({QStringLiteral("show"), path, QStringLiteral("Mail")}, masterLine());
        ASSERT_EQ(shown.Status, 0) << shown.Err.constData();
        const QStringList lines = OutputLines(shown);
        ASSERT_GE(lines.size(), 10) << shown.Out.constData();
        EXPECT_TRUE(lines.contains(QRegularExpression(
            QStringLiteral("^%1 +alice$").arg(QRegularExpression::escape(QString::fromUtf8(c.userNameCaption))))))
            << c.languageUI << "\n"
            << shown.Out.constData();
        // Every row is a caption ending in a colon, blanks, then the value; the values begin in one column.
        QSet<int> valueColumns;
        for (const QString& line : lines) {
            const QRegularExpressionMatch row = QRegularExpression(QStringLiteral("^([^:]+: +)\\S")).match(line);
            if (row.hasMatch())
                valueColumns.insert(columnsOnTerminal(row.captured(1)));
        }
        EXPECT_EQ(valueColumns.size(), 1) << c.languageUI << "\n" << shown.Out.constData();
    }
}
