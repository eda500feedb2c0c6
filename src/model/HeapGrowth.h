#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

// Lets the heap grow in huge pages, faulted in ahead of use by a second thread, while a reader builds a large
// database.
//
// Opening a large database allocates hundreds of megabytes in small pieces, and the first touch of every fresh page
// is a page fault: on virtual machines ten microseconds and more for each 4 KiB page, which made faults the largest
// single cost of opening. While an object of this class lives, the heap grows in steps of some megabytes; each new
// step is marked for transparent huge pages, so that one fault maps 2 MiB, and handed to a second thread that faults
// it in (the kernel clears the pages there) while the reader goes on with its work. The reader calls Grow after every
// few kilobytes of allocations. Memory contents never change; at most one step is faulted in before it is used.
// Where the system has no huge pages, or another allocator is in use, the pages fault in one by one as usual.
class THeapGrowth
{
public:
    THeapGrowth();
    ~THeapGrowth();
    THeapGrowth(const THeapGrowth&) = delete;
    THeapGrowth& operator=(const THeapGrowth&) = delete;

    void Grow();

private:
    void populate();

    std::uintptr_t FMarkedEnd = 0; // end of the heap up to which new steps have been handled
    std::mutex FMutex;
    std::condition_variable FWake;
    std::deque<std::pair<std::uintptr_t, std::uintptr_t>> FPending; // steps to fault in
    std::atomic<bool> FStop = false;                                // also read while populating, without the lock
    std::thread FPopulator;                                         // last: started when everything above exists
};
