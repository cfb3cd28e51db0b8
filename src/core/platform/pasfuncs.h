#pragma once
// The shared utilities in one include: value, date, path and list helpers,
// and the process, folder-chooser, single-instance and
// log helpers declared here.

#include "core/i18n/datetimefmt.h"
#include "core/msts/mstspaths.h"
#include "core/msts/mstsvalues.h"
#include "core/msts/psfile.h"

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
// failure).
bool RunAndWait(const QString &program, const QStringList &arguments, const QString &dir,
                const std::function<bool()> &stop = {});

// Set by the desktop program when its main window closes, so waits in progress
// give up.
void SetApplicationTerminating(bool on);
bool ApplicationTerminating();

// The folder chooser of the installed prompter (core/prompter.h). Returns
// false and an empty `dir` when the user cancels.
bool BrowseForFolder(const QString &title, const QString &initialDir, QString &dir);

// Marks that the program runs: takes the lock file named after `name` (every
// backslash becoming an underscore) in the runtime folder and keeps it until
// ReleaseSingleInstance() or the end of the process. Returns true when no
// other running process held it. Nothing acts on the answer; a second copy of
// the program runs normally.
bool CheckSingleInstance(const QString &name);
void ReleaseSingleInstance();

// The diagnostic log. AppendLogLine() opens the log file for appending
// (creating it when missing), writes `line` and CR LF in the 8-bit code page
// (text/textcodec.h) and closes it again. Nothing is written, and false
// returned, while no log file is set or when the write fails.
void SetLogFileName(const QString &fileName);
QString LogFileName();
bool AppendLogLine(const QString &line);
