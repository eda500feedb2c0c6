#pragma once

#include <QString>
#include <QtGlobal>

// The command codes of the Lockwell Server's requests; an answer carries the code of the request it answers.
namespace servercode {
inline constexpr quint32 LoginAnswerOld = 0x00014001; // answers of older servers, handled as a login answer
inline constexpr quint32 RefreshServer = 0x00014002;
inline constexpr quint32 Download = 0x00014003;
inline constexpr quint32 LoginAnswerAlt = 0x0001402A; // likewise a login answer
inline constexpr quint32 Login = 0x0001402E;
inline constexpr quint32 UpdateItem = 0x00014101;
inline constexpr quint32 CreateItem = 0x00014102;
inline constexpr quint32 LockItem = 0x00014103;
inline constexpr quint32 UnlockItem = 0x00014104;
inline constexpr quint32 DeleteEntry = 0x00014105;
inline constexpr quint32 DeleteFolder = 0x00014106;
inline constexpr quint32 CreateFolder = 0x00014107;
inline constexpr quint32 RenameFolder = 0x00014108;
inline constexpr quint32 MoveItem = 0x00014109;
inline constexpr quint32 DeleteImage = 0x0001410B;
inline constexpr quint32 UpdateFolder = 0x0001410C;
inline constexpr quint32 MakeImport = 0x0001410D;
inline constexpr quint32 AddCategory = 0x00014200;
inline constexpr quint32 DeleteCategory = 0x00014201;
inline constexpr quint32 ClearCategories = 0x00014202;
inline constexpr quint32 AccessItem = 0x00014300; // a notification: the server sends no answer
inline constexpr quint32 CreateDocument = 0x00014400;
inline constexpr quint32 LoadDocument = 0x00014401;

// Result codes with a meaning of their own to the client.
inline constexpr quint32 ResultOk = 0;
inline constexpr quint32 ResultNotConnected = 1;
inline constexpr quint32 ResultLocked = 3;
inline constexpr quint32 ResultCorrupted = 6;
inline constexpr quint32 ResultCodeRequired = 21; // two-factor code required; data: may the computer be trusted
inline constexpr quint32 ResultActivate = 22;     // two-factor must be activated; data: QR image, data 2: secret
} // namespace servercode

// The text for a result code (translated); empty for codes without one (10..15 and above 18).
QString ServerResultText(quint32 AResult);

// A message with one "%s" filled in.
QString FillServerText(const QString& AFormat, const QString& AValue);
