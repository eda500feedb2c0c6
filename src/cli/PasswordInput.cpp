#include "cli/PasswordInput.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "model/Info2Item.h"
#include <array>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr std::size_t MaxSecretLength = 4096;

// Switches terminal echo off for its lifetime.
class TEchoOff
{
public:
    TEchoOff()
    {
        FActive = tcgetattr(STDIN_FILENO, &FSaved) == 0;
        if (!FActive)
            return;
        termios quiet = FSaved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~TEchoOff()
    {
        if (FActive)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &FSaved);
    }
    TEchoOff(const TEchoOff&) = delete;
    TEchoOff& operator=(const TEchoOff&) = delete;

private:
    termios FSaved{};
    bool FActive = false;
};

// Reads up to the end of the line byte by byte straight from the descriptor, so that nothing after the line is
// swallowed by a buffer and the next secret can still be read. Returns false at the end of the input.
bool readLine(std::array<char, MaxSecretLength>& buffer, std::size_t& length)
{
    length = 0;
    bool any = false;
    for (;;) {
        char c = 0;
        const ssize_t got = ::read(STDIN_FILENO, &c, 1);
        if (got <= 0)
            return any;
        any = true;
        if (c == '\n')
            break;
        if (length < buffer.size())
            buffer[length++] = c;
    }
    if (length > 0 && buffer[length - 1] == '\r')
        --length;
    return true;
}

} // namespace

bool TPasswordInput::interactive()
{
    return isatty(STDIN_FILENO) == 1;
}

std::optional<QString> TPasswordInput::read(const QString& prompt)
{
    std::array<char, MaxSecretLength> buffer{};
    std::size_t length = 0;
    bool got = false;
    if (interactive()) {
        const QByteArray text = prompt.toUtf8();
        std::fprintf(stderr, "%s", text.constData());
        std::fflush(stderr);
        TEchoOff quiet;
        got = readLine(buffer, length);
    } else {
        got = readLine(buffer, length);
    }
    std::optional<QString> secret;
    if (got)
        secret = QString::fromUtf8(buffer.data(), qsizetype(length));
    WipeMemory(buffer.data(), buffer.size());
    return secret;
}

QString TPasswordInput::require(const QString& prompt)
{
    std::optional<QString> secret = read(prompt);
    if (!secret)
        throw ELWException(LwTr("No password was given (standard input has ended)."));
    return *secret;
}

QString TPasswordInput::requireNew(const QString& prompt, const QString& confirmPrompt)
{
    QString secret = require(prompt);
    if (!interactive())
        return secret;
    QString confirm = require(confirmPrompt);
    const bool same = secret.trimmed() == confirm.trimmed();
    WipeString(confirm);
    if (!same) {
        WipeString(secret);
        throw ELWException(LwTr("The entered passwords do not match."));
    }
    return secret;
}

TWipeOnExit::~TWipeOnExit()
{
    WipeString(FSecret);
}

bool TCliSecondPasswordPrompt::AskSecondPassword(TInfo2Item& entry)
{
    std::optional<QString> secret = TPasswordInput::read(LwTr("Second password for \"%1\": ").arg(entry.ID));
    if (!secret)
        return false;
    const bool ok = entry.CheckSecondKey(*secret);
    WipeString(*secret);
    if (!ok)
        throw EInvalidPassword(LwTr("Invalid password."));
    return true;
}
