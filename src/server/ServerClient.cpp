/*
 * Runs each server request on a worker thread while the caller waits in a nested event loop. Run
 * posts the work, OnWorkerResult stores the worker's queued result and quits the loop, and call
 * ids make results of cancelled calls go unclaimed. Exchange sends one packet, and
 * ProcessDataPacket checks that the answer belongs to the request. It then records the server's
 * result, text and data and turns them into an outcome. Only one request runs at a time, guarded
 * by FBusy. The login password is kept as secure bytes so that CheckLWServer can connect again.
 */
#include "server/ServerClient.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "model/Clock.h"
#include "model/IconItem.h"
#include "model/Info2Item.h"
#include "server/ServerCodes.h"
#include "server/ServerImages.h"
#include <QEventLoop>
#include <QThread>

namespace {

// A JSON string literal. The login's values are plain hexadecimal digits, a code and a host name, which come out
// unchanged; escaping keeps a stray quote in a typed code from breaking the request.
QString JsonString(const QString& AValue)
{
    QString out;
    out.reserve(AValue.size());
    for (const QChar c : AValue) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        if (c.unicode() < 0x20)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            out += c;
    }
    return out;
}

QString LoginJson(const TServerOptions& AOptions, const QString& ACode, bool ATrustDevice)
{
    // The trust value is sent as the string "-1" or "0", not as a JSON boolean.
    return QStringLiteral("{\"token\":\"%1\",\"code\":\"%2\",\"trust\":\"%3\",\"description\":\"%4\"}")
        .arg(JsonString(AOptions.ClientIdentifier), JsonString(ACode),
             ATrustDevice ? QStringLiteral("-1") : QStringLiteral("0"), JsonString(AOptions.HostDescription));
}

// The data of a result 21: whether the computer may be trusted; anything that is not a clear "no" offers it.
bool TrustOffered(const QByteArray& AData)
{
    // Example: " FALSE " trims and lowercases to "false", so no trust is offered; empty data
    // offers it.
    const QByteArray value = AData.trimmed().toLower();
    return !(value == "false" || value == "0");
}

bool IsLoginAnswer(quint32 ACode)
{
    return ACode == servercode::Login || ACode == servercode::LoginAnswerOld || ACode == servercode::LoginAnswerAlt;
}

QByteArray FingerOf(const TInfo2Item* AItem)
{
    // A null item, such as a missing parent or target, sends an empty fingerprint.
    return AItem ? AItem->FingerPrint().toUtf8() : QByteArray();
}

} // namespace

TServerClient::TServerClient(const TServerOptions& AOptions, QObject* AParent)
    : QObject(AParent), FOptions(AOptions), FWorker(new TServerWorker([this](quint64 AId, TWorkerResult AResult) {
          QMetaObject::invokeMethod(
              this, [this, AId, result = std::move(AResult)]() mutable { OnWorkerResult(AId, std::move(result)); },
              Qt::QueuedConnection);
      }))
{
    FThread.setObjectName(QStringLiteral("lwserver"));
    // After the move, calls queued to the worker run on FThread.
    FWorker->moveToThread(&FThread);
    FThread.start();
}

TServerClient::~TServerClient()
{
    // Disconnects while the thread still runs, since a blocking queued call needs it to process
    // events; the worker is deleted only after the thread has stopped.
    DisconnectNow();
    FThread.quit();
    FThread.wait();
    delete FWorker;
}

void TServerClient::SetOptions(const TServerOptions& AOptions)
{
    FOptions = AOptions;
}

void TServerClient::SetTag(int ATag)
{
    if (FTag == ATag)
        return;
    FTag = ATag;
    emit TagChanged(ATag);
}

void TServerClient::DisconnectNow()
{
    // Waits for the worker, so that IsConnected() is false as soon as this returns.
    QMetaObject::invokeMethod(FWorker, &TServerWorker::Disconnect, Qt::BlockingQueuedConnection);
}

bool TServerClient::IsConnected() const
{
    return FWorker->IsConnected();
}

TWorkerResult TServerClient::Run(const std::function<void(TServerWorker&, quint64)>& AStart)
{
    // The nested loop in Run still dispatches events, so another request could start from inside
    // it; this check refuses that.
    if (FBusy)
        return {TServerStatus::Busy, LwTr("Another request to the server is still under way."), {}};
    FBusy = true;
    emit BusyChanged(true);
    // A fresh id for each call; OnWorkerResult drops any result whose id is not the latest.
    const quint64 id = ++FCallId;
    FResult.reset();
    QMetaObject::invokeMethod(
        FWorker, [worker = FWorker, id, AStart] { AStart(*worker, id); }, Qt::QueuedConnection);
    QEventLoop loop;
    FLoop = &loop;
    // exec only runs when no result is stored yet; OnWorkerResult and Cancel both quit the loop
    // after storing one.
    if (!FResult)
        loop.exec();
    FLoop = nullptr;
    // FResult is emptied again so that, outside a call, OnWorkerResult stores nothing.
    TWorkerResult result = std::move(*FResult);
    FResult.reset();
    FBusy = false;
    emit BusyChanged(false);
    return result;
}

void TServerClient::OnWorkerResult(quint64 AId, TWorkerResult AResult)
{
    // A result of a call that was cancelled meanwhile belongs to no one.
    if (AId != FCallId || FResult || !FBusy)
        return;
    FResult = std::move(AResult);
    if (FLoop)
        FLoop->quit();
}

void TServerClient::Cancel()
{
    // There is nothing to cancel when no call runs or when its result has already arrived.
    if (!FBusy || FResult)
        return;
    // The answer can no longer be told from the next one: the connection goes.
    DisconnectNow();
    // Once this Cancelled result is stored, OnWorkerResult ignores the real result if it comes
    // later.
    FResult = TWorkerResult{TServerStatus::Cancelled, {}, {}};
    if (FLoop)
        FLoop->quit();
}

TServerOutcome TServerClient::Exchange(TCSDataPacket&& APacket, bool AExpectAnswer)
{
    const quint32 code = APacket.dwRequestType;
    // The worker wipes the request's blocks (user name, password, entries) once it has written them.
    auto request = std::make_shared<TCSDataPacket>(std::move(APacket));
    // Reset first, so that every early return leaves it false.
    FServerResult = false;
    TWorkerResult result = Run(
        [request, AExpectAnswer](TServerWorker& AWorker, quint64 AId) { AWorker.Send(AId, *request, AExpectAnswer); });
    if (result.Status != TServerStatus::Ok)
        return {result.Status, 0, result.Message};
    if (!AExpectAnswer)
        return {};
    TServerOutcome outcome = ProcessDataPacket(code, result.Answer);
    // Wipes whatever is left of the answer; blocks already moved out (the downloaded stream, a
    // document) are no longer in it.
    result.Answer.Finalize();
    return outcome;
}

TServerOutcome TServerClient::ProcessDataPacket(quint32 ARequestCode, TCSDataPacket& AAnswer)
{
    const quint32 code = AAnswer.dwRequestType;
    // A login request accepts any of the three login answer codes.
    if (code != ARequestCode && !(ARequestCode == servercode::Login && IsLoginAnswer(code))) {
        // Answers are matched to requests by order alone; one for another request means the two sides disagree.
        DisconnectNow();
        return {
            TServerStatus::ConnectionLost, 0,
            LwTr("The connection to the server was closed: %1").arg(LwTr("The server answered a different request."))};
    }
    const quint32 result = AAnswer.dwResult;
    FServerResult = result == servercode::ResultOk;
    FLastServerText = AAnswer.Text();
    FLastServerResult = result;
    // When a code is required, the data says whether trusting the computer is offered; an
    // activation answer keeps its data, and its text comes from the second data block.
    if (result == servercode::ResultCodeRequired) {
        FTrustDeviceOffered = TrustOffered(AAnswer.lpData);
    } else if (result == servercode::ResultActivate) {
        FLastServerData = AAnswer.lpData;
        FLastServerText = AAnswer.Data2Text();
    }

    const auto refused = [&](const QString& AMessage) {
        FServerResult = false;
        return TServerOutcome{TServerStatus::Refused, result, AMessage};
    };
    if (IsLoginAnswer(code)) {
        // A refused login sets the tag to 0 and drops the connection before the message is built.
        if (result != servercode::ResultOk) {
            SetTag(0);
            DisconnectNow();
            return {TServerStatus::LoginRefused, result,
                    FillServerText(LwTr("Unable to login to server! Error: %s"), AAnswer.Text())};
        }
        return {TServerStatus::Ok, result, {}};
    }
    switch (code) {
    case servercode::RefreshServer:
        if (result != servercode::ResultOk)
            return refused(AAnswer.Text());
        FServerFiles.clear();
        // Splitting on \n and dropping a trailing \r accepts both LF and CRLF lists; empty lines
        // are skipped.
        for (const QString& line : AAnswer.DataText().split(u'\n')) {
            const QString name = line.endsWith(u'\r') ? line.chopped(1) : line;
            if (!name.isEmpty())
                FServerFiles.append(name);
        }
        return {};
    case servercode::Download:
        if (result != servercode::ResultOk)
            return refused(
                FillServerText(LwTr("Unable to retrieve file from server! Server reports: %s"), AAnswer.Text()));
        // The previous stream is wiped before it is replaced.
        WipeBytes(FServerStream);
        FServerStream = std::move(AAnswer.lpData);
        return {};
    case servercode::LockItem:
        if (result != servercode::ResultOk)
            return refused(LwTr("Cannot access the item in exclusive mode.") + QStringLiteral("\r\n") + AAnswer.Text());
        return {};
    case servercode::LoadDocument:
        // FBufferStream is set only during LoadDocument; an answer arriving without it is refused.
        // An empty document gives Abandoned rather than Ok.
        if (result != servercode::ResultOk || !FBufferStream)
            return refused(
                FillServerText(LwTr("Unable to retrieve file from server! Server reports: %s"), AAnswer.DataText()));
        if (AAnswer.lpData.isEmpty()) {
            FServerResult = false;
            return {TServerStatus::Abandoned, result, {}};
        }
        *FBufferStream = std::move(AAnswer.lpData);
        return {};
    default:
        if (result != servercode::ResultOk) {
            // A known text for the result code is preferred over the server's own text.
            const QString text = ServerResultText(result);
            return refused(text.isEmpty() ? AAnswer.Text() : text);
        }
        return {};
    }
}

TServerOutcome TServerClient::ConnectToLWServer(const QString& AServer, int APort, const QString& AUsername,
                                                const QString& APassword, const QString& ACode, bool ATrustDevice)
{
    if (FBusy)
        return {TServerStatus::Busy, 0, LwTr("Another request to the server is still under way.")};
    {
        // The UTF-8 copy goes into secure storage, and the temporary is then wiped.
        QByteArray password = APassword.toUtf8();
        FServerPassword = SecureBytes(password);
        WipeBytes(password);
    }
    // A snapshot of the options, so a SetOptions call made during the nested loop does not change
    // this connection or its login.
    const TServerOptions options = FOptions;
    const TWorkerResult connected = Run([AServer, APort, options](TServerWorker& AWorker, quint64 AId) {
        AWorker.Connect(AId, AServer, APort, options);
    });
    if (connected.Status != TServerStatus::Ok) {
        SetTag(-1);
        return {connected.Status, 0, connected.Message};
    }
    // FTag is set to 1 without a signal for the login exchange; the final SetTag emits only if the
    // tag then differs from 1.
    FTag = 1;
    TCSDataPacket login;
    login.dwRequestType = servercode::Login;
    login.lpText = LoginJson(options, ACode, ATrustDevice).toUtf8();
    login.lpData = AUsername.toUtf8();
    login.lpData2 = APassword.toUtf8();
    TServerOutcome outcome = Exchange(std::move(login));
    // The login answer can be Ok while the worker has already lost the connection.
    if (outcome.ok() && !IsConnected())
        outcome = {TServerStatus::ConnectionLost, 0, LwTr("The connection to the server was lost.")};
    SetTag(outcome.ok() ? 1 : -1);
    return outcome;
}

TServerOutcome TServerClient::CheckLWServer(const QString& AServer, int APort, const QString& AUsername)
{
    // An existing connection is reused only when the tag is 1. Otherwise this connects again with
    // the stored password, no code, and trust requested.
    if (IsConnected() && FTag == 1)
        return {};
    // The stored password is copied out, and the byte copy is wiped once it has been converted to
    // text.
    QByteArray password(FServerPassword.constData(), FServerPassword.size());
    QString text = QString::fromUtf8(password);
    WipeBytes(password);
    TWipeOnExit wipe(text);
    return ConnectToLWServer(AServer, APort, AUsername, text, {}, true);
}

void TServerClient::SignOff()
{
    // The password is forgotten first, then any running call is cancelled and the connection
    // closed.
    FServerPassword.clear();
    SetTag(-1);
    Cancel();
    DisconnectNow();
}

QString TServerClient::LastServerResponse() const
{
    return ServerResultText(FLastServerResult);
}

TServerOutcome TServerClient::Request(quint32 ACode, const QString& AName, const QByteArray& AData,
                                      const QByteArray& AData2)
{
    TCSDataPacket packet;
    packet.dwRequestType = ACode;
    packet.lpText = AName.toUtf8();
    packet.lpData = AData;
    packet.lpData2 = AData2;
    return Exchange(std::move(packet));
}

TServerOutcome TServerClient::RefreshServer()
{
    return Request(servercode::RefreshServer, {}, {}, {});
}

TServerOutcome TServerClient::DownloadFromLWServer(const QString& AFileName)
{
    return Request(servercode::Download, AFileName, {}, {});
}

TServerOutcome TServerClient::RefreshFile(const QString& AName)
{
    if (!IsConnected()) {
        // Nothing is sent when not connected; the result is recorded so that LastServerResponse
        // reports it.
        FLastServerResult = servercode::ResultNotConnected;
        return {TServerStatus::NotConnected, servercode::ResultNotConnected, LastServerResponse()};
    }
    WipeBytes(FServerStream);
    return DownloadFromLWServer(AName);
}

QByteArray TServerClient::TakeServerStream()
{
    // Hands the stream to the caller and leaves the member empty.
    return std::exchange(FServerStream, QByteArray());
}

TServerOutcome TServerClient::UpdateItem(const QString& AName, TInfo2Item& AItem)
{
    // The date is set before the image is built, so the image carries the new date.
    AItem.SetCDate(TClock::Now());
    return Request(servercode::UpdateItem, AName, serverimages::EntryImage(AItem), FingerOf(&AItem));
}

TServerOutcome TServerClient::CreateItem(const QString& AName, const TInfo2Item* AParentItem, TInfo2Item& AItem)
{
    AItem.SetCDate(TClock::Now());
    return Request(servercode::CreateItem, AName, serverimages::EntryImage(AItem), FingerOf(AParentItem));
}

TServerOutcome TServerClient::CreateFolder(const QString& AName, const TInfo2Item* AParentItem, TInfo2Item& AItem)
{
    AItem.SetCDate(TClock::Now());
    return Request(servercode::CreateFolder, AName, serverimages::EntryImage(AItem), FingerOf(AParentItem));
}

TServerOutcome TServerClient::UpdateFolder(const QString& AName, TInfo2Item& AItem)
{
    AItem.SetCDate(TClock::Now());
    return Request(servercode::UpdateFolder, AName, serverimages::FolderPropsImage(AItem), FingerOf(&AItem));
}

TServerOutcome TServerClient::LockItem(const QString& AName, const TInfo2Item& AItem)
{
    return Request(servercode::LockItem, AName, {}, FingerOf(&AItem));
}

TServerOutcome TServerClient::UnlockItem(const QString& AName, const TInfo2Item& AItem)
{
    return Request(servercode::UnlockItem, AName, {}, FingerOf(&AItem));
}

TServerOutcome TServerClient::DeleteItem(const QString& AFileName, const TInfo2Item& AItem,
                                         const QString& AReasonDelete)
{
    // A group is deleted with the folder code, anything else with the entry code; the reason goes
    // in the first data block.
    return Request(AItem.IsGroup ? servercode::DeleteFolder : servercode::DeleteEntry, AFileName,
                   AReasonDelete.toUtf8(), FingerOf(&AItem));
}

TServerOutcome TServerClient::RenameFolder(const QString& AName, const TInfo2Item& AItem, const QString& ANewName)
{
    return Request(servercode::RenameFolder, AName, ANewName.toUtf8(), FingerOf(&AItem));
}

TServerOutcome TServerClient::MoveItem(const QString& AName, const TInfo2Item& AItem, const TInfo2Item* ATarget)
{
    // The target's fingerprint goes in the first data block and the item's in the second; a null
    // target sends an empty one.
    return Request(servercode::MoveItem, AName, FingerOf(ATarget), FingerOf(&AItem));
}

TServerOutcome TServerClient::MakeImport(const QString& AName, const TInfo2Items& ACollection,
                                         const TInfo2Item* AParentItem)
{
    return Request(servercode::MakeImport, AName, serverimages::CollectionImage(ACollection), FingerOf(AParentItem));
}

TServerOutcome TServerClient::DeleteImage(const QString& AName, const TIconItem& AIconItem)
{
    // An image is named by its CRC, written as decimal text.
    return Request(servercode::DeleteImage, AName, {}, QByteArray::number(AIconItem.CRC));
}

TServerOutcome TServerClient::AddCategory(const QString& AName, const QString& ACategory)
{
    TServerOutcome outcome = Request(servercode::AddCategory, AName, ACategory.toUtf8(), {});
    // A short pause after a new category, which servers of this protocol are used to before the next request.
    QThread::msleep(10);
    return outcome;
}

TServerOutcome TServerClient::DeleteCategory(const QString& AName, const QString& ACategory)
{
    return Request(servercode::DeleteCategory, AName, ACategory.toUtf8(), {});
}

TServerOutcome TServerClient::ClearCategories(const QString& AName)
{
    return Request(servercode::ClearCategories, AName, {}, {});
}

TServerOutcome TServerClient::AccessItem(const QString& AName, const TInfo2Item& AItem)
{
    TCSDataPacket packet;
    packet.dwRequestType = servercode::AccessItem;
    packet.lpText = AName.toUtf8();
    packet.lpData2 = FingerOf(&AItem);
    // No answer is awaited, so Exchange returns an empty outcome once the worker reports the send.
    return Exchange(std::move(packet), false);
}

TServerOutcome TServerClient::CreateDocument(const QString& AName, const TInfo2Item& AItem, const QByteArray& AData)
{
    return Request(servercode::CreateDocument, AName, AData, FingerOf(&AItem));
}

TServerOutcome TServerClient::LoadDocument(const QString& AName, const TInfo2Item& AItem, QByteArray& AData)
{
    // Points at the caller's buffer only for this request; ProcessDataPacket moves the document
    // into it.
    FBufferStream = &AData;
    TServerOutcome outcome = Request(servercode::LoadDocument, AName, {}, FingerOf(&AItem));
    FBufferStream = nullptr;
    return outcome;
}
