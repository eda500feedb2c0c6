/*
 * Starts the built client as a separate process and collects its exit status and both output
 * streams into a TCliResult. RunCli fixes the program to lockwell-cli under the build directory
 * and hands off to RunProgram. RunProgram writes all of the input at once and closes standard
 * input, so any read past the given lines meets end of file. FileHash and OutputLines let tests
 * compare a file before and after a command and read output line by line.
 */
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

// Runs the built lockwell-cli as a whole process, standard input fed from `input` (one secret a line).
// `inChild` runs in the child before the program starts (to set resource limits).
struct TCliResult
{
    // Stays -1 when the program did not start or did not exit normally.
    int Status = -1;
    QByteArray Out;
    QByteArray Err;
};

inline QString CliProgram()
{
    return QStringLiteral(LOCKWELL_BINARY_DIR "/src/lockwell-cli");
}

inline TCliResult RunProgram(const QString& program, const QStringList& args, const QByteArray& input,
                             const std::function<void()>& inChild = {})
{
    QProcess process;
    // The modifier runs in the child between fork and exec, so limits set there apply only to the
    // client.
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(program, args);
    TCliResult result;
    if (!process.waitForStarted(10000))
        return result;
    process.write(input);
    // Closing standard input gives the client end of file after the last line, so a prompt with
    // nothing left to read fails instead of waiting.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    // A crash or kill yields -1 rather than whatever exit code QProcess reports.
    result.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Out = process.readAllStandardOutput();
    result.Err = process.readAllStandardError();
    return result;
}

inline TCliResult RunCli(const QStringList& args, const QByteArray& input = QByteArray(),
                         const std::function<void()>& inChild = {})
{
    return RunProgram(CliProgram(), args, input, inChild);
}

inline QByteArray FileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // A file that cannot be opened hashes to an empty array, so two missing files compare equal.
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

inline QStringList OutputLines(const TCliResult& result)
{
    // Empty lines are dropped, including the empty piece after the final newline.
    return QString::fromUtf8(result.Out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
