/*
 * Checks the XML text helpers against tables of cases: escaping and unescaping of a trimmed value,
 * the case folding that node and attribute name lookups use, and overwriting of string buffers in
 * place. Each parameterized case runs every related entry point on one input, so the escaped text,
 * the appended text and the predicted escaped length must all agree. A round-trip test ties
 * escaping and unescaping together through the trimmed value.
 */
#include "model/XmlText.h"

#include <gtest/gtest.h>

namespace {

// Holds input and expected result as char16_t literals, so that control and non-ASCII characters
// can be written inline. Each test turns them into QString through QStringView.
struct TextCase
{
    const char16_t* input;
    const char16_t* expected;
};

class XmlEscapeTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(XmlEscapeTest, EscapesTrimmedValue)
{
    const QString input = QStringView(GetParam().input).toString();
    const QString expected = QStringView(GetParam().expected).toString();
    // xmlEscape trims before escaping, so "  padded\t" gives "padded" and " \t\r\n " gives an
    // empty string.
    EXPECT_EQ(xmlEscape(input), expected);
    QString appended = QStringLiteral("x");
    // The leading "x" must survive, which shows that appending adds after existing content and
    // does not replace it.
    appendXmlEscaped(appended, input);
    EXPECT_EQ(appended, QStringLiteral("x") + expected);
    // The length is asked of the already trimmed view, so it counts only the growth from entities.
    // For example, "a&b" gives 1 + 5 + 1 = 7, the size of "a&amp;b".
    EXPECT_EQ(xmlEscapedLength(xmlTrimmed(input)), expected.size());
}

// The cases cover each of the five escaped characters alone, all five together, plain and padded
// text, and empty input.
INSTANTIATE_TEST_SUITE_P(Cases, XmlEscapeTest,
                         ::testing::Values(TextCase{u"", u""}, TextCase{u" \t\r\n ", u""}, TextCase{u"plain", u"plain"},
                                           TextCase{u"  padded\t", u"padded"}, TextCase{u"&", u"&amp;"},
                                           TextCase{u"<", u"&lt;"}, TextCase{u">", u"&gt;"}, TextCase{u"'", u"&apos;"},
                                           TextCase{u"\"", u"&quot;"},
                                           TextCase{u"a&b<c>d'e\"f", u"a&amp;b&lt;c&gt;d&apos;e&quot;f"},
                                           // an entity in the value is escaped again, not kept
                                           TextCase{u"&amp;", u"&amp;amp;"},
                                           // control characters count as white space only at the ends
                                           TextCase{u"\x01 a\x1f"
                                                    "b \x02",
                                                    u"a\x1f"
                                                    "b"},
                                           // characters above 32 are never trimmed, whatever Unicode thinks of them
                                           TextCase{u"\u00a0x\u3000", u"\u00a0x\u3000"},
                                           TextCase{u"\u00e4\u20ac&", u"\u00e4\u20ac&amp;"}));

class XmlUnescapeTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(XmlUnescapeTest, UnescapesTrimmedValue)
{
    // The string goes in untrimmed, so the cases with outer white space test the trimming that
    // xmlUnescape does itself.
    EXPECT_EQ(xmlUnescape(QStringView(GetParam().input).toString()), QStringView(GetParam().expected).toString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlUnescapeTest,
    ::testing::Values(TextCase{u"", u""}, TextCase{u"  ", u""}, TextCase{u" a b ", u"a b"},
                      TextCase{u"&quot;&apos;&gt;&lt;&amp;", u"\"'><&"},
                      // "&amp;" goes last, so an escaped entity comes out as the entity's text
                      TextCase{u"&amp;lt;", u"&lt;"}, TextCase{u"&amp;amp;", u"&amp;"},
                      TextCase{u"&amp;quot;", u"&quot;"},
                      // numeric references, unknown names, other letter case and a missing ";" stay as written
                      TextCase{u"&#65;&#x42;", u"&#65;&#x42;"}, TextCase{u"&nbsp;", u"&nbsp;"},
                      TextCase{u"&AMP;&Lt;", u"&AMP;&Lt;"}, TextCase{u"&lt", u"&lt"}, TextCase{u"a & b", u"a & b"},
                      TextCase{u"&&lt;;", u"&<;"},
                      // trimmed before unescaping: an escaped space at an end is not a character of 32 or less
                      TextCase{u"\r\n &lt;b&gt; \t", u"<b>"}));

// The round trip gives back the trimmed value, not the original. "  &amp;lt;  " is trimmed and
// escaped to "&amp;amp;lt;", and unescaping that gives "&amp;lt;" again. An inner newline, as in
// "x\ny", survives because only the ends are trimmed.
TEST(XmlTextTest, EscapeThenUnescapeGivesTheTrimmedValue)
{
    const QString values[] = {QStringLiteral("a<b>&c'd\"e"), QStringLiteral("  &amp;lt;  "),
                              QStringLiteral("\u00fcber &quot;"), QStringLiteral("x\ny")};
    for (const QString& value : values)
        EXPECT_EQ(xmlUnescape(xmlEscape(value)), xmlTrimmed(value).toString()) << value.toStdString();
}

struct NameCase
{
    // The name as it sits in the document.
    const char16_t* stored;
    // The name a caller looks up.
    const char16_t* searched;
    bool nodeMatch; // ASCII folding on both sides
    bool attrMatch; // searched name Unicode lower case, stored name ASCII lower case
};

class XmlNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(XmlNameTest, FoldsCaseAsTheLookupsDo)
{
    const QString stored = QStringView(GetParam().stored).toString();
    const QString searched = QStringView(GetParam().searched).toString();
    // When two names match, their keys must also be equal, or a lookup by key would miss a name
    // that the comparison accepts. For names that do not match, the test asserts nothing about
    // their keys.
    EXPECT_EQ(xmlSameNameAscii(stored, searched), GetParam().nodeMatch);
    if (GetParam().nodeMatch) {
        EXPECT_EQ(xmlNameKey(stored), xmlNameKey(searched));
    }
    const TXmlAttrSearch search(searched);
    const bool attrMatch = search.key == xmlNameKey(stored) && search.matches(stored);
    EXPECT_EQ(attrMatch, GetParam().attrMatch);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlNameTest,
                         ::testing::Values(NameCase{u"Name", u"name", true, true},
                                           NameCase{u"NAME", u"nAmE", true, true},
                                           NameCase{u"name", u"names", false, false}, NameCase{u"", u"", true, true},
                                           // a stored non-ASCII capital is not folded
                                           NameCase{u"\u00c4x", u"\u00e4x", false, false},
                                           // a searched non-ASCII capital is lower-cased
                                           NameCase{u"\u00e4x", u"\u00c4X", false, true},
                                           // the Kelvin sign lower-cases to an ASCII k
                                           NameCase{u"k", u"\u212a", false, true},
                                           NameCase{u"K", u"\u212a", false, true}));

// overwriteXmlText fills a string with the given character only when that string alone owns a
// writable buffer. Copies that share the buffer, and views into someone else's memory, keep their
// text.
TEST(XmlTextTest, OverwriteTouchesOnlyABufferOwnedAlone)
{
    QString alone = QStringLiteral("secret");
    // detach() gives the literal a heap buffer of its own. Without it, the string would point at
    // literal data that several strings can share, and the overwrite would not happen.
    alone.detach();
    const QChar* buffer = alone.constData();
    overwriteXmlText(alone, u'#');
    // The unchanged data pointer shows that the characters were written in place, not into a new
    // allocation.
    EXPECT_EQ(alone.constData(), buffer);
    EXPECT_EQ(alone, QStringLiteral("######"));

    QString shared = QStringLiteral("secret");
    shared.detach();
    // other shares the buffer, so writing would change a string that the caller did not pass in.
    // Both therefore keep "secret".
    const QString other = shared;
    overwriteXmlText(shared, u'#');
    EXPECT_EQ(other, QStringLiteral("secret"));
    EXPECT_EQ(shared, QStringLiteral("secret"));

    const QString source = QStringLiteral("a secret here");
    // A raw-data view of six characters inside source. Overwriting it must not write through into
    // source.
    QString view = QString::fromRawData(source.constData() + 2, 6);
    EXPECT_TRUE(isXmlTextView(view));
    overwriteXmlText(view, u'#');
    EXPECT_EQ(source, QStringLiteral("a secret here"));
    // ownedXmlText copies the viewed characters into a buffer of its own, so the copy is no longer
    // a view.
    const QString copy = ownedXmlText(view);
    EXPECT_FALSE(isXmlTextView(copy));
    EXPECT_EQ(copy, QStringLiteral("secret"));
}

} // namespace
