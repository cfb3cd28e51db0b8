// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The diagnostic log. AppendLogLine() opens the log file for appending
// (creating it when missing), writes `line` and CR LF in the 8-bit code page
// (text/textcodec.h) and closes it again. Nothing is written, and false
// returned, while no log file is set or when the write fails.
void SetLogFileName(const QString &fileName);
QString LogFileName();
bool AppendLogLine(const QString &line);
