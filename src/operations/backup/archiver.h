// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The external archiver both backups run: RAR's command-line program when it
// is present, else 7-Zip. Finding it, the argument list of one archive and
// the run itself live here so that the activity and the rolling-stock backups
// cannot drift apart.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class TArchiver
{
public:
    enum Kind { None, Rar, SevenZip };

    // What one archive is made of. Paths use '/'.
    struct Job
    {
        QString workDir;    // the installation folder; `files` are relative to it
        QString targetDir;  // the folder the archive goes into (exists already)
        QString name;       // the archive's name without extension
        QStringList files;  // files or folders to pack, relative to workDir
        QString comment;    // may be empty
        QString extractDir; // RAR's self-extractor target; may be empty
        bool sfx = false;
        QString commentFile; // where RAR's comment file is written (deleted after)
    };

    enum Status { Ok, NotFound, CommentFileFailed, Failed };
    struct Result
    {
        Status status = NotFound;
        QString archive;        // the archive's path ('/')
        bool sfxDropped = false; // SFX asked for, but the archiver has no module for it
        QString output;          // what the archiver printed (banner, progress, errors)
    };

    // Looks for `rar` in `rarDir` (named by sArchWinRar), then on PATH, then
    // for 7zz, 7z or 7za on PATH. kind() is None when none was found.
    static TArchiver find(const QString &rarDir);
    // For tests and callers that know the program already.
    TArchiver(Kind kind = None, const QString &program = QString(), const QString &sfxModule = QString())
        : m_kind(kind), m_program(program), m_sfxModule(sfxModule)
    {
    }

    Kind kind() const { return m_kind; }
    QString program() const { return m_program; }
    bool canSelfExtract() const { return m_kind == Rar || !m_sfxModule.isEmpty(); }

    // The archive's path for `job` (target folder, name, extension of this archiver).
    QString archivePath(const Job &job) const;
    // The arguments of one run, each token separately (never a shell string).
    // `commentPath` is RAR's comment file or the 7-Zip comment.txt, empty when
    // 7-Zip gets no comment.
    QStringList arguments(const Job &job, const QString &commentPath) const;

    // RAR's comment file: "Path=" with the extraction folder when given, then
    // "Text", "{", the comment's lines and "}" when the comment is not empty;
    // CR LF after every line; the 8-bit code page of the settings.
    static QByteArray rarCommentFile(const QString &extractDir, const QString &comment);

    // Writes the comment file, runs the archiver in job.workDir and waits for
    // it with events running (`stop`: see RunAndWait), removes the comment
    // file. Failed when it could not start, was stopped or exited with a code
    // other than 0.
    Result run(const Job &job, const std::function<bool()> &stop = {}) const;

private:
    Kind m_kind;
    QString m_program;
    QString m_sfxModule; // 7-Zip's self-extracting module, empty when absent
};
