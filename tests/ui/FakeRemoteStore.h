/*
 * Stands in for a remote store in the UI tests, with every call recorded in calls and answered by
 * a job already finished through done, so no caller ever waits. files is the listing, changed only
 * by addFile and by a remove that succeeds, while refuseDelete and listError make removing and
 * listing fail. The state starts at stUnknown, signIn sets stSignedIn and signOff sets stFailed,
 * each through setState, which emits stateChanged. Downloads and uploads always fail with a remote
 * error.
 */
#pragma once

#include "storage/RemoteStore.h"

#include <QMap>
#include <memory>

// A remote store held in memory: every job has finished by the time it is handed out. Records what was asked.
class TFakeRemoteStore : public IRemoteStore
{
public:
    // A QMap yields its values in key order, so list returns the files sorted by name.
    QMap<QString, TRemoteItem> files; // by name
    QString refuseDelete;             // a name the server refuses to delete
    QString listError;                // when set, listing fails with this text
    QStringList calls;

    TRemoteJobPtr signIn(const TInternetLogin&) override
    {
        calls << QStringLiteral("signIn");
        setState(stSignedIn);
        return done();
    }
    void signOff() override
    {
        calls << QStringLiteral("signOff");
        setState(stFailed);
    }
    int state() const override { return FState; }
    void setState(int state) override
    {
        FState = state;
        emit stateChanged(state);
    }
    TRemoteJobPtr list() override
    {
        calls << QStringLiteral("list");
        if (!listError.isEmpty())
            return done(TRemoteError::Connection, listError);
        return done(TRemoteError::None, {}, files.values());
    }
    TRemoteJobPtr download(const QString& remoteName, const QString&) override
    {
        calls << QStringLiteral("download ") + remoteName;
        return done(TRemoteError::Remote, QStringLiteral("not here"));
    }
    TRemoteJobPtr upload(const QString&, const QString& remoteName, const TRemoteStamp&) override
    {
        calls << QStringLiteral("upload ") + remoteName;
        return done(TRemoteError::Remote, QStringLiteral("not here"));
    }
    TRemoteJobPtr remove(const QString& remoteName) override
    {
        calls << QStringLiteral("remove ") + remoteName;
        // A refused name and an unknown name get the same remote error, and files stays unchanged
        // in both cases.
        if (remoteName == refuseDelete || !files.contains(remoteName))
            return done(TRemoteError::Remote, QStringLiteral("550 Permission denied."));
        files.remove(remoteName);
        return done();
    }

    void addFile(const QString& name, qint64 size, const QDateTime& modified, bool folder = false)
    {
        TRemoteItem item;
        item.Name = name;
        item.Size = size;
        item.Modified = modified;
        item.IsFolder = folder;
        files.insert(name, item);
    }

private:
    static TRemoteJobPtr done(TRemoteError error = TRemoteError::None, const QString& text = {},
                              const QList<TRemoteItem>& items = {})
    {
        auto job = std::make_shared<TRemoteJob>();
        // The job is finished before it is returned, with an empty stamp, so its result is ready
        // as soon as the caller gets it.
        job->finish(error, text, items, TRemoteStamp());
        return job;
    }

    int FState = stUnknown;
};
