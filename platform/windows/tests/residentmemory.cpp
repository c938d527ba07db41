// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "residentmemory.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// Only for the calling process, the blocks in use on all its heaps: the
// commit charge grows in whole regions of about 1 MiB, at no fixed moment
// under Wine, and would show a step as growth where the blocks in use stay
// flat.
long kormeth::testing::residentKiB(const std::string& pid)
{
    if (pid != "self") {
        return -1;
    }
    HANDLE heaps[64];
    const DWORD heapCount = GetProcessHeaps(64, heaps);
    if (heapCount == 0 || heapCount > 64) {
        return -1;
    }
    unsigned long long inUse = 0;
    for (DWORD index = 0; index < heapCount; ++index) {
        PROCESS_HEAP_ENTRY entry{};
        HeapLock(heaps[index]);
        while (HeapWalk(heaps[index], &entry)) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
                inUse += entry.cbData;
            }
        }
        HeapUnlock(heaps[index]);
    }
    return static_cast<long>(inUse / 1024);
}
