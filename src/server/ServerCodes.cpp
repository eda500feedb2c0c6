/*
 * Maps the server's result codes to translated texts for the user and fills the one placeholder in
 * server messages. Codes without a case here (10 to 15, 19, 20 and anything above 18) give an
 * empty string.
 */
#include "server/ServerCodes.h"

#include "crypto/LWException.h"

QString ServerResultText(quint32 AResult)
{
    switch (AResult) {
    case 0:
        return LwTr("Operation completed succesfully.");
    case 1:
        return LwTr("Not connected to server.");
    case 2:
        return LwTr("Object not found on server.");
    case 3:
        return LwTr("Object was locked by different user. Please try again later.");
    case 4:
        return LwTr("Access denied.");
    case 5:
        return LwTr("Server is not running.");
    case 6:
        return LwTr("Object was corrupted.");
    case 7:
        return LwTr("User already exists.");
    case 8:
        return LwTr("This operation requires Administrator account.");
    case 9:
        return LwTr("Internal server error.");
    case 16:
        return LwTr("Registration error.");
    case 17:
        return LwTr("Group already exists.");
    case 18:
        return LwTr("Group is not empty.");
    default:
        return {};
    }
}

// Every "%s" in the format is replaced, not just the first. For example, "Error code: %s" with
// "time-out" gives "Error code: time-out". The replacement runs on a copy, so AFormat is left as
// it was.
QString FillServerText(const QString& AFormat, const QString& AValue)
{
    return QString(AFormat).replace(QStringLiteral("%s"), AValue);
}
