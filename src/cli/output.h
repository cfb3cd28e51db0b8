// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything velnor-cli prints is UTF-8, with the control characters of the
// text made visible (terminaltext.h) but line feeds and tabs, which lay it
// out, and CR LF line breaks of messages, which become line feeds.

#include <QString>

#include <cstdio>

namespace cli {

void out(const QString &text); // stdout
void err(const QString &text); // stderr
void outLine(const QString &line);
void errLine(const QString &line);
// A file's whole text, meant to be redirected into a file: as is, unless
// stdout is a terminal.
void outDocument(const QString &text);

// Whether the stream is a terminal (a person reads it, or types into it).
bool isTerminal(FILE *stream);

} // namespace cli
