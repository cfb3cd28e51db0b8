// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/heapreuse.h"

#include <cstdlib> // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedHeapForReuse()
{
#if defined(__GLIBC__)
    // Blocks up to this size come from the heap rather than from pages of
    // their own that are unmapped when freed (the index and the decoded text
    // of a large file are a few megabytes).
    constexpr int kMapThreshold = 32 * 1024 * 1024;
    // Free memory at the top of the heap goes back to the system only beyond
    // this much.
    constexpr int kTrimThreshold = 64 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
#endif
}
