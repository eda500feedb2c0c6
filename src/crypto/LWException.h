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

#undef LW_DECLARE_EXCEPTION

// A silent abort: the operation stops and nothing is shown (the user already saw why, or chose to stop).
class EAbort : public std::exception
{
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};
