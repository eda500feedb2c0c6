/*
 * Trims, escapes and unescapes the five XML entities, tells raw-data views from owned buffers,
 * overwrites buffers before release, and compares names ignoring ASCII case. Escaping runs in two
 * passes: xmlEscapedLength gives the exact size, and writeXmlEscaped fills a buffer the caller has
 * already sized, so no reallocation happens midway. A name key mixes the ASCII-lowered characters,
 * so names that differ only in ASCII case share a key, and xmlSameNameAscii confirms a match.
 * TXmlNameArg turns any string argument into a UTF-16 view that stays valid as long as the object.
 */
#include "model/XmlText.h"

#include <algorithm>
#include <type_traits>

namespace {

inline char16_t asciiLower(char16_t c)
{
    // Only A to Z move, by 32 code units; every other character, non-ASCII letters included, is
    // returned unchanged.
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

struct Entity
{
    char16_t value;
    QStringView text;
};

// The five entities, in the order unescaping replaces them ("&amp;" last).
constexpr Entity kEntities[] = {
    {u'"', u"&quot;"}, {u'\'', u"&apos;"}, {u'>', u"&gt;"}, {u'<', u"&lt;"}, {u'&', u"&amp;"}};

// The entity that escapes a character, or none.
inline const Entity* entityFor(char16_t c)
{
    // Of the five characters, '>' has the highest code, so anything above it cannot have an entity
    // and skips the table scan.
    if (c > u'>')
        return nullptr;
    for (const Entity& entity : kEntities)
        if (entity.value == c)
            return &entity;
    return nullptr;
}

inline bool isSpecial(char16_t c)
{
    return c == u'&' || c == u'<' || c == u'>' || c == u'\'' || c == u'"';
}

} // namespace

QStringView xmlTrimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isXmlTrimChar(text[begin]))
        ++begin;
    while (end > begin && isXmlTrimChar(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

qsizetype xmlEscapedLength(QStringView trimmed)
{
    qsizetype length = trimmed.size();
    for (QChar c : trimmed)
        if (isSpecial(c.unicode()))
            length += entityFor(c.unicode())->text.size() - 1;
    return length;
}

QChar* writeXmlEscaped(QChar* out, QStringView trimmed)
{
    const char16_t* p = trimmed.utf16();
    const char16_t* e = p + trimmed.size();
    while (p < e) {
        // Copy the run without special characters in one go.
        const char16_t* run = p;
        while (p < e && !isSpecial(*p))
            ++p;
        if (p > run) {
            // QChar and char16_t are both one UTF-16 code unit, so the run is copied unchanged.
            std::copy(run, p, reinterpret_cast<char16_t*>(out));
            out += p - run;
        }
        if (p == e)
            break;
        const QStringView entity = entityFor(*p++)->text;
        out = std::copy(entity.begin(), entity.end(), out);
    }
    return out;
}

void appendXmlEscaped(QString& out, QStringView text)
{
    const QStringView trimmed = xmlTrimmed(text);
    if (trimmed.isEmpty())
        return;
    const qsizetype start = out.size();
    // The resize adds exactly the escaped length, and writeXmlEscaped fills all of it; an empty
    // trimmed text returns early and leaves out as it was.
    out.resize(start + xmlEscapedLength(trimmed));
    writeXmlEscaped(out.data() + start, trimmed);
}

QString xmlEscape(QStringView text)
{
    QString result;
    appendXmlEscaped(result, text);
    return result;
}

QChar* writeXmlUnescaped(QChar* out, QStringView trimmed)
{
    const qsizetype amp = trimmed.indexOf(u'&');
    const QChar* src = trimmed.data();
    if (amp < 0)
        return std::copy(src, src + trimmed.size(), out);
    // The five entities cannot overlap and their replacements contain no "&", so one left-to-right pass gives
    // the same result as replacing each entity in turn with "&amp;" last.
    out = std::copy(src, src + amp, out);
    const qsizetype n = trimmed.size();
    qsizetype i = amp;
    while (i < n) {
        const QChar c = src[i];
        if (c == u'&') {
            const QStringView rest = trimmed.sliced(i);
            const Entity* found = nullptr;
            for (const Entity& entity : kEntities)
                if (rest.startsWith(entity.text)) {
                    found = &entity;
                    break;
                }
            if (found) {
                *out++ = QChar(found->value);
                i += found->text.size();
                continue;
            }
        }
        *out++ = c;
        ++i;
    }
    return out;
}

QString xmlUnescape(QStringView text)
{
    const QStringView trimmed = xmlTrimmed(text);
    if (trimmed.indexOf(u'&') < 0)
        return trimmed.toString();
    // Each entity is longer than its replacement, so the output never exceeds the input and is
    // truncated to the length actually written.
    QString result(trimmed.size(), Qt::Uninitialized);
    const QChar* end = writeXmlUnescaped(result.data(), trimmed);
    result.truncate(end - result.constData());
    return result;
}

bool isXmlTextView(const QString& text)
{
    // A string made by fromRawData has no header of its own.
    return !text.isEmpty() && !text.data_ptr().isMutable();
}

QString ownedXmlText(const QString& text)
{
    if (isXmlTextView(text))
        return QString(text.constData(), text.size());
    return text;
}

void overwriteXmlText(QString& text, char16_t fill)
{
    // Only a non-empty buffer held by this string alone is overwritten; views and shared buffers
    // are left as they are.
    if (text.isEmpty() || isXmlTextView(text) || !text.isDetached())
        return;
    std::fill_n(reinterpret_cast<char16_t*>(text.data()), text.size(), fill);
    // Keeps the compiler from dropping the stores to a buffer that is about to be released.
    __asm__ __volatile__("" : : "r"(text.constData()) : "memory");
}

quint32 xmlNameKey(QStringView name)
{
    quint32 hash = 2166136261u;
    for (QChar c : name) {
        // Each character is lowered before it is mixed in, so "Name" and "NAME" share a key;
        // different names can also share one, which is why callers check the match afterwards.
        hash ^= asciiLower(c.unicode());
        hash *= 16777619u;
    }
    return hash;
}

bool xmlSameNameAscii(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    const char16_t* p = a.utf16();
    const char16_t* q = b.utf16();
    for (qsizetype i = 0, n = a.size(); i < n; ++i)
        if (p[i] != q[i] && asciiLower(p[i]) != asciiLower(q[i]))
            return false;
    return true;
}

TXmlNameArg::TXmlNameArg(QAnyStringView name)
{
    name.visit([this](auto text) {
        using View = decltype(text);
        if constexpr (std::is_same_v<View, QStringView>) {
            // A UTF-16 view is borrowed without a copy, so the object must not outlive the
            // argument.
            FView = text;
        } else if constexpr (std::is_same_v<View, QLatin1StringView>) {
            FBuffer.resize(text.size());
            for (qsizetype i = 0; i < text.size(); ++i)
                FBuffer[i] = QChar(uchar(text.data()[i]));
            FView = QStringView(FBuffer.constData(), FBuffer.size());
        } else {
            // Any other encoding, such as UTF-8, is converted to an owned QString that the view
            // refers to.
            FString = text.toString();
            FView = FString;
        }
    });
}

TXmlAttrSearch::TXmlAttrSearch(QStringView name)
{
    bool ascii = true;
    for (QChar c : name)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        lowered.resize(name.size());
        char16_t* out = reinterpret_cast<char16_t*>(lowered.data());
        for (QChar c : name)
            *out++ = asciiLower(c.unicode());
    } else {
        // A name with non-ASCII characters is lowered with full Unicode rules.
        lowered = name.toString().toLower();
    }
    key = xmlNameKey(lowered);
}

bool TXmlAttrSearch::matches(QStringView storedName) const
{
    if (storedName.size() != lowered.size())
        return false;
    const char16_t* p = storedName.utf16();
    const auto* q = reinterpret_cast<const char16_t*>(lowered.constData());
    for (qsizetype i = 0, n = lowered.size(); i < n; ++i)
        if (asciiLower(p[i]) != q[i])
            return false;
    return true;
}
