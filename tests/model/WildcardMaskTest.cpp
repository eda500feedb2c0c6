/*
 * Checks MatchesMask, which takes the text first and the mask second, against a table of masks and
 * against one very long case. The table expects letter case to be ignored, also for non-ASCII
 * letters. It expects '?' to take exactly one character and '*' to take any run, empty included.
 * Bracket sets accept ranges, negation by '!' or '^', and a leading ']' as a member, and a '['
 * with no closing bracket is a literal.
 */
#include "model/WildcardMask.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase
{
    const char16_t* mask;
    const char16_t* text;
    bool matches;
};

TEST(WildcardMask, CaseTable)
{
    const MaskCase cases[] = {
        {u"", u"", true},
        {u"", u"a", false},
        {u"*", u"", true},
        {u"*", u"anything at all", true},
        {u"abc", u"ABC", true},
        {u"abc", u"abcd", false},
        {u"a?c", u"abc", true},
        {u"a?c", u"ac", false},
        {u"a*c", u"ac", true},
        {u"a*c", u"abbbbc", true},
        {u"a*c", u"abbbbd", false},
        {u"*.example.org/*", u"https://mail.example.org/inbox?x=1", true},
        {u"https://*.example.org/*", u"https://example.org/", false},
        {u"*a*b*c*", u"xxaxxbxxcxx", true},
        {u"*a*b*c*", u"xxaxxcxxbxx", false},
        {u"[abc]x", u"Bx", true},
        {u"[abc]x", u"dx", false},
        {u"[a-f]1", u"E1", true},
        {u"[a-f]1", u"g1", false},
        {u"[!a-f]1", u"g1", true},
        {u"[!a-f]1", u"c1", false},
        {u"[^0-9]", u"x", true},
        {u"[]]", u"]", true},
        {u"[ab", u"[ab", true}, // no closing bracket: literal
        {u"[ab", u"a", false},
        {u"ä*", u"Ärger", true},
        {u"**a", u"a", true},
        {u"a*", u"b", false},
        {u"*?", u"", false},
        {u"*?", u"x", true},
    };
    for (const MaskCase& c : cases) {
        // Labels a failing expectation with its row's mask and text, since one test runs every
        // row.
        SCOPED_TRACE(QString::fromUtf16(c.mask).toStdString() + " vs " + QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(MatchesMask(QStringView(c.text), QStringView(c.mask)), c.matches);
    }
}

TEST(WildcardMask, ManyStarsAgainstLongAddressStillDecides)
{
    QString mask;
    // 200 pairs of '*a' and then 'b', against 20000 'a's: the 'b' never comes, so the first check
    // must fail and the second, with 'b' appended, must succeed.
    for (int i = 0; i < 200; ++i)
        mask += QStringLiteral("*a");
    mask += u'b';
    const QString text = QString(20000, u'a');
    EXPECT_FALSE(MatchesMask(text, mask)); // would not finish with naive back-tracking
    EXPECT_TRUE(MatchesMask(text + u'b', mask));
}

} // namespace
