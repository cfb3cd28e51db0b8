// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The install journal: what each package install replaced and created, kept
// so that the install can be undone, also one that stopped half-way (killed,
// power lost, disk full).
//
// The journal is written ahead. Before the first file of an install is
// written, every file it will replace is copied into the journal and flushed
// to the disk (fsync), and then the install's index is saved (replaced
// atomically, flushed). A file is only ever written after the index that
// names it is on the disk, so whatever point an install stops at, the index
// tells how to go back.
//
// On disk: one folder per install below the journal folder, named by its id
// (UTC time "yyyyMMdd-HHmmss-zzz", a "-N" added when taken; names sort by
// age), holding
//   index.json  {"format": 1, "id", "time" (ISO 8601, UTC), "package" (the
//               package file), "working" (the folder installed into), "route",
//               "state": "interrupted" | "complete" | "undone",
//               "entries": [{"file" (relative to "working", '/' separators),
//                 "before": "missing" | "kept", "kept" (the kept file's name,
//                 with "before" "kept"), "oldCrc" (with "kept"), "newCrc"
//                 (CRC-32s as 8 hex digits), "part" (the temporary name the
//                 new bytes are written under before they take the file's
//                 place), "folders" (folders the entry's write creates, the
//                 outermost first)}]}
//   N.old       the bytes entry N replaced.
//   complete    an empty file: the install wrote every file.
// An install's index says "interrupted" from the moment it is written; an
// install that wrote every file gets the mark "complete" (a write failure
// leaves none); undoing writes "undone" into the index, which wins.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct TJournalEntry
{
    QString file;   // relative to the working folder, '/' separators
    bool existed = false;
    QString kept;   // name of the kept old bytes in the install's folder
    quint32 oldCrc = 0;
    quint32 newCrc = 0;
    QString part;   // relative, like `file`
    QStringList folders;
};

enum class JournalState { Interrupted, Complete, Undone };

// One install as the journal holds it.
struct TInstallRecord
{
    QString id;
    QString folder; // the install's folder in the journal
    QDateTime time; // UTC
    QString package;
    QString working;
    QString route;
    JournalState state = JournalState::Interrupted;
    QList<TJournalEntry> entries;

    int replacedCount() const;
    int createdCount() const;
};

QString journalStateName(JournalState state);

// The planned write of one file: where, relative to the working folder, and
// the new bytes.
struct TJournalPlan
{
    QString file;
    const QByteArray *data = nullptr;
};

namespace installjournal {

// Every install below `root`, the newest first; folders without a readable
// index are left out.
QList<TInstallRecord> history(const QString &root);
// The install `id`; empty when there is none.
std::optional<TInstallRecord> find(const QString &root, const QString &id);

// Starts an install's record: keeps the old bytes of every planned file that
// exists and writes the index (state "interrupted"). `working` is the real
// path of the working folder. Nothing is left when it fails (`errorText` says
// why); then nothing may be written.
std::optional<TInstallRecord> begin(const QString &root, const QString &package,
                                    const QString &working, const QString &route,
                                    const QList<TJournalPlan> &plan, QString *errorText);
// Marks the install complete.
void markComplete(TInstallRecord &record);
// Stores a new state in the record's index.
bool setState(TInstallRecord &record, JournalState state);

// Writes `data` to `file` through the temporary `part` (created, never
// replaced, flushed), which then takes the file's place (keeping its
// permissions). False with the system's reason; then `part` is gone and
// `file` is as it was. `endHalfWay` ends the process after half the bytes
// (the tests' fault).
bool writeThroughPart(const QString &file, const QString &part, const QByteArray &data,
                      bool endHalfWay, QString *errorText);

// Removes the oldest installs until at most `keepCount` remain and their kept
// bytes take at most `maxBytes`; the newest is never removed.
void prune(const QString &root, int keepCount, qint64 maxBytes);

// Tests: when the environment names VELNOR_TEST_INSTALL_EXIT ("N": after N
// files written; "N:mid": half-way through writing file N + 1), the install
// ends the process there.
struct InstallFault
{
    int afterFiles = -1;
    bool midWrite = false;
};
InstallFault installFaultFromEnvironment();

} // namespace installjournal

// What undoing did to one file.
struct TUndoFile
{
    enum Action { Restored, Removed, KeptChanged, Failed };
    QString file; // relative to the working folder
    Action action = Restored;
    QString errorText; // with Failed
};

struct TUndoResult
{
    bool alreadyUndone = false;
    QList<TUndoFile> files;
    int count(TUndoFile::Action action) const;
    // Every file is as it was before the install.
    bool ok() const { return count(TUndoFile::KeptChanged) == 0 && count(TUndoFile::Failed) == 0; }
};

QString undoActionName(TUndoFile::Action action);

// The files of `record` that changed since the install wrote them (their CRC
// is neither the one the install wrote nor the old one): undo keeps them
// unless told to restore them.
QStringList changedSinceInstall(const TInstallRecord &record);

// Goes back on `record`: the last entry first, restores the kept bytes of
// every replaced file and removes every created one, then the folders the
// install created when empty, and temporary parts a stopped write left.
// Files that changed since the install are kept unless `restoreChanged`.
// Nothing outside the working folder (links resolved) is touched. When no
// file was kept or failed the record becomes "undone"; an undone record
// gives alreadyUndone and changes nothing.
TUndoResult undoInstall(TInstallRecord &record, bool restoreChanged);
