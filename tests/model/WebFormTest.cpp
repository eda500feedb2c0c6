/*
 * Table-driven tests of three functions. LoadFromWebForm reads a page's form inputs into an
 * entry's login, password, custom fields and Template. CompleteWebForm writes an entry's values
 * back into the inputs of such a page. IsURLMatches decides whether an address belongs to an
 * entry, by its URL or its mask list. The form and input helpers build the page text, while
 * fieldsOf and valuesOf turn results into name=value strings. One test chains load and complete on
 * the same page.
 */
#include "model/WebForm.h"

#include "model/Info2Item.h"
#include "model/XmlParser.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

QString form(const QString& fields)
{
    // Wraps inputs in the page, form and fields nesting that both functions read.
    return QStringLiteral("<page><form><fields>") + fields + QStringLiteral("</fields></form></page>");
}

QString input(const char* name, const char* type, const char* value)
{
    // Values are inserted as raw text with no escaping, so test values avoid '<', '&' and '"'.
    return QStringLiteral("<input name=\"%1\" type=\"%2\">%3</input>")
        .arg(QString::fromUtf8(name), QString::fromUtf8(type), QString::fromUtf8(value));
}

// The custom fields as "name=value/inputId".
QStringList fieldsOf(const TInfo2Item& item)
{
    QStringList out;
    for (const TLwkField* f : item.Fields())
        out << f->name + u'=' + f->GetValue() + u'/' + f->InputId;
    return out;
}

// Empty strings mean "not set". sequence is the expected Template, and "unchanged" means the
// preset value survived.
struct LoadCase
{
    const char* name;
    QString xml;
    const char* login;
    const char* loginId;
    const char* pass;
    const char* passId;
    QStringList fields;
    const char* sequence;
};

TEST(WebFormLoad, CaseTable)
{
    // Traced from the first case: the first text becomes the login and the first password the
    // pass. The other filled text becomes a custom field whose InputId is its name. Template lists
    // <USER>, then each custom token by name, then <PASS>, joined by <TAB> and ending with
    // <ENTER>. Type names ignore case, and number counts as text while hidden and checkbox are
    // skipped. An empty input is skipped yet still counts toward positions, so the unnamed third
    // input is fld_2.
    const LoadCase cases[] = {
        {"two texts and a password",
         form(input("user", "text", "ann") + input("second", "text", "42") + input("pw", "password", "s3")),
         "ann",
         "user",
         "s3",
         "pw",
         {"second=42/second"},
         "<USER><TAB><second><TAB><PASS><ENTER>"},
        {"email and password",
         form(input("mail", "EMAIL", "a@b.c") + input("pw", "Password", "x")),
         "a@b.c",
         "mail",
         "x",
         "pw",
         {},
         "<USER><TAB><PASS><ENTER>"},
        {"number is user-like", form(input("card", "number", "1234")), "1234", "card", "", "", {}, "<USER><ENTER>"},
        {"hidden and other types are skipped",
         form(input("tok", "hidden", "t") + input("rem", "checkbox", "on") + input("u", "text", "bob")),
         "bob",
         "u",
         "",
         "",
         {},
         "<USER><ENTER>"},
        {"unnamed field at position 2 becomes fld_2",
         form(input("u", "text", "ann") + input("empty", "text", "") + input("", "text", "x")),
         "ann",
         "u",
         "",
         "",
         {"fld_2=x/fld_2"},
         "<USER><TAB><fld_2><ENTER>"},
        {"unnamed first field", form(input("", "email", "a@b.c")), "a@b.c", "fld_0", "", "", {}, "<USER><ENTER>"},
        {"second password is a custom field",
         form(input("p1", "password", "a") + input("p2", "password", "b")),
         "",
         "",
         "a",
         "p1",
         {"p2=b/p2"},
         "<PASS><TAB><p2><ENTER>"},
        {"nothing filled keeps the sequence", form(input("u", "text", "")), "", "", "", "", {}, "unchanged"},
        {"a form without fields stops",
         QStringLiteral("<page><form><other/></form></page>"),
         "",
         "",
         "",
         "",
         {},
         "unchanged"},
        {"not well formed",
         QStringLiteral("<page><form><fields><input name=\"u\" type=\"text\">ann"),
         "",
         "",
         "",
         "",
         {},
         "unchanged"},
        {"empty text", QString(), "", "", "", "", {}, "unchanged"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TInfo2Item item;
        // Preset so the cases that load nothing can show that LoadFromWebForm left Template alone.
        item.Template = QStringLiteral("unchanged");
        LoadFromWebForm(item, c.xml);
        EXPECT_EQ(item.GetLogin(), QString::fromUtf8(c.login));
        EXPECT_EQ(item.LoginId, QString::fromUtf8(c.loginId));
        EXPECT_EQ(item.GetPass(), QString::fromUtf8(c.pass));
        EXPECT_EQ(item.PassId, QString::fromUtf8(c.passId));
        EXPECT_EQ(fieldsOf(item), c.fields);
        // Nothing filled, no fields element, text that is not well formed and empty text all leave
        // every member, including Template, as it was.
        EXPECT_EQ(item.Template, QString::fromUtf8(c.sequence));
    }
}

// The filled inputs of a rendered form as "name=value", in document order.
QStringList valuesOf(const QString& xml)
{
    // The rendered page must stay on one line. EXPECT is used here because ASSERT cannot run in a
    // function that returns a value.
    EXPECT_FALSE(xml.contains(u'\n'));
    TXmlParser parser;
    parser.LoadText(xml);
    QStringList out;
    // The root's children are forms. Only inputs inside each form's fields element are collected,
    // across every form in document order.
    for (const TXmlNode* f : parser.Root()->ChildNodes())
        if (const TXmlNode* fields = f->Find(u"fields"))
            for (const TXmlNode* i : fields->ChildNodes())
                out << i->GetAttribute(u"name") + u'=' + i->Text();
    return out;
}

// expected lists every input of the page, including those left as they were.
struct CompleteCase
{
    const char* name;
    const char* loginId;
    const char* passId;
    const char* sequence;
    bool withPin; // a custom field "PIN" = 1234 with the InputId "pin"
    QString xml;
    QStringList expected;
};

TEST(WebFormComplete, CaseTable)
{
    const QString twoForms = QStringLiteral("<page><form><fields>") + input("q", "text", "") +
                             QStringLiteral("</fields></form><form><fields>") + input("login", "email", "") +
                             input("secret", "password", "") + QStringLiteral("</fields></form></page>");
    // Matching by name ignores case and skips hidden inputs. When no name matches, the login goes
    // to the first text-like input and the password to the first password input after it, counting
    // across forms. In the last case the only password input comes before the login's input, so
    // the password is dropped. A custom token such as <PIN> is filled only when the entry has that
    // field, found by InputId or else by position.
    const CompleteCase cases[] = {
        {"by name",
         "login",
         "secret",
         "",
         false,
         form(input("x", "text", "") + input("LOGIN", "text", "") + input("secret", "password", "")),
         {"x=", "LOGIN=ann", "secret=pw"}},
        {"hidden inputs are not set by name",
         "login",
         "secret",
         "",
         false,
         form(input("login", "hidden", "h") + input("login", "text", "") + input("secret", "password", "")),
         {"login=h", "login=ann", "secret=pw"}},
        {"by position when the names differ",
         "user",
         "pass",
         "",
         false,
         form(input("a", "password", "") + input("b", "text", "") + input("c", "password", "") +
              input("d", "text", "")),
         {"a=", "b=ann", "c=pw", "d="}},
        {"by position across forms", "", "", "", false, twoForms, {"q=ann", "login=", "secret=pw"}},
        {"by position with a custom token",
         "",
         "",
         "<USER><TAB><PIN><TAB><PASS><ENTER>",
         false,
         form(input("u", "text", "") + input("p", "number", "") + input("w", "password", "")),
         {"u=ann", "p=", "w=pw"}},
        {"custom field by input id",
         "u",
         "w",
         "<USER><TAB><PIN><TAB><PASS><ENTER>",
         true,
         form(input("u", "text", "") + input("pin", "number", "") + input("w", "password", "")),
         {"u=ann", "pin=1234", "w=pw"}},
        {"custom field by position",
         "",
         "",
         "<USER><TAB><PIN><TAB><PASS><ENTER>",
         true,
         form(input("u", "text", "") + input("code", "number", "") + input("w", "password", "")),
         {"u=ann", "code=1234", "w=pw"}},
        {"no password input left: value dropped",
         "",
         "",
         "",
         false,
         form(input("p", "password", "") + input("u", "text", "")),
         {"p=", "u=ann"}},
    };
    for (const CompleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        TInfo2Item item;
        item.SetLogin(QStringLiteral("ann"));
        item.SetPass(QStringLiteral("pw"));
        item.LoginId = QString::fromUtf8(c.loginId);
        item.PassId = QString::fromUtf8(c.passId);
        item.Template = QString::fromUtf8(c.sequence);
        if (c.withPin) {
            TLwkField* pin = item.Fields().Add();
            pin->name = QStringLiteral("PIN");
            pin->InputId = QStringLiteral("pin");
            pin->SetValue(QStringLiteral("1234"));
        }
        QString xml = c.xml;
        // The page is edited in place, which is why a copy of the case's text is passed.
        CompleteWebForm(item, xml);
        EXPECT_EQ(valuesOf(xml), c.expected);
    }
}

TEST(WebFormComplete, LoadedFormCompletesTheSamePage)
{
    const QString filled =
        form(input("user", "text", "ann") + input("second", "text", "42") + input("pw", "password", "s3"));
    TInfo2Item item;
    LoadFromWebForm(item, filled);
    QString empty = form(input("user", "text", "") + input("second", "text", "") + input("pw", "password", ""));
    // The custom field loaded as "second" fills the same input again, through the InputId taken
    // from its name.
    CompleteWebForm(item, empty);
    EXPECT_EQ(valuesOf(empty), QStringList({"user=ann", "second=42", "pw=s3"}));
}

struct UrlCase
{
    const char* address;
    QStringList masks;
    const char* url;
    bool matches;
};

TEST(WebFormUrl, CaseTable)
{
    const UrlCase cases[] = {
        {"https://www.example.org/login", {}, "https://example.org/login", true},
        {"https://example.org/login", {}, "http://www.EXAMPLE.org/login?next=/home#top", true},
        {"https://example.org/login", {}, "https://example.org/login;jsessionid=1", true},
        {"https://example.org/login", {}, "https://example.org/logout", false},
        {"example.org/login", {}, "ftp://example.org/login", true},
        {"", {}, "", false},
        {"https://example.org", {"https://example.org/app/*"}, "https://example.org/app/deep/page?x=1", true},
        {"https://example.org", {"https://example.org/app/*"}, "https://example.org/other", false},
        {"", {"*://[a-c]?.example.net/*"}, "https://b1.EXAMPLE.net/x", true},
        {"", {"*://[a-c]?.example.net/*"}, "https://d1.example.net/x", false},
        // Masks see the address as it is, query and all.
        {"", {"https://example.org/a"}, "https://example.org/a?x", false},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        TInfo2Item item;
        item.SetURL(QString::fromUtf8(c.address));
        for (const QString& mask : c.masks)
            item.URLs().Add(mask);
        // The entry matches if either its own URL or any mask added through URLs() accepts the
        // address.
        EXPECT_EQ(IsURLMatches(item, QString::fromUtf8(c.url)), c.matches);
    }
}

} // namespace
