#pragma once

#include "crypto/ByteSink.h"
#include <QByteArray>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Runs a chain of byte coders (Base64, cipher, compression) on a second thread, so that on two cores the coding and
// the caller's own work on the same data overlap: scanning the text that comes out while opening a document,
// rendering the text that goes in while saving one.
//
// The caller writes pieces, which are gathered into runs and queued for the worker. The worker hands each run to the
// chain; what the chain puts out is gathered into runs and queued back, and handed to `deliver` on the calling
// thread, during Write and Finish. So a sink that is not made for threads (a scanner, a device) is only ever used by
// the caller. Both queues are bounded and their runs reused, so the memory in use stays fixed for data of any size;
// every run is wiped once used, since the data may be secret.
//
// Errors keep their order: everything the chain put out before it failed is delivered first (where the caller's own
// error would come first, as it would without the thread), then Write or Finish raises the chain's error.
class TCodingThread
{
public:
    // The chain's entry point and its end (flushing every coder), built on the worker thread by the maker, which gets
    // the sink for the chain's output. The coders live and die on the worker thread.
    struct TChain
    {
        TByteSink write;
        std::function<void()> finish;
    };
    using TMakeChain = std::function<TChain(TByteSink output)>;

    TCodingThread(TMakeChain makeChain, TByteSink deliver);
    // Stops the worker if Finish has not run (after an error) and wipes whatever is still queued.
    ~TCodingThread();
    TCodingThread(const TCodingThread&) = delete;
    TCodingThread& operator=(const TCodingThread&) = delete;

    void Write(const char* data, qsizetype size);
    // Hands on the last run, finishes the chain, delivers all of its output and raises its error, if any.
    void Finish();

private:
    // A queue of full runs with their lengths, and the runs free for reuse.
    struct TRunQueue
    {
        std::deque<std::pair<QByteArray, qsizetype>> full;
        std::vector<QByteArray> spare;
    };

    void work(const TMakeChain& makeChain);
    // Worker side: queues the output run being gathered.
    void queueOutput();
    // Caller side: queues the input run being gathered, delivering output while there is no room.
    void queueInput();
    // Caller side: delivers queued output, waiting for more, until `ready` holds or the worker is done and has
    // nothing left. Called and returns with the lock held.
    template <class TReady> void deliverUntil(std::unique_lock<std::mutex>& lock, TReady ready);
    QByteArray takeRun(TRunQueue& queue);
    void raiseWorkerError();

    TByteSink FDeliver;
    std::mutex FMutex;
    std::condition_variable FChanged;
    TRunQueue FInput;
    TRunQueue FOutput;
    bool FInputClosed = false; // no more input: the worker finishes the chain
    bool FStopped = false;     // the caller gave up: the worker drops everything
    bool FWorkerDone = false;
    std::exception_ptr FWorkerError;
    QByteArray FInRun; // the input run being gathered (caller)
    qsizetype FInFill = 0;
    QByteArray FOutRun; // the output run being gathered (worker)
    qsizetype FOutFill = 0;
    std::thread FWorker; // last: started when everything above exists
};
