#pragma once

#include "policy/SecondPasswordPrompt.h"
#include <QString>
#include <optional>

// Secrets come from the terminal with echo switched off, or, when standard input is no terminal, one line each from
// standard input; never from the command line, where other users could read them in the process list.
class TPasswordInput
{
public:
    // Reads one secret. The prompt goes to standard error and only when standard input is a terminal. Nothing when
    // the input has ended.
    static std::optional<QString> read(const QString& prompt);
    // The same, failing with a message when the input has ended.
    static QString require(const QString& prompt);
    // A new secret; on a terminal it is asked twice and both must agree (trimmed, as the new-database dialog compares
    // them), from standard input it is one line.
    static QString requireNew(const QString& prompt, const QString& confirmPrompt);
    static bool interactive();
};

// Wipes a text that held a secret when the scope ends, on every exit path.
class TWipeOnExit
{
public:
    explicit TWipeOnExit(QString& secret) : FSecret(secret) {}
    TWipeOnExit(const TWipeOnExit&) = delete;
    TWipeOnExit& operator=(const TWipeOnExit&) = delete;
    ~TWipeOnExit();

private:
    QString& FSecret;
};

// Asks for an entry's second password the same way. A wrong password fails with "Invalid password."; an ended input
// declines, which the policy turns into an abort.
class TCliSecondPasswordPrompt : public ISecondPasswordPrompt
{
public:
    bool AskSecondPassword(TInfo2Item& entry) override;
};
