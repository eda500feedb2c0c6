#include "model/CodingThread.h"

#include "crypto/Wiping.h"

namespace {

constexpr qsizetype RunSize = 256 * 1024;
// Runs waiting in each direction: enough to even out the two sides' pace, little enough to keep memory small.
constexpr std::size_t MaxQueued = 4;

// Wipes a run when the scope ends, on every exit path.
class TRunWipe
{
public:
    TRunWipe(QByteArray& run, qsizetype length) : FRun(run), FLength(length) {}
    ~TRunWipe() { WipeMemory(FRun.data(), std::size_t(FLength)); }
    TRunWipe(const TRunWipe&) = delete;
    TRunWipe& operator=(const TRunWipe&) = delete;

private:
    QByteArray& FRun;
    qsizetype FLength;
};

} // namespace

TCodingThread::TCodingThread(TMakeChain makeChain, TByteSink deliver)
    : FDeliver(std::move(deliver)), FInRun(RunSize, Qt::Uninitialized), FOutRun(RunSize, Qt::Uninitialized)
{
    FWorker = std::thread([this, make = std::move(makeChain)] { work(make); });
}

TCodingThread::~TCodingThread()
{
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FStopped = true;
    }
    FChanged.notify_all();
    if (FWorker.joinable())
        FWorker.join();
    // Runs are wiped as far as they were filled: spare runs were wiped when used, and wiping untouched memory would
    // only fault it in.
    WipeMemory(FInRun.data(), std::size_t(FInFill));
    WipeMemory(FOutRun.data(), std::size_t(FOutFill));
    for (TRunQueue* queue : {&FInput, &FOutput})
        for (auto& run : queue->full)
            WipeMemory(run.first.data(), std::size_t(run.second));
}

QByteArray TCodingThread::takeRun(TRunQueue& queue)
{
    if (queue.spare.empty())
        return QByteArray(RunSize, Qt::Uninitialized);
    QByteArray run = std::move(queue.spare.back());
    queue.spare.pop_back();
    return run;
}

// ---- worker side

void TCodingThread::work(const TMakeChain& makeChain)
{
    try {
        TChain chain = makeChain([this](const char* data, qsizetype size) {
            while (size > 0)
                if (FillRun(FOutRun.data(), FOutFill, RunSize, data, size))
                    queueOutput();
        });
        for (;;) {
            std::pair<QByteArray, qsizetype> run;
            {
                std::unique_lock<std::mutex> lock(FMutex);
                FChanged.wait(lock, [this] { return FStopped || FInputClosed || !FInput.full.empty(); });
                if (FStopped)
                    return; // the chain goes with this scope; what it held is the coders' to wipe
                if (FInput.full.empty())
                    break; // closed, and everything before has been coded
                run = std::move(FInput.full.front());
                FInput.full.pop_front();
            }
            FChanged.notify_all();
            {
                const TRunWipe wipe(run.first, run.second);
                chain.write(run.first.constData(), run.second);
            }
            const std::lock_guard<std::mutex> lock(FMutex);
            FInput.spare.push_back(std::move(run.first));
        }
        chain.finish();
    } catch (...) {
        const std::lock_guard<std::mutex> lock(FMutex);
        FWorkerError = std::current_exception();
    }
    // What the chain put out before its end (or its error) goes out first.
    if (FOutFill > 0)
        queueOutput();
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FWorkerDone = true;
    }
    FChanged.notify_all();
}

void TCodingThread::queueOutput()
{
    std::unique_lock<std::mutex> lock(FMutex);
    FChanged.wait(lock, [this] { return FStopped || FOutput.full.size() < MaxQueued; });
    if (FStopped) {
        // Nobody takes it any more.
        WipeMemory(FOutRun.data(), std::size_t(FOutFill));
        FOutFill = 0;
        return;
    }
    FOutput.full.emplace_back(std::move(FOutRun), FOutFill);
    FOutRun = takeRun(FOutput);
    FOutFill = 0;
    lock.unlock();
    FChanged.notify_all();
}

// ---- caller side

void TCodingThread::Write(const char* data, qsizetype size)
{
    while (size > 0)
        if (FillRun(FInRun.data(), FInFill, RunSize, data, size))
            queueInput();
}

void TCodingThread::queueInput()
{
    std::unique_lock<std::mutex> lock(FMutex);
    // While there is no room, the worker may be waiting for room on its side: deliver meanwhile.
    deliverUntil(lock, [this] { return FInput.full.size() < MaxQueued; });
    if (FWorkerDone)
        raiseWorkerError(); // it stopped early: its error is the answer to this input
    FInput.full.emplace_back(std::move(FInRun), FInFill);
    FInRun = takeRun(FInput);
    FInFill = 0;
    lock.unlock();
    FChanged.notify_all();
}

void TCodingThread::Finish()
{
    if (FInFill > 0)
        queueInput();
    std::unique_lock<std::mutex> lock(FMutex);
    FInputClosed = true;
    lock.unlock();
    FChanged.notify_all();
    lock.lock();
    deliverUntil(lock, [] { return false; });
    raiseWorkerError();
}

template <class TReady> void TCodingThread::deliverUntil(std::unique_lock<std::mutex>& lock, TReady ready)
{
    for (;;) {
        while (!FOutput.full.empty()) {
            auto run = std::move(FOutput.full.front());
            FOutput.full.pop_front();
            lock.unlock();
            FChanged.notify_all(); // room for the worker's next run
            {
                const TRunWipe wipe(run.first, run.second);
                FDeliver(run.first.constData(), run.second);
            }
            lock.lock();
            FOutput.spare.push_back(std::move(run.first));
        }
        // The queue is empty under the lock: a worker that is done has nothing more to hand over.
        if (FWorkerDone || ready())
            return;
        FChanged.wait(lock);
    }
}

void TCodingThread::raiseWorkerError()
{
    if (FWorkerError)
        std::rethrow_exception(FWorkerError);
}
