#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// A file-name style wildcard mask: "*" any run of characters (also none), "?" exactly one character, "[...]" one
// character of a set ("[abc]", ranges "[a-z]", negated "[!a-z]" or "[^a-z]"); everything else stands for itself.
// Letters compare without regard to case. A "[" without its closing "]" stands for itself.
//
// Matching keeps one back-track point (the last star), so a mask of many stars against a long text costs at most
// mask length times text length steps and never grows exponentially.
class TWildcardMask
{
public:
    explicit TWildcardMask(QStringView AMask);

    bool Matches(QStringView AText) const;

private:
    enum class Kind { Literal, AnyChar, Set, Star };
    struct Token
    {
        Kind kind;
        char16_t ch = 0; // Literal: the case-folded character
        int set = -1;    // Set: index into FSets
    };
    struct Range
    {
        char16_t lo;
        char16_t hi;
    };
    struct CharSet
    {
        std::vector<Range> ranges;
        bool negated = false;
    };

    bool tokenMatches(const Token& token, char16_t folded) const;

    std::vector<Token> FTokens;
    std::vector<CharSet> FSets;
};

// One-off form of TWildcardMask(AMask).Matches(AText).
bool MatchesMask(QStringView AText, QStringView AMask);
