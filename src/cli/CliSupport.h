#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>

// Exit statuses of the command-line client.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

// Wrong use of the command line (unknown option, missing argument): reported with a hint to --help, exit status 2.
class TUsageError : public std::runtime_error
{
public:
    TUsageError(QString command, const QString& message)
        : std::runtime_error(message.toStdString()), FCommand(std::move(command)), FMessage(message)
    {
    }
    const QString& command() const { return FCommand; }
    const QString& message() const { return FMessage; }

private:
    QString FCommand;
    QString FMessage;
};

// Standard output collected in one buffer and written in large blocks: listing 100,000 entries line by line through
// a flushing stream would cost more than reading the database.
class TOutput
{
public:
    TOutput() { FBuffer.reserve(BlockSize); }
    ~TOutput() { flush(); }
    TOutput(const TOutput&) = delete;
    TOutput& operator=(const TOutput&) = delete;

    void write(const QString& text)
    {
        FBuffer.append(text.toUtf8());
        if (FBuffer.size() >= BlockSize)
            flush();
    }
    void line(const QString& text)
    {
        write(text);
        FBuffer.append('\n');
    }
    void raw(const QByteArray& bytes)
    {
        FBuffer.append(bytes);
        if (FBuffer.size() >= BlockSize)
            flush();
    }
    void flush();
    // Wipes the buffer after a secret went through it.
    void flushAndWipe();

private:
    static constexpr qsizetype BlockSize = 1 << 20;
    QByteArray FBuffer;
};

// The one output of the process.
TOutput& Out();

// Writes one message line to standard error at once.
void PrintError(const QString& message);
