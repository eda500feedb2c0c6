#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <exception>

// Looks a user-visible text up in the translation tables; the English text is the key.
inline QString LwTr(const char* text)
{
    return QCoreApplication::translate("Lockwell", text);
}

// The program's own failures. The top-level handler shows their message; any other exception shows nothing.
class ELWException : public std::exception
{
public:
    explicit ELWException(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}
    const QString& message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

#define LW_DECLARE_EXCEPTION(Name, Base)                                                                              \
    class Name : public Base                                                                                           \
    {                                                                                                                  \
    public:                                                                                                            \
        using Base::Base;                                                                                              \
    };

LW_DECLARE_EXCEPTION(ECipherException, ELWException)
LW_DECLARE_EXCEPTION(EBase64Exception, ELWException)
LW_DECLARE_EXCEPTION(EInvalidFileFormat, ELWException)
LW_DECLARE_EXCEPTION(EInvalidPassword, ELWException)
LW_DECLARE_EXCEPTION(EPolicyException, ELWException)
// The final block of a cipher text does not decrypt to a valid byte count: what a wrong key gives.
LW_DECLARE_EXCEPTION(EFinalBlockException, ECipherException)
// A file that states a value this program cannot honour (an unknown authentication or encryption type, an
// iteration count beyond the ceiling): refused rather than read with a guess.
LW_DECLARE_EXCEPTION(EUnsupportedFile, EInvalidFileFormat)
// A file beyond a fixed size, count or depth ceiling that no database this program saves reaches: a crafted or
// damaged file, refused before it costs unbounded memory or time.
LW_DECLARE_EXCEPTION(ELimitExceeded, EInvalidFileFormat)

#undef LW_DECLARE_EXCEPTION

// A silent abort: the operation stops and nothing is shown (the user already saw why, or chose to stop).
class EAbort : public std::exception
{
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};
