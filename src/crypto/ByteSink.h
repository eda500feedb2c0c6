#pragma once

#include <QtGlobal>
#include <functional>

// Where a piece-by-piece transformation hands its output. The bytes are valid only during the call.
using TByteSink = std::function<void(const char* data, qsizetype size)>;
