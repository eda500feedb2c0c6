/*
 * Tests the add-on helpers that relate web pages to database entries: the ignored-sites list, the
 * short site form of a URL, a candidate entry built from a posted form, the search for an existing
 * entry of a site and login, and the order-keeping JSON object. Most tests are tables whose
 * failing row's inputs go into the failure message.
 */
#include "AddonTestSupport.h"

#include "addon/AddonEntries.h"
#include "addon/OrderedJsonObject.h"
#include "model/InfoTypes.h"

#include <gtest/gtest.h>

using namespace addontest;

namespace {

TEST(AddonEntries, IgnoredSites)
{
    const struct
    {
        const char* line;
        const char* page;
        bool ignored;
    } cases[] = {
        {"https://www.shop.com/", "https://shop.com/", true},
        {"shop.com/", "http://www.SHOP.com/", true},
        {"https://shop.com/", "https://shop.com/?q=1", true},
        {"https://shop.com/", "https://shop.com/cart", false},
        {"*shop.com/*", "https://www.shop.com/cart", true},
        {"https://*.shop.com/*", "https://pay.shop.com/x", true},
        {"https://*.shop.com/*", "https://pay.shop.net/x", false},
        // Without a star a line is never a mask, so "?" and "[...]" in it stand for themselves.
        {"https://shop.co?/", "https://shop.com/", false},
    };
    for (const auto& c : cases) {
        TPassFile database;
        database.SitesToIgnore.Add(QString::fromLatin1(c.line));
        EXPECT_EQ(IsIgnoredURL(database, QString::fromLatin1(c.page)), c.ignored) << c.line << " / " << c.page;
    }
    // A database with an empty list ignores nothing.
    EXPECT_FALSE(IsIgnoredURL(TPassFile(), "https://shop.com/"));
}

TEST(AddonEntries, SiteForm)
{
    const struct
    {
        const char* url;
        const char* site;
    } cases[] = {
        {"https://www.example.com/login/?next=1", "example.com/login"},
        {"http://example.com///", "example.com"},
        {"https://example.com/a\\#top", "example.com/a"},
        {"example.com/x;y", "example.com/x"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SiteForm(QString::fromLatin1(c.url)), QString::fromLatin1(c.site)) << c.url;
}

TEST(AddonEntries, CandidateFromAPostedForm)
{
    const QString xml = QStringLiteral("<page><form><fields><input name=\"u\" type=\"email\">ann@x.org</input>"
                                       "<input name=\"p\" type=\"password\">pw1</input></fields></form></page>");
    const auto candidate = BuildCandidate("https://www.shop.com/account/login?x=1", "Shop - Sign in", xml);
    EXPECT_EQ(candidate->ID, "Shop - Sign in");
    EXPECT_EQ(candidate->GetURL(), "shop.com/account/login");
    EXPECT_EQ(candidate->URLs().Items(), QStringList{"https://www.shop.com/account/*"});
    EXPECT_EQ(candidate->GetLogin(), "ann@x.org");
    EXPECT_EQ(candidate->GetPass(), "pw1");
    EXPECT_EQ(candidate->LoginId.value(), "u");
    EXPECT_EQ(candidate->PassId.value(), "p");
    EXPECT_FALSE(candidate->FingerPrint().isEmpty());
    EXPECT_EQ(candidate->Collection(), nullptr);
}

TEST(AddonEntries, ExistingEntryOfASite)
{
    TPassFile database;
    TInfo2Item* closed = database.Passwords.Add();
    closed->IsGroup = true;
    closed->AccessDenyFlag = arRead;
    addEntry(closed->SubItems(), "Hidden", "ann", "old", "shop.com/login");
    TInfo2Item* ann = addEntry(database.Passwords, "Shop", "Ann", "old", "shop.com/login");
    TInfo2Item* bob = addEntry(database.Passwords, "Shop 2", "bob", "old", "https://www.shop.com/login");
    const struct
    {
        const char* login;
        TInfo2Item* expected;
    } cases[] = {{"ANN", ann}, {"bob", bob}, {"", ann}, {"carl", nullptr}};
    for (const auto& c : cases) {
        TInfo2Item candidate;
        candidate.SetLogin(QString::fromLatin1(c.login));
        EXPECT_EQ(FindExistingEntry(database, candidate, "https://shop.com/login"), c.expected) << c.login;
    }
}

TEST(OrderedJsonObject, KeepsOrderAndValues)
{
    TOrderedJsonObject object;
    // The input puts "}" and an escaped quote inside strings to check that nesting is followed by
    // real parsing rather than by bracket counting.
    ASSERT_TRUE(object.Parse(R"( {"z":1, "a":{"n":[1,"}"]}, "s":"q\"uote", "w":"12", "h":"x"} )"));
    EXPECT_EQ(object.Integer("z", 0), 1);
    EXPECT_EQ(object.Integer("w", 0), 12);
    // Integer reads numbers and numeric strings, and returns the given default for non-numeric or
    // missing keys.
    EXPECT_EQ(object.Integer("h", 7), 7);
    EXPECT_EQ(object.Integer("missing", 5), 5);
    object.Remove("s");
    object.Append("b", QStringLiteral("new"));
    // After Remove and Append, the surviving keys keep their original order, the new key comes
    // last, and nested values are written back unchanged.
    EXPECT_EQ(object.ToJson(), R"({"z":1,"a":{"n":[1,"}"]},"w":"12","h":"x","b":"new"})");
    // Anything other than exactly one complete object fails, including trailing text after a valid
    // one.
    for (const char* bad : {"", "[1]", "{", "\"x\"", "{\"a\":1}x"})
        EXPECT_FALSE(TOrderedJsonObject().Parse(QString::fromLatin1(bad))) << bad;
}

} // namespace
