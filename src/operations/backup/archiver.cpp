// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/backup/archiver.h"

#include "core/config/registry.h"
#include "core/i18n/messages.h"
#include "core/platform/process.h"
#include "text/atomicsave.h"
#include "text/textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// 7-Zip's self-extracting module: beside the program or where Debian's
// packages put it.
QString sevenZipSfxModule(const QString &program)
{
    // Tried in order: beside the program, then ../lib/7zip and ../lib/p7zip. For /usr/bin/7z that
    // is /usr/bin/7z.sfx, then /usr/lib/7zip/7z.sfx. Empty when none is a file.
    const QString here = QFileInfo(program).absolutePath();
    const QStringList places = {here, here + QStringLiteral("/../lib/7zip"),
                                here + QStringLiteral("/../lib/p7zip")};
    for (const QString &dir : places) {
        const QString module = QDir::cleanPath(dir + QStringLiteral("/7z.sfx"));
        if (QFileInfo(module).isFile())
            return module;
    }
    return QString();
}

} // namespace

TArchiver TArchiver::find(const QString &rarDir)
{
    // Preference order: rar in the configured folder, rar on PATH, then 7-Zip on PATH. With none
    // found, the archiver is of kind None and run() does nothing.
    if (!rarDir.isEmpty()) {
        const QString rarName = sArchWinRar.isEmpty() ? QStringLiteral("rar") : sArchWinRar;
        const QString rar = QDir(rarDir).filePath(rarName);
        if (QFileInfo(rar).isFile())
            return TArchiver(Rar, rar);
    }
    if (const QString rar = QStandardPaths::findExecutable(QStringLiteral("rar")); !rar.isEmpty())
        return TArchiver(Rar, rar);
    if (const QString exe = sevenZipOnPath(); !exe.isEmpty())
        return TArchiver(SevenZip, exe, sevenZipSfxModule(exe));
    return TArchiver();
}

QString TArchiver::archivePath(const Job &job) const
{
    // The extension follows the kind only, not job.sfx: targetDir "/b" and name "route" give
    // "/b/route.rar" for rar.
    const QString ext = m_kind == SevenZip ? QStringLiteral(".7z") : QStringLiteral(".rar");
    return job.targetDir + u'/' + job.name + ext;
}

QStringList TArchiver::arguments(const Job &job, const QString &commentPath) const
{
    QStringList args;
    if (m_kind == Rar) {
        args << QStringLiteral("a") << QStringLiteral("-k") << QStringLiteral("-md4096")
             << QStringLiteral("-m5") << QStringLiteral("-r") << QStringLiteral("-rr5p")
             << QStringLiteral("-t") << QStringLiteral("-z") + commentPath;
        if (job.sfx)
            args << QStringLiteral("-sfx");
    } else {
        args << QStringLiteral("a") << QStringLiteral("-t7z") << QStringLiteral("-mx=9")
             << QStringLiteral("-r");
        // Without a module found, 7-Zip gets no -sfx switch and writes a plain archive.
        if (job.sfx && !m_sfxModule.isEmpty())
            args << QStringLiteral("-sfx") + m_sfxModule;
    }
    args << archivePath(job) << job.files;
    // 7-Zip stores a file given with an absolute path under its bare name.
    if (m_kind == SevenZip && !commentPath.isEmpty())
        args << commentPath;
    return args;
}

QByteArray TArchiver::rarCommentFile(const QString &extractDir, const QString &comment)
{
    QStringList lines;
    // Example: extractDir "Game" and comment "a\r\nb" give the lines Path=Game, Text, {, a, b, }.
    // Each is encoded with EncodeAnsi and ended by CRLF; with both empty the result is empty.
    if (!extractDir.isEmpty())
        lines << QStringLiteral("Path=") + extractDir;
    if (!comment.isEmpty()) {
        lines << QStringLiteral("Text") << QStringLiteral("{");
        QString text = comment;
        // CRLF is folded to LF before splitting, so lines do not keep stray carriage returns.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        lines << text.split(u'\n');
        lines << QStringLiteral("}");
    }
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += EncodeAnsi(line) + "\r\n";
    return bytes;
}

TArchiver::Result TArchiver::run(const Job &job, const std::function<bool()> &stop) const
{
    Result result;
    if (m_kind == None)
        return result;
    result.archive = archivePath(job);
    // Known before running, so the caller learns that a self-extractor was asked for but not
    // possible.
    result.sfxDropped = job.sfx && !canSelfExtract();

    QString commentPath;
    QTemporaryDir commentDir; // 7-Zip: comment.txt lives here while it runs
    // The comment files are written whole or not at all (a short write on a
    // full disk is a failure, not a shorter comment).
    if (m_kind == Rar) {
        // Rar always gets a comment file at job.commentFile, even one with no lines.
        commentPath = job.commentFile;
        if (!saveFileAtomically(commentPath, rarCommentFile(job.extractDir, job.comment))) {
            result.status = CommentFileFailed;
            return result;
        }
    } else if (!job.comment.isEmpty()) {
        // 7-Zip gets one only when there is a comment. It is stored in the archive as comment.txt,
        // and the temporary folder goes away when run() returns.
        commentPath = commentDir.filePath(QStringLiteral("comment.txt"));
        if (!commentDir.isValid() || !saveFileAtomically(commentPath, job.comment.toUtf8())) {
            result.status = CommentFileFailed;
            return result;
        }
    }

    QByteArray output;
    const bool ok = RunAndWait(m_program, arguments(job, commentPath), job.workDir, stop, &output);
    // The merged stdout and stderr are decoded with the local 8-bit encoding, so a caller can show
    // them on failure.
    result.output = QString::fromLocal8Bit(output);
    if (m_kind == Rar)
        QFile::remove(commentPath);
    result.status = ok ? Ok : Failed;
    return result;
}
