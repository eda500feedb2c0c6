#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

// One entry of a remote folder.
struct TRemoteItem
{
    QString Name;
    qint64 Size = -1;   // bytes; -1 when the server does not say
    QDateTime Modified; // UTC; invalid when the server does not say
    bool IsFolder = false;
    // Cloud stores only (empty or invalid on an FTP server):
    QString Id;        // the service's identifier of the item
    QDateTime Created; // UTC; invalid when the service does not say
    // The service's mark of this version of the content (revision, etag, version number or modification time,
    // whatever the service gives); it changes whenever anyone changes the file.
    QString Revision;
};

// What a remote file was when this program last fetched or stored it. An upload replaces the remote file only while
// the server still reports the same stamp (size and modification time on an FTP server, the revision in a cloud
// store), so that another device's save is never lost.
struct TRemoteStamp
{
    qint64 Size = -1; // -1: no file was there (or nothing is known); the upload then refuses to replace one
    QDateTime Modified;
    QString Revision; // a cloud store's TRemoteItem::Revision; empty on an FTP server

    bool exists() const { return Size >= 0; }
    bool operator==(const TRemoteStamp&) const = default;
};

enum class TRemoteError {
    None,
    Cancelled,   // the user pressed Cancel; nothing was replaced
    Connection,  // the server could not be reached or closed the connection
    Login,       // the server refused the user name or password
    Tls,         // the server refused TLS or the TLS handshake failed
    Certificate, // the server's certificate or host name could not be verified
    Conflict,    // the remote file changed since it was fetched; it was left as it is
    Remote,      // any other refusal of the server (missing file, no permission, ...)
    LocalFile,   // the local file could not be read or written
};

// One operation of a remote store, running on the store's worker thread. The job object belongs to the thread that
// asked for it, and its signals arrive there. Hold the shared pointer until finished() (or drop it after cancel()).
class TRemoteJob : public QObject
{
    Q_OBJECT
public:
    // Asks the transfer to stop at its next chunk; finished() follows with TRemoteError::Cancelled. Safe at any time.
    void cancel();
    bool isCancelRequested() const;

    bool isFinished() const { return FFinished; }
    bool succeeded() const { return FFinished && FError == TRemoteError::None; }
    TRemoteError error() const { return FError; }
    // The reason for the user, with the server's own reply where it gave one.
    const QString& errorText() const { return FErrorText; }

    // list(): the entries of the folder, "." and ".." left out. A cloud store's drive information: the items of its
    // application folder; its upload: the one item now stored.
    const QList<TRemoteItem>& items() const { return FItems; }
    // download(): the stamp of the file fetched; upload(): the stamp of the file now on the server. Keep it for the
    // next upload of the same file.
    const TRemoteStamp& stamp() const { return FStamp; }

    // Runs a local event loop (the window stays drawn and its Cancel button works) until the job has finished.
    // Returns succeeded().
    bool waitForFinished();

    // The store's side: called on the job's own thread.
    void finish(TRemoteError error, const QString& errorText, const QList<TRemoteItem>& items,
                const TRemoteStamp& stamp);
    void reportProgress(qint64 done, qint64 total);

signals:
    // Bytes moved so far and the whole size (-1 when unknown); at most every 100 ms while a transfer runs, and once
    // at its end.
    void progress(qint64 done, qint64 total);
    void finished();
    // cancel() was called (on any thread); a store that can abort its transfer at once listens to this.
    void cancelRequested();

private:
    std::atomic_bool FCancel = false;
    bool FFinished = false;
    TRemoteError FError = TRemoteError::None;
    QString FErrorText;
    QList<TRemoteItem> FItems;
    TRemoteStamp FStamp;
};

using TRemoteJobPtr = std::shared_ptr<TRemoteJob>;
