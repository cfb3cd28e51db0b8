// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the commands read MSTS text files: one place, so every command reports a
// file that cannot be read or parsed the same way.

#include "text/trmtreenonview.h"

#include <QString>

#include <memory>

namespace cli {

// Loads an MSTS text file into its tree. A file that cannot be read (exit code
// ExitUsage) or does not parse (ExitProblems) is reported on stderr as
// "FILE: reason" and gives null with *exitCode set.
std::unique_ptr<TrmTreeNonView> loadTree(const QString &file, bool requireSignature, int *exitCode);

// While it lives, parse failures are printed to stderr, one line each.
class ParseErrorsToStderr
{
public:
    ParseErrorsToStderr();
    ~ParseErrorsToStderr();
    ParseErrorsToStderr(const ParseErrorsToStderr &) = delete;
    ParseErrorsToStderr &operator=(const ParseErrorsToStderr &) = delete;
};

} // namespace cli
