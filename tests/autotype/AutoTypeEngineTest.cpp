/*
 * Tests that the auto-type engine turns an entry's sequence into an exact list of input and
 * clipboard events. The fake platform and the recording clipboard write to one shared log, so the
 * order of keys, pastes and clears can be checked. Each table case builds an entry, picks the
 * target under a fixed point, calls AutoType and compares the whole log: the click, then each
 * sequence line's events, then a final "clear". Other tests check refusals that must leave the log
 * empty, a focus change part way through, and splitting a sequence into editor items and joining
 * it back.
 */
#include "autotype/AutoTypeEngine.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"

#include "FakePlatform.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// The clipboard routines, recorded into the same log as the input events so that the order shows.
class RecordingClipboard : public IAutoTypeClipboard
{
public:
    // Keeps a reference to the fake's event list, so that list must outlive this object; in every
    // test both sit in the same scope.
    explicit RecordingClipboard(QStringList& log) : FLog(log) {}
    void CopyToClipboard(const QString& text, bool secret) override
    {
        // A non-secret copy gets " (plain)" appended, so pasteEvents, which has no such suffix,
        // only matches copies made as secret.
        FLog << QStringLiteral("copy ") + text + (secret ? "" : " (plain)");
    }
    void ClearClipboard() override { FLog << QStringLiteral("clear"); }

private:
    QStringList& FLog;
};

const QPoint Point(40, 60);

// The expected click at Point before any typing: a move, then two press and release pairs, each
// followed by a zero sleep.
QStringList clickEvents()
{
    return {"move 40 60", "sleep 0", "press 40 60", "release 40 60", "sleep 0",
            "press 40 60", "release 40 60", "sleep 0"};
}

// One pasted chunk: the copy, a 10 ms pause, key 9 down with cmd and up again, then a 150 ms
// pause.
QStringList pasteEvents(const QString& text)
{
    return {"copy " + text, "sleep 10", "down 9 cmd", "up 9", "sleep 150"};
}

// For example, keyEvents(48) gives "down 48", "up 48", "sleep 0", "sleep 150".
QStringList keyEvents(int code)
{
    return {QStringLiteral("down %1").arg(code), QStringLiteral("up %1").arg(code), "sleep 0", "sleep 150"};
}

struct SequenceCase
{
    const char* name;
    const char* sequence;
    const char* login;
    const char* password;
    QList<TSequenceValue> fields;
    QStringList lines; // what each line does after the click, before the final "clear"
};

// Test reports name a case by its sequence instead of dumping its bytes.
void PrintTo(const SequenceCase& c, std::ostream* out)
{
    *out << c.sequence;
}

class AutoTypeSequences : public ::testing::TestWithParam<SequenceCase>
{
};

TEST_P(AutoTypeSequences, PerformTheExactEvents)
{
    const SequenceCase& c = GetParam();
    TInfo2Item entry;
    entry.Template = QString::fromUtf8(c.sequence);
    entry.SetLogin(QString::fromUtf8(c.login));
    entry.SetPass(QString::fromUtf8(c.password));
    // Each listed field is added to the entry by name and value; CustomFieldInAnyCase shows
    // "<pin>" still finds a field named "PIN".
    for (const TSequenceValue& v : c.fields) {
        TLwkField* field = entry.Fields().Add();
        field->name = v.name;
        field->SetValue(v.value);
    }

    testsupport::FakeInputEvents input;
    RecordingClipboard clipboard(input.events);
    TAutoTypeEngine engine(input, clipboard);
    // Every table case must end with atTyped, with the target taken from ChooseTarget at the same
    // point as the click.
    ASSERT_EQ(engine.AutoType(entry, Point, engine.ChooseTarget(Point)), atTyped);

    // The whole log is compared, so an extra, missing or reordered event fails the case, including
    // the closing clear.
    EXPECT_EQ(input.events, clickEvents() + c.lines + QStringList{"clear"});
}

const SequenceCase sequenceCases[] = {
    {"DefaultSequence", "<USER><TAB><PASS><ENTER>", "alice", "s3cret", {},
     pasteEvents("alice") + keyEvents(48) + pasteEvents("s3cret") + keyEvents(36)},
    {"LowerCaseTokens", "<user><tab><pass><enter>", "alice", "s3cret", {},
     pasteEvents("alice") + keyEvents(48) + pasteEvents("s3cret") + keyEvents(36)},
    {"LiteralTextAfterUser", "<USER>@example.org<TAB>", "alice", "x", {},
     pasteEvents("alice@example.org") + keyEvents(48)},
    {"Delay", "<DELAY=500>", "", "", {}, QStringList{"sleep 500", "sleep 0", "sleep 150"}},
    {"DelayInLowerCase", "<delay=20>", "", "", {}, QStringList{"sleep 20", "sleep 0", "sleep 150"}},
    {"DelayThatDoesNotParse", "<DELAY=soon>", "", "", {}, QStringList{"sleep 0", "sleep 0", "sleep 150"}},
    {"NegativeDelayPausesForNothing", "<DELAY=-5>", "", "", {}, QStringList{"sleep 0", "sleep 0", "sleep 150"}},
    {"BackspaceIsTheClearKey", "<BACKSPACE>", "", "", {}, keyEvents(71)},
    {"Clear", "<CLEAR>", "", "", {},
     QStringList{"down 0 cmd", "up 0", "sleep 0", "down 71", "up 71", "sleep 0", "sleep 150"}},
    {"EverySpecialKey",
     "<SPACE><ARROW_LEFT><ARROW_UP><ARROW_RIGHT><ARROW_DOWN><HOME><END><DELETE>", "", "", {},
     keyEvents(49) + keyEvents(123) + keyEvents(126) + keyEvents(124) + keyEvents(125) + keyEvents(115) +
         keyEvents(119) + keyEvents(117)},
    {"PasswordThatIsATabToken", "<USER><TAB><PASS><ENTER>", "alice", "<TAB>", {},
     pasteEvents("alice") + keyEvents(48) + keyEvents(48) + keyEvents(36)},
    {"KeyBeforeLiteralText", "<TAB>abc<enter>", "", "", {}, keyEvents(48) + pasteEvents("abc") + keyEvents(36)},
    {"PasswordHoldingATokenAmongText", "<PASS>", "", "a<TAB>b", {}, pasteEvents("a<TAB>b")},
    {"CustomFieldInAnyCase", "<pin><ENTER>", "", "", {{"PIN", "1234"}}, pasteEvents("1234") + keyEvents(36)},
    {"MultiLineFieldIsPastedLineByLine", "<Address><TAB>", "", "", {{"Address", "1 Main St\r\nSpringfield\nUS"}},
     pasteEvents("1 Main St") + pasteEvents("Springfield") + pasteEvents("US") + keyEvents(48)},
    {"BlankLinesAreSkipped", "<Note>", "", "", {{"Note", "a\n  \n\nb"}}, pasteEvents("a") + pasteEvents("b")},
    {"EndOfTextBecomesALineBreak", "<Note>", "", "", {{"Note", QString("a") + QChar(3) + "b"}},
     pasteEvents("a\r\nb")},
    {"UnknownTokenIsTypedAsText", "<NOPE>", "", "", {}, pasteEvents("<NOPE>")},
    {"UserNameIsNotSearchedForThePassword", "<USER>", "<PASS>", "hidden", {}, pasteEvents("<PASS>")},
    {"EmptySequenceGivesOnlyTheClick", "", "alice", "s3cret", {}, QStringList{}},
};

// Each case's name field becomes its test name, so names must be unique and valid test
// identifiers.
INSTANTIATE_TEST_SUITE_P(Table, AutoTypeSequences, ::testing::ValuesIn(sequenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct Refusal
{
    const char* name;
    TInputAvailability available;
    TInputWindow chosen;
    TInputWindow underPoint;
    TAutoTypeResult expected;
};

void PrintTo(const Refusal& c, std::ostream* out)
{
    *out << c.name;
}

class AutoTypeRefusals : public ::testing::TestWithParam<Refusal>
{
};

// Where the window cannot be identified, nothing at all reaches it: no click, no key, no clipboard.
TEST_P(AutoTypeRefusals, DoNothing)
{
    const Refusal& c = GetParam();
    testsupport::FakeInputEvents input;
    // available decides whether synthetic input can be used at all; underPoint is what the fake
    // reports at Point, to be compared with chosen.
    input.available = c.available;
    input.underPoint = c.underPoint;
    RecordingClipboard clipboard(input.events);
    TAutoTypeEngine engine(input, clipboard);
    TInfo2Item entry;
    entry.Template = TPassFile::DefaultTemplate();
    entry.SetPass(QStringLiteral("s3cret"));

    // chosen is passed in directly instead of coming from ChooseTarget, so every refusal can be
    // reached even where ChooseTarget would find nothing.
    EXPECT_EQ(engine.AutoType(entry, Point, c.chosen), c.expected);
    EXPECT_TRUE(input.events.isEmpty()) << input.events.join(", ").toStdString();
    // Every refusal result, together with its availability, must give a non-empty message for the
    // user.
    EXPECT_FALSE(TAutoTypeEngine::ResultMessage(c.expected, c.available).isEmpty());
}

const TInputWindow Chosen{7, QStringLiteral("Sign in")};

// The last two rows show that a different window number or a different title alone is enough for
// atWindowChanged.
const Refusal refusals[] = {
    {"NoDisplay", taNoDisplay, Chosen, Chosen, atUnavailable},
    {"Wayland", taWaylandSession, Chosen, Chosen, atUnavailable},
    {"NoXTest", taNoSyntheticInput, Chosen, Chosen, atUnavailable},
    {"NoWindowChosen", taInputAvailable, {}, {}, atNoWindow},
    {"OtherWindowUnderPoint", taInputAvailable, Chosen, {8, QStringLiteral("Sign in")}, atWindowChanged},
    {"SameWindowNewTitle", taInputAvailable, Chosen, {7, QStringLiteral("Terminal")}, atWindowChanged},
};

INSTANTIATE_TEST_SUITE_P(Table, AutoTypeRefusals, ::testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutoTypeEngine, StopsWhenFocusMovesAndClearsWhatWasPasted)
{
    testsupport::FakeInputEvents input;
    RecordingClipboard clipboard(input.events);
    TAutoTypeEngine engine(input, clipboard);
    // Focus moves to another window once the user name was pasted.
    input.laterFocus = {9, QStringLiteral("Chat")};
    // focusAfter counts logged events, so focus moves right after the click and the pasted user
    // name: 8 + 5 = 13 events.
    input.focusAfter = clickEvents().size() + pasteEvents("alice").size();
    TInfo2Item entry;
    entry.Template = TPassFile::DefaultTemplate();
    entry.SetLogin(QStringLiteral("alice"));
    entry.SetPass(QStringLiteral("s3cret"));

    EXPECT_EQ(engine.AutoType(entry, Point, engine.ChooseTarget(Point)), atWindowChanged);
    // Nothing after the user name is typed, yet "clear" still ends the log, so the pasted name
    // does not stay on the clipboard.
    EXPECT_EQ(input.events, clickEvents() + pasteEvents("alice") + QStringList{"clear"});
}

TEST(AutoTypeEngine, NoTargetIsChosenWithoutSyntheticInput)
{
    testsupport::FakeInputEvents input;
    input.available = taNoDisplay;
    RecordingClipboard clipboard(input.events);
    // Without a display, ChooseTarget gives an invalid window instead of one the engine could type
    // into.
    EXPECT_FALSE(TAutoTypeEngine(input, clipboard).ChooseTarget(Point).isValid());
}

struct ItemsCase
{
    const char* sequence;
    QStringList items;
};

TEST(AutoCompleteSequence, EditorItemsAndBack)
{
    // The second case shows that tokens joined by literal text stay one item, and that outer
    // spaces are dropped; the empty sequence gives no items.
    const ItemsCase cases[] = {
        {"<USER><TAB><PASS><ENTER>", {"<USER>", "<TAB>", "<PASS>", "<ENTER>"}},
        {"  <user>@example.org<TAB>  ", {"<user>@example.org<TAB>"}},
        {"<DELAY=5000><CLEAR>", {"<DELAY=5000>", "<CLEAR>"}},
        {"", {}},
    };
    for (const ItemsCase& c : cases) {
        EXPECT_EQ(TAutoCompleteSequence::Items(QString::fromUtf8(c.sequence)), c.items) << c.sequence;
        // Joining the items gives back the trimmed sequence, so a round trip loses only the outer
        // spaces.
        EXPECT_EQ(TAutoCompleteSequence::Join(c.items), QString::fromUtf8(c.sequence).trimmed());
    }
}

} // namespace
