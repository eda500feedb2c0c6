#pragma once

#include "policy/SecondPasswordPrompt.h"
#include <QString>
#include <optional>

// The longest secret read, in UTF-8 bytes; a longer one is refused rather than cut.
inline constexpr qsizetype MaxSecretBytes = 65536;

// Secrets come from the terminal with echo switched off, or, when standard input is no terminal, one line each from
// standard input; never from the command line, where other users could read them in the process list.
class TPasswordInput
{
public:
    // Reads one secret. The prompt goes to standard error and only when standard input is a terminal. Nothing when
    // the input has ended. A secret longer than MaxSecretBytes, or not UTF-8, is refused with a message.
    static std::optional<QString> read(const QString& prompt);
    // The same, failing with a message when the input has ended.
    static QString require(const QString& prompt);
    // A new secret; on a terminal it is asked twice and both must agree (trimmed, as the new-database dialog compares
    // them), from standard input it is one line.
    static QString requireNew(const QString& prompt, const QString& confirmPrompt);
    static bool interactive();
    // Everything left on standard input after the secrets (a text that should not stand on the command line), without
    // the final line break. On a terminal `prompt` is shown first and the text ends with Ctrl-D.
    static QString readRest(const QString& prompt);
};

// Asks for an entry's second password the same way. A wrong password fails with "Invalid password."; an ended input
// declines, which the policy turns into an abort.
class TCliSecondPasswordPrompt : public ISecondPasswordPrompt
{
public:
    bool AskSecondPassword(TInfo2Item& entry) override;
};
