/*
 * Compiles a wildcard mask once into tokens (literal, any character, set, star), keeping sets
 * apart and referring to them by index, and then matches texts against those tokens. Mask and text
 * characters are both case-folded per UTF-16 unit, so letter case never decides a match.
 * MatchesMask compiles the mask anew on each call.
 */
#include "model/WildcardMask.h"

namespace {

char16_t fold(QChar c)
{
    return c.toCaseFolded().unicode();
}

} // namespace

TWildcardMask::TWildcardMask(QStringView AMask)
{
    // At most one token per mask character.
    FTokens.reserve(size_t(AMask.size()));
    for (qsizetype i = 0; i < AMask.size(); ++i) {
        const QChar c = AMask[i];
        if (c == u'*') {
            // Runs of stars match what one star matches.
            if (FTokens.empty() || FTokens.back().kind != Kind::Star)
                FTokens.push_back({Kind::Star});
            continue;
        }
        if (c == u'?') {
            FTokens.push_back({Kind::AnyChar});
            continue;
        }
        if (c == u'[') {
            // The search starts at i + 2, so a "]" directly after "[" is a member: "[]a]" is the
            // set of "]" and "a".
            const qsizetype close = AMask.indexOf(u']', i + 2);
            if (close > i) {
                CharSet set;
                qsizetype j = i + 1;
                if (AMask[j] == u'!' || AMask[j] == u'^') {
                    set.negated = true;
                    ++j;
                }
                // A "]" right after the opening (and its negation) belongs to the set.
                const qsizetype end = j < close ? close : AMask.indexOf(u']', j + 1);
                if (end > j) {
                    for (qsizetype k = j; k < end; ++k) {
                        const char16_t lo = fold(AMask[k]);
                        // A "-" first or last is a member itself, e.g. "[a-]" holds "a" and "-";
                        // swapped bounds are put in order, so "[z-a]" equals "[a-z]".
                        if (k + 2 < end && AMask[k + 1] == u'-') {
                            const char16_t hi = fold(AMask[k + 2]);
                            set.ranges.push_back({std::min(lo, hi), std::max(lo, hi)});
                            k += 2;
                        } else {
                            set.ranges.push_back({lo, lo});
                        }
                    }
                    FSets.push_back(std::move(set));
                    FTokens.push_back({Kind::Set, 0, int(FSets.size()) - 1});
                    // The loop's ++i then steps past the closing "]".
                    i = end;
                    continue;
                }
            }
        }
        FTokens.push_back({Kind::Literal, fold(c)});
    }
}

bool TWildcardMask::tokenMatches(const Token& token, char16_t folded) const
{
    switch (token.kind) {
    case Kind::Literal:
        return token.ch == folded;
    case Kind::AnyChar:
        return true;
    case Kind::Set: {
        const CharSet& set = FSets[size_t(token.set)];
        bool inside = false;
        for (const Range& r : set.ranges)
            if (folded >= r.lo && folded <= r.hi) {
                inside = true;
                break;
            }
        // Membership flipped by negation: "[!a-c]" accepts "d", rejects "b".
        return inside != set.negated;
    }
    case Kind::Star:
        // Matches handles stars itself and never asks for them here.
        break;
    }
    return false;
}

// "a*b" against "axbb": after "a" the star records t = 1; "x" fails "b", so the star takes one
// more character; "b" matches at t = 2; the final "b" is left over, so the star retries from t =
// 3, where "b" ends both.
bool TWildcardMask::Matches(QStringView AText) const
{
    const size_t m = FTokens.size();
    const qsizetype n = AText.size();
    size_t p = 0;
    qsizetype t = 0;
    size_t starP = m; // none yet
    qsizetype starT = 0;
    while (t < n) {
        if (p < m && FTokens[p].kind == Kind::Star) {
            starP = p++;
            starT = t;
        } else if (p < m && tokenMatches(FTokens[p], fold(AText[t]))) {
            ++p;
            ++t;
        } else if (starP != m) {
            // Let the last star swallow one more character and try the rest again.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "abc*" matches "abc".
    while (p < m && FTokens[p].kind == Kind::Star)
        ++p;
    return p == m;
}

bool MatchesMask(QStringView AText, QStringView AMask)
{
    return TWildcardMask(AMask).Matches(AText);
}
