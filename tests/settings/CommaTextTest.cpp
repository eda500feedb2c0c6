#include "settings/CommaText.h"

#include <gtest/gtest.h>

TEST(CommaText, WritesQuotesOnlyWhereNeeded)
{
    struct Case
    {
        QStringList items;
        QString text;
    };
    const Case cases[] = {
        {{}, ""},
        {{"a"}, "a"},
        {{"a", "b"}, "a,b"},
        {{"with space"}, "\"with space\""},
        {{"co,mma"}, "\"co,mma\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"tab\there"}, "\"tab\there\""},
        {{""}, "\"\""},
        {{"", "x", ""}, "\"\",x,\"\""},
        {{"Dropbox://a/b.lwkd", "/p/q r.lwkd"}, "Dropbox://a/b.lwkd,\"/p/q r.lwkd\""},
        {{QString::fromUtf8("Kennwörter.lwkd")}, QString::fromUtf8("Kennwörter.lwkd")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToCommaText(c.items), c.text) << c.text.toStdString();
        EXPECT_EQ(FromCommaText(c.text), c.items) << c.text.toStdString();
    }
}

TEST(CommaText, ReadsLooseForms)
{
    struct Case
    {
        QString text;
        QStringList items;
    };
    const Case cases[] = {
        {"a b", {"a", "b"}},        // unquoted spaces separate
        {"  a ,  b  ", {"a", "b"}}, // blanks around items go
        {"a,", {"a", ""}},          // a trailing comma adds an empty item
        {"a,,b", {"a", "", "b"}},   // so does an empty place between commas
        {",a", {"", "a"}},          //
        {"\"a\"\"b\"", {"a\"b"}},   // doubled quote inside quotes
        {"\"unterminated, still", {"unterminated, still"}},
        {"\"a\"b", {"a", "b"}}, // text after a closing quote starts a new item
        {"   ", {}},
        {"a\tb\nc", {"a", "b", "c"}}, // control characters separate like spaces
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromCommaText(c.text), c.items) << c.text.toStdString();
}
