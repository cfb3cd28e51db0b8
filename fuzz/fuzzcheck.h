// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a fuzz target asserts beyond the sanitizers: a failed CHECK aborts, so
// libFuzzer saves the input.

#include <cstdio>
#include <cstdlib>

inline void fuzzCheck(bool ok, int line)
{
    if (!ok) {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}
#define CHECK(x) fuzzCheck((x), __LINE__)
