#pragma once

#include <QtGlobal>

// Asks the kernel to back the whole 2 MiB pages inside [AData, AData + ASize) with huge pages when they are first
// touched. A large buffer filled once (a packet coming in, a database image) otherwise pays one page fault for every
// 4 KiB, which on virtual machines costs more than the copying itself. Small buffers and systems without
// transparent huge pages are left as they are.
void AdviseHugePages(void* AData, qsizetype ASize);
