// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every shell action goes through a Shell: opening a file or folder with its
// default program, revealing a file in the file manager, deleting files and
// folders (optionally into the trash) and moving them. The desktop program
// installs one that opens through QDesktopServices and the file manager's
// D-Bus interface; velnor-cli uses CliShell; tests use ScriptedShell, which
// records the calls.
//
// Paths are resolved without regard to case (pathresolver.h) before they are
// used. Deleting and moving never ask for confirmation (the callers asked); the
// files that could not be handled are returned and, like the platform's own
// file operation does, reported through the prompter in one warning.

#include <QString>
#include <QStringList>

struct ShellResult
{
    int done = 0;       // entries deleted or moved
    QStringList failed; // "path: reason" for each entry not handled
    bool ok() const { return failed.isEmpty(); }
};

struct ShellOptions
{
    // When set, only paths inside this folder are touched; others fail with a
    // reason (deleting or renaming stays inside the current installation).
    QString insideDir;
    // Report failures through the prompter (as the platform's file operation
    // shows its own errors). Off for callers that report themselves.
    bool reportFailures = true;
};

class Shell
{
public:
    virtual ~Shell();

    // Opens a file or folder with its default program. False when it could not
    // be started or the path does not exist.
    virtual bool openPath(const QString &path) = 0;
    // Shows the file manager with `path` selected (or the folder opened when the
    // file manager cannot select). False when nothing could be started.
    virtual bool revealInFileManager(const QString &path) = 0;
    // Opens a web address in the browser.
    virtual bool openUrl(const QString &url) = 0;

    // Deletes files and folders (folders with their content). With `toTrash`
    // they go into the trash (the recycle bin on Windows); an entry that cannot
    // go there is not deleted for good but fails.
    virtual ShellResult deleteFiles(const QStringList &paths, bool toTrash,
                                    const ShellOptions &options = {});
    // Moves files and folders into the folder `targetDir` (created when missing),
    // keeping their names. An entry whose name already exists in the target is
    // not moved (nothing is overwritten) and fails.
    virtual ShellResult moveFiles(const QStringList &paths, const QString &targetDir,
                                  const ShellOptions &options = {});
};

// The process-wide shell. Never null: a CliShell until one is installed.
// setShell() does not take ownership; nullptr goes back to the fallback.
Shell *shell();
void setShell(Shell *s);

// velnor-cli and the fallback: opens with the desktop's opener program
// (xdg-open, open, or explorer) started detached.
class CliShell : public Shell
{
public:
    bool openPath(const QString &path) override;
    bool revealInFileManager(const QString &path) override;
    bool openUrl(const QString &url) override;
};

// Tests: records every call in log() ("open: path", "reveal: path", "url: ...",
// "delete: path" or "trash: path" per entry, "move: path -> dir") and performs
// deletions and moves for real unless performFileOperations is false.
// Trash deletions are carried out as plain deletions so that tests never fill
// the user's trash.
class ScriptedShell : public Shell
{
public:
    bool performFileOperations = true;
    bool openResult = true;
    QStringList log;

    bool openPath(const QString &path) override;
    bool revealInFileManager(const QString &path) override;
    bool openUrl(const QString &url) override;
    ShellResult deleteFiles(const QStringList &paths, bool toTrash,
                            const ShellOptions &options = {}) override;
    ShellResult moveFiles(const QStringList &paths, const QString &targetDir,
                          const ShellOptions &options = {}) override;
};
