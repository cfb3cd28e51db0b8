// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running a program to its end while the interface stays alive, and the flag
// that makes such waits give up when the program itself closes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Starts `program` with `arguments` (passed as they are, never through a
// shell) in the folder `dir` (the current folder when empty) and waits for it,
// letting pending events run every 100 ms so the interface stays alive. On
// Windows it gets a console window titled with sArchiving; elsewhere it shares
// the caller's output. When `stop` (or, without it, ApplicationTerminating())
// turns true while waiting, the program is killed. Returns true only when the
// program started and exited normally with code 0 (a killed program is a
// failure). With `output` its stdout and stderr go there instead, merged in
// the order written, so a caller can show them only when it failed.
bool RunAndWait(const QString &program, const QStringList &arguments, const QString &dir,
                const std::function<bool()> &stop = {}, QByteArray *output = nullptr);

// Set by the desktop program when its main window closes, so waits in progress
// give up.
void SetApplicationTerminating(bool on);
bool ApplicationTerminating();
