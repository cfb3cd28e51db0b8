// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output.h"

#include "cli/formatters/terminaltext.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
// Maps to the Windows CRT names or the POSIX ones, so isTerminal below has one spelling.
#define VELNOR_ISATTY _isatty
#define VELNOR_FILENO _fileno
#else
#include <unistd.h>
#define VELNOR_ISATTY isatty
#define VELNOR_FILENO fileno
#endif

namespace cli {

namespace {
void writeRaw(FILE *f, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f);
}

// Uses Lines layout, so tabs and line feeds still lay out the output and CR LF collapses to LF.
void write(FILE *f, const QString &text)
{
    writeRaw(f, visibleText(text, TerminalLayout::Lines));
}
} // namespace

void out(const QString &text) { write(stdout, text); }
void err(const QString &text) { write(stderr, text); }
void outLine(const QString &line) { write(stdout, line + u'\n'); }
void errLine(const QString &line) { write(stderr, line + u'\n'); }

// On a pipe or a file the text is written byte for byte, control characters and CR LF included.
// Only a terminal gets the escaped form.
void outDocument(const QString &text)
{
    if (isTerminal(stdout))
        out(text);
    else
        writeRaw(stdout, text);
}

bool isTerminal(FILE *stream)
{
    return VELNOR_ISATTY(VELNOR_FILENO(stream)) != 0;
}

} // namespace cli
