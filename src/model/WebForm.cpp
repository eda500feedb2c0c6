/*
 * Moves values between an entry and the XML form text exchanged with the browser add-ons, and
 * compares web addresses. LoadFromWebForm reads filled inputs into the entry and builds the
 * entry's Template as a token sequence. CompleteWebForm fills inputs by remembered name first and,
 * if that leaves gaps, by position, driven by that sequence. TParsedForm and TPlain wipe the
 * parsed tree and the plain secrets copied out of the entry when their scope ends.
 */
#include "model/WebForm.h"

#include "crypto/Wiping.h"
#include "model/Info2Item.h"
#include "model/WildcardMask.h"
#include "model/XmlParser.h"
#include "model/XmlText.h"
#include <QRegularExpression>
#include <vector>

namespace {

enum class TFieldKind { UserLike, Password, Hidden, Other };

// The type attribute is compared ignoring case; an input without one gets an empty string from
// GetAttribute and so counts as Other.
TFieldKind fieldKind(const TXmlNode& field)
{
    const QString type = field.GetAttribute(u"type");
    if (type.compare(u"text", Qt::CaseInsensitive) == 0 || type.compare(u"email", Qt::CaseInsensitive) == 0 ||
        type.compare(u"number", Qt::CaseInsensitive) == 0)
        return TFieldKind::UserLike;
    if (type.compare(u"password", Qt::CaseInsensitive) == 0)
        return TFieldKind::Password;
    if (type.compare(u"hidden", Qt::CaseInsensitive) == 0)
        return TFieldKind::Hidden;
    return TFieldKind::Other;
}

// Wipes the parsed document however the function is left.
struct TParsedForm
{
    explicit TParsedForm(const QString& text) { parser.LoadText(text); }
    ~TParsedForm() { parser.SecureClear(); }
    TXmlParser parser;
};

// A plain secret copied out of an entry, wiped when it goes.
struct TPlain
{
    QString text;
    ~TPlain() { WipeString(text); }
};

// Visits the fields of each form under root in document order; a form without a "fields" child is
// passed over here.
template <class Fn> void forEachField(const TXmlNode& root, Fn&& fn)
{
    for (TXmlNode* form : root.ChildNodes())
        if (const TXmlNode* fields = form->Find(u"fields"))
            for (TXmlNode* field : fields->ChildNodes())
                fn(*field);
}

// Sets every matching non-hidden input, not only the first, and reports whether any was set;
// inputs of kind Other can be set by name.
bool setByName(const TXmlNode& root, const QString& inputName, const QString& value)
{
    bool set = false;
    forEachField(root, [&](TXmlNode& field) {
        if (fieldKind(field) != TFieldKind::Hidden && xmlSameNameAscii(field.GetAttribute(u"name"), inputName)) {
            field.SetText(value);
            set = true;
        }
    });
    return set;
}

// Each token with a non-empty value goes to the next input of its kind (password for PASS,
// user-like otherwise) at or after a cursor that only moves forward. Inputs [text A, password B],
// "<PASS><USER>": PASS skips A and fills B, the cursor ends past B, so USER is dropped.
void fillByPosition(const TXmlNode& root, const TInfo2Item& item, const QString& sequence, const QString& user,
                    const QString& pass)
{
    struct Input
    {
        TXmlNode* node;
        bool password;
    };
    std::vector<Input> inputs;
    forEachField(root, [&](TXmlNode& field) {
        const TFieldKind kind = fieldKind(field);
        if (kind == TFieldKind::UserLike || kind == TFieldKind::Password)
            inputs.push_back({&field, kind == TFieldKind::Password});
    });

    static const QRegularExpression tokenPattern(QStringLiteral("<([^<>]*)>"));
    size_t pos = 0;
    for (auto it = tokenPattern.globalMatch(sequence); it.hasNext();) {
        const QString token = it.next().captured(1);
        const bool isPass = token.compare(u"PASS", Qt::CaseInsensitive) == 0;
        TPlain value;
        if (token.compare(u"USER", Qt::CaseInsensitive) == 0)
            value.text = user;
        else if (isPass)
            value.text = pass;
        else if (const TLwkField* field = item.Fields().Find(token))
            value.text = field->GetValue();
        // Tokens without a value, such as TAB or ENTER when no custom field has that name, leave
        // the cursor where it is.
        if (value.text.isEmpty())
            continue;
        while (pos < inputs.size() && inputs[pos].password != isPass)
            ++pos;
        if (pos >= inputs.size())
            continue;
        inputs[pos++].node->SetText(value.text);
    }
}

} // namespace

void LoadFromWebForm(TInfo2Item& AItem, const QString& AXML)
{
    TParsedForm form(AXML);
    const TXmlNode& root = *form.parser.Root();
    // A form text without forms returns here, before the entry or its Template is touched.
    if (!root.HasChildNodes())
        return;
    QString sequence;
    for (const TXmlNode* formNode : root.ChildNodes()) {
        const TXmlNode* fields = formNode->Find(u"fields");
        // This returns before Template is written; login, password and custom fields taken from
        // earlier forms stay in the entry.
        if (fields == nullptr || !fields->HasChildNodes())
            return;
        int j = 0;
        for (const TXmlNode* field : fields->ChildNodes()) {
            // Counts every input of the form, including empty and skipped ones, so an unnamed
            // third input becomes "fld_2"; the count restarts for each form.
            const int position = j++;
            TPlain value{field->Text()};
            if (value.text.isEmpty())
                continue;
            QString name = field->GetAttribute(u"name");
            if (name.isEmpty())
                name = QStringLiteral("fld_%1").arg(position);
            const TFieldKind kind = fieldKind(*field);
            if (kind != TFieldKind::UserLike && kind != TFieldKind::Password)
                continue;
            const bool isPass = kind == TFieldKind::Password;
            const QString token = isPass ? QStringLiteral("<PASS>") : QStringLiteral("<USER>");
            // The first user-like and the first password input fill the entry's own slots; later
            // ones become custom fields. Two passwords p1 and p2 give Pass from p1 and the
            // sequence "<PASS><TAB><p2><ENTER>".
            if (!sequence.contains(token)) {
                if (isPass) {
                    AItem.SetPass(value.text);
                    AItem.PassId = name;
                } else {
                    AItem.SetLogin(value.text);
                    AItem.LoginId = name;
                }
                sequence += token;
            } else {
                TLwkField* custom = AItem.Fields().Add();
                custom->name = name;
                custom->InputId = name;
                custom->SetValue(value.text);
                sequence += u'<' + name + u'>';
            }
            sequence += QStringLiteral("<TAB>");
        }
    }
    // A form that gave nothing (no filled input, or a text the tolerant reader could make little of) keeps the
    // entry's sequence: "<ENTER>" alone would only lose the one it has.
    if (sequence.isEmpty())
        return;
    // Five is the length of "<TAB>", so only the last separator goes.
    if (sequence.endsWith(QStringLiteral("<TAB>")))
        sequence.chop(5);
    sequence += QStringLiteral("<ENTER>");
    AItem.Template = sequence;
}

void CompleteWebForm(const TInfo2Item& AItem, QString& AXML)
{
    const QString sequence =
        AItem.Template.isEmpty() ? QStringLiteral("<USER><TAB><PASS><ENTER>") : AItem.Template.value();
    TParsedForm form(AXML);
    const TXmlNode& root = *form.parser.Root();
    TPlain user{AItem.GetLogin()};
    TPlain pass{AItem.GetPass()};

    // An empty LoginId skips the search and counts as not set, which sends the form to position
    // filling.
    const bool userSet = !AItem.LoginId.isEmpty() && setByName(root, AItem.LoginId, user.text);
    const bool passSet = !AItem.PassId.isEmpty() && setByName(root, AItem.PassId, pass.text);
    bool firstFieldSet = false;
    for (int i = 0; i < AItem.Fields().Count(); ++i) {
        const TLwkField& field = *AItem.Fields()[i];
        if (field.InputId.isEmpty())
            continue;
        TPlain value{field.GetValue()};
        const bool set = setByName(root, field.InputId, value.text);
        if (i == 0)
            firstFieldSet = set;
    }
    // Only the first custom field is checked: if it has no InputId it is skipped above,
    // firstFieldSet stays false, and position filling runs. Position filling then works on top of
    // the name filling.
    const bool complete = userSet && passSet && (AItem.Fields().Count() == 0 || firstFieldSet);
    if (!complete)
        fillByPosition(root, AItem, sequence, user.text, pass.text);

    QString text = form.parser.GetText();
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // The caller's old text is wiped before it is replaced by the rendered form.
    WipeString(AXML);
    AXML = std::move(text);
}

QString NormalizeWebAddress(const QString& AURL)
{
    QStringView view(AURL);
    qsizetype at = view.indexOf(u"://www.", 0, Qt::CaseInsensitive);
    if (at >= 0) {
        view = view.mid(at + 7);
    } else if ((at = view.indexOf(u"://")) >= 0) {
        view = view.mid(at + 3);
    }
    for (qsizetype i = 0; i < view.size(); ++i) {
        const QChar c = view[i];
        if (c == u'#' || c == u'&' || c == u';' || c == u'?') {
            view = view.left(i);
            break;
        }
    }
    return view.toString();
}

bool IsURLMatches(const TInfo2Item& AItem, const QString& AURL)
{
    const QString own = AItem.GetURL();
    // An entry without an address never matches on it, so an empty AURL cannot match it. Masks are
    // tried against AURL as given, not normalised.
    if (!own.isEmpty() && xmlSameNameAscii(NormalizeWebAddress(AURL), NormalizeWebAddress(own)))
        return true;
    for (const QString& mask : AItem.URLs())
        if (MatchesMask(AURL, mask))
            return true;
    return false;
}
