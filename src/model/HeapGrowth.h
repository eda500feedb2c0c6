#pragma once

#include <cstdint>

// Lets the heap grow in huge pages while a reader builds a large database.
//
// Opening a large database allocates hundreds of megabytes in small pieces, and the first touch of every fresh 4 KiB
// page is a page fault: on virtual machines ten microseconds and more each, which made faults the largest single
// cost of opening. While an object of this class lives, the heap grows in large steps, and each new stretch is
// marked for transparent huge pages before the allocator reaches it, so that one fault maps 2 MiB. The reader calls
// Grow after every few kilobytes of allocations. Only address space is set aside: pages become memory when used, as
// before. Where the system has no huge pages (or another allocator is in use) nothing changes.
class THeapGrowth
{
public:
    THeapGrowth();
    ~THeapGrowth();
    THeapGrowth(const THeapGrowth&) = delete;
    THeapGrowth& operator=(const THeapGrowth&) = delete;

    void Grow();

private:
    std::uintptr_t FMarkedEnd = 0; // end of the heap up to which new stretches have been marked
};
