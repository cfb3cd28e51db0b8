// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps memory freed by the C library's allocator in the process for the next
// allocation instead of handing it back to the system at once.
//
// Parsing many files builds and drops one tree after another; with the
// allocator's default settings the memory of every large tree goes back to
// the system when the tree is freed and the next parse faults it all back in
// page by page, which costs more than building the tree. Front ends (the
// program, velnor-cli, the benchmarks that stand for them) call this once at
// start. Keeps at most some tens of megabytes spare; a no-op where the C
// library offers no such setting.
void KeepFreedHeapForReuse();
