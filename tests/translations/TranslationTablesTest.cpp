// Every text of the program has a finished translation in each table, with the same placeholders.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

struct TMessage
{
    QString source;
    QString translation;
    bool finished = false;
};

// The messages of a .ts file.
QList<TMessage> readTable(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<TMessage> messages;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("message")) {
            messages.append(TMessage());
        } else if (xml.name() == QLatin1String("source") && !messages.isEmpty()) {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation") && !messages.isEmpty()) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            messages.last().translation = xml.readElementText();
            messages.last().finished = type.isEmpty() && !messages.last().translation.isEmpty();
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// The placeholders a text is filled through (%s, %d, %f, %1, %L1; not "%," as in a list of symbols) and whether
// it marks a shortcut letter with "&", sorted so that the order of words may differ between languages.
QStringList placeholders(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("%(?:[sdf]|L?[1-9])|&(?=[^&\\s,])"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

struct TTableCase
{
    const char* code;
};
void PrintTo(const TTableCase& table, std::ostream* out)
{
    *out << table.code;
}

class TranslationTables : public ::testing::TestWithParam<TTableCase>
{
protected:
    // The table refreshed from the sources of this tree in a scratch folder, so that a text added to the code and
    // missing from the table shows as unfinished.
    QList<TMessage> refreshedTable()
    {
        if (!scratch.isValid())
            return {};
        QProcess refresh;
        refresh.start(QStringLiteral("bash"), {QStringLiteral(LOCKWELL_SOURCE_DIR "/scripts/update-translations"),
                                               QStringLiteral("--into"), scratch.path(),
                                               QString::fromLatin1(GetParam().code)});
        if (!refresh.waitForFinished(300000) || refresh.exitCode() != 0) {
            ADD_FAILURE() << "the extractor failed: " << refresh.readAllStandardError().constData();
            return {};
        }
        QString error;
        const QList<TMessage> messages =
            readTable(scratch.filePath(QStringLiteral("lockwell_%1.ts").arg(QLatin1String(GetParam().code))), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return messages;
    }

    QTemporaryDir scratch;
};

TEST_P(TranslationTables, EveryTextOfTheCodeHasAFinishedTranslation)
{
    const QList<TMessage> messages = refreshedTable();
    // The program has several hundred texts; far fewer means the extractor found nothing.
    ASSERT_GT(messages.size(), 500);
    QStringList missing;
    for (const TMessage& m : messages)
        if (!m.finished)
            missing << m.source;
    if (missing.size() == messages.size())
        GTEST_SKIP() << "the table lockwell_" << GetParam().code << ".ts is not begun yet";
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " texts without a finished translation in lockwell_"
                                   << GetParam().code << ".ts (scripts/update-translations, then translate):\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

TEST_P(TranslationTables, TranslationsKeepThePlaceholdersAndShortcutMarks)
{
    QString error;
    const QList<TMessage> messages = readTable(
        QStringLiteral(LOCKWELL_SOURCE_DIR "/translations/lockwell_%1.ts").arg(QLatin1String(GetParam().code)), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_FALSE(messages.isEmpty());
    for (const TMessage& m : messages) {
        if (!m.finished)
            continue;
        EXPECT_EQ(placeholders(m.translation), placeholders(m.source))
            << "\"" << m.source.toStdString() << "\" -> \"" << m.translation.toStdString() << "\"";
        // A prompt's trailing blank keeps the answer apart from it.
        EXPECT_EQ(m.translation.endsWith(QLatin1Char(' ')), m.source.endsWith(QLatin1Char(' ')))
            << "\"" << m.source.toStdString() << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, TranslationTables, ::testing::Values(TTableCase{"de"}, TTableCase{"jp"}),
                         [](const auto& info) { return std::string(info.param.code); });

TEST(TranslationPlaceholders, AreFoundAsTheTextsUseThem)
{
    const struct
    {
        const char* text;
        QStringList expected;
    } cases[] = {
        {"%s: %d changes", {"%d", "%s"}},
        {"Modified: %s; Size: %f KB", {"%f", "%s"}},
        {"at least %L1, at most %2", {"%2", "%L1"}},
        {"Include special symbols (!, \", §, $, %, &, @, #, etc)", {}},
        {"&File and &&", {"&"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeholders(QString::fromUtf8(c.text)), c.expected) << c.text;
}

} // namespace
