#pragma once

#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <functional>

// Where a piece-by-piece transformation hands its output. The bytes are valid only during the call.
using TByteSink = std::function<void(const char* data, qsizetype size)>;

// For coders that work on whole runs: moves as much of the input (`data`, `size`, both advanced) as fits into
// `buffer` between `fill` and `capacity`. True when the buffer is full.
inline bool FillRun(void* buffer, qsizetype& fill, qsizetype capacity, const char*& data, qsizetype& size)
{
    const qsizetype n = std::min(size, capacity - fill);
    std::memcpy(static_cast<char*>(buffer) + fill, data, std::size_t(n));
    fill += n;
    data += n;
    size -= n;
    return fill == capacity;
}
