// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/loadtree.h"

#include "cli/dispatcher.h"

#include "text/simisaparser.h"

namespace cli {

std::unique_ptr<TrmTreeNonView> loadTree(const QString &file, bool requireSignature, int *exitCode)
{
    TSIMISAParseMetadata status;
    std::unique_ptr<TrmTreeNonView> tree = LoadSIMISAFile(
        file, status,
        requireSignature ? SIMISALoadOptions(SIMISALoadOption::CheckSignature) : SIMISALoadOptions());
    // A read error is checked first and counts as a usage error. A tree that fails to parse gives
    // ExitProblems.
    if (status.FileError) {
        errLine(file + QStringLiteral(": ") + status.FileErrorText);
        *exitCode = ExitUsage;
    } else if (!tree) {
        errLine(file + QStringLiteral(": ") + SIMISAStatusMessage(status));
        *exitCode = ExitProblems;
    }
    return tree;
}

ParseErrorsToStderr::ParseErrorsToStderr()
{
    SetParseErrorReporter([](const QString &message) {
        QString line = message;
        // Messages can span lines with CR LF. Joining them with a space keeps one message per
        // stderr line.
        line.replace(QLatin1String("\r\n"), QLatin1String(" "));
        errLine(line);
    });
}

// Sets an empty reporter, not whichever reporter was in place before.
ParseErrorsToStderr::~ParseErrorsToStderr() { SetParseErrorReporter({}); }

} // namespace cli
