#pragma once

#include <QObject>
#include <QStringList>

class QTimer;
class TMainView;
class TfrmMain;

// The add-on request waiting with a view: a posted login to offer for storing, or a fill request whose entries the
// user is to choose from. The add-on's call returns at once; the view's timer takes the request up afterwards on
// the main thread, so that no add-on waits while a prompt is open. A newer request replaces one not yet taken up.
class TAddonRequest : public QObject
{
    Q_OBJECT
public:
    enum Kind { None = 0, PostForm = 1, ChooseEntry = 2 };

    TAddonRequest(TMainView& view, TfrmMain& form);

    // Leaves a request when the view's database is open and not locked; otherwise does nothing. `candidates` are the
    // fingerprints of the entries to choose from.
    void Start(Kind kind, const QString& text, const QStringList& candidates = {});
    Kind PendingKind() const { return FKind; }

    // Takes the request up: remembers the application in front (the browser) and shows the prompt for it.
    void TimerAddPasswordTimer();

    QTimer* TimerAddPassword;

private:
    TMainView& FView;
    TfrmMain& FForm;
    Kind FKind = None;
    QString FText;
    QStringList FCandidates;
};
