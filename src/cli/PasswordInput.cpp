#include "cli/PasswordInput.h"

#include "cli/Printable.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "model/Info2Item.h"
#include <QStringDecoder>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// The terminal's own mode while ours is in force, for the signal handler below.
termios SavedMode{};
volatile sig_atomic_t ModeChanged = 0;

// Ctrl-C (or a kill) while a secret is typed: the terminal gets its echo and line editing back before the process
// ends as the signal would have ended it.
void restoreTerminalAndRaise(int signal)
{
    if (ModeChanged)
        tcsetattr(STDIN_FILENO, TCSANOW, &SavedMode);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

constexpr int RestoringSignals[] = {SIGINT, SIGTERM, SIGQUIT, SIGHUP};

// Switches terminal echo and the terminal's line editing off for its lifetime. The terminal's own line buffer holds
// 4,095 bytes and drops the rest of a longer line without a word, so the line is read byte by byte and edited by
// readSecretLine instead.
class TSecretMode
{
public:
    TSecretMode()
    {
        if (tcgetattr(STDIN_FILENO, &SavedMode) != 0)
            return;
        FControl = SavedMode.c_cc;
        struct sigaction restoring
        {
        };
        restoring.sa_handler = restoreTerminalAndRaise;
        sigemptyset(&restoring.sa_mask);
        for (size_t i = 0; i < std::size(RestoringSignals); ++i)
            sigaction(RestoringSignals[i], &restoring, &FPrevious[i]);
        termios quiet = SavedMode;
        quiet.c_lflag &= ~tcflag_t(ECHO | ICANON);
        quiet.c_cc[VMIN] = 1;
        quiet.c_cc[VTIME] = 0;
        ModeChanged = 1;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~TSecretMode()
    {
        if (!ModeChanged)
            return;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &SavedMode);
        ModeChanged = 0;
        for (size_t i = 0; i < std::size(RestoringSignals); ++i)
            sigaction(RestoringSignals[i], &FPrevious[i], nullptr);
        // The Return that ended the line was not echoed.
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    TSecretMode(const TSecretMode&) = delete;
    TSecretMode& operator=(const TSecretMode&) = delete;

    bool active() const { return ModeChanged != 0; }
    // The terminal's editing characters (erase, kill, end of input).
    const cc_t* control() const { return FControl; }

private:
    const cc_t* FControl = nullptr;
    struct sigaction FPrevious[std::size(RestoringSignals)]{};
};

[[noreturn]] void refuseLongSecret()
{
    throw ELWException(LwTr("The password is longer than %1 bytes and was not used.").arg(MaxSecretBytes));
}

// UTF-8 bytes as text. Bytes that are no UTF-8 would turn into replacement characters, changing a secret without
// a word: such input is refused with `failure`.
QString decodeStrictly(const QByteArray& bytes, const QString& failure)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        WipeString(text);
        throw ELWException(failure);
    }
    return text;
}

// Removes the last whole UTF-8 character, as the terminal's erase key does.
void eraseLastCharacter(QByteArray& line)
{
    qsizetype size = line.size();
    while (size > 0 && (quint8(line[size - 1]) & 0xC0) == 0x80)
        --size;
    line.resize(size > 0 ? size - 1 : 0);
}

// Reads up to the end of the line byte by byte straight from the descriptor, so that nothing after the line is
// swallowed by a buffer and the next secret can still be read. `terminal` is the mode in force, for the editing
// keys on a terminal. Returns false at the end of the input. Throws, the bytes wiped, when the line is longer than
// MaxSecretBytes.
bool readSecretLine(QByteArray& line, const TSecretMode* terminal)
{
    bool any = false;
    for (;;) {
        char c = 0;
        const ssize_t got = ::read(STDIN_FILENO, &c, 1);
        if (got <= 0)
            return any;
        any = true;
        if (c == '\n' || (terminal && c == '\r'))
            break;
        if (terminal) {
            const cc_t* control = terminal->control();
            if (cc_t(c) == control[VEOF]) {
                if (line.isEmpty())
                    return false;
                continue;
            }
            if (cc_t(c) == control[VERASE] || c == '\b') {
                eraseLastCharacter(line);
                continue;
            }
            if (cc_t(c) == control[VKILL]) {
                line.resize(0);
                continue;
            }
        }
        if (line.size() >= MaxSecretBytes)
            refuseLongSecret();
        if (line.size() == line.capacity())
            ReserveWiping(line, std::max<qsizetype>(256, line.capacity() * 2));
        line.append(c);
    }
    if (line.endsWith('\r'))
        line.chop(1);
    return true;
}

} // namespace

bool TPasswordInput::interactive()
{
    return isatty(STDIN_FILENO) == 1;
}

std::optional<QString> TPasswordInput::read(const QString& prompt)
{
    QByteArray line;
    ScopedWipe wipe(line);
    bool got = false;
    if (interactive()) {
        // The prompt comes once the terminal is in the reading mode: switching flushes what was typed before.
        TSecretMode quiet;
        const QByteArray text = Printable(prompt).toUtf8();
        std::fprintf(stderr, "%s", text.constData());
        std::fflush(stderr);
        got = readSecretLine(line, quiet.active() ? &quiet : nullptr);
    } else {
        got = readSecretLine(line, nullptr);
    }
    if (!got)
        return std::nullopt;
    return decodeStrictly(line, LwTr("The password is not valid UTF-8 text."));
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

QString TPasswordInput::readRest(const QString& prompt)
{
    if (interactive()) {
        const QByteArray text = prompt.toUtf8();
        std::fprintf(stderr, "%s\n", text.constData());
        std::fflush(stderr);
    }
    QByteArray bytes;
    ScopedWipe wipe(bytes);
    qsizetype length = 0;
    for (;;) {
        if (length == bytes.size())
            ResizeWiping(bytes, length, std::max<qsizetype>(4096, length * 2));
        const ssize_t got = ::read(STDIN_FILENO, bytes.data() + length, size_t(bytes.size() - length));
        if (got <= 0)
            break;
        length += qsizetype(got);
    }
    bytes.resize(length);
    // The line break that ends the last line belongs to the input, not to the text.
    if (bytes.endsWith('\n'))
        bytes.chop(bytes.endsWith("\r\n") ? 2 : 1);
    return decodeStrictly(bytes, LwTr("The text on standard input is not valid UTF-8."));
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
