// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stand-in for the archiver: a shell script under the name the archiver is
// looked up by, which records its working folder, its arguments and the
// comment file it was handed, creates the archive file and exits with the
// code the test chose.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class StandInArchiver
{
public:
    explicit StandInArchiver(const QString &name)
    {
        QFile script(program(name));
        script.open(QIODevice::WriteOnly);
        script.write(R"sh(#!/bin/sh
here="$(dirname "$0")"
{ echo "cwd=$(pwd)"; for a in "$@"; do echo "arg=$a"; done; } >> "$here/calls.log"
for a in "$@"; do
  case "$a" in
    -z*) cp "${a#-z}" "$here/comment.seen" ;;
    */comment.txt) cp "$a" "$here/comment.seen" ;;
    *.rar|*.7z) mkdir -p "$(dirname "$a")"; : > "$a" ;;
  esac
done
[ -f "$here/exitcode" ] && exit "$(cat "$here/exitcode")"
exit 0
)sh");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString dir() const { return m_dir.path(); }
    QString program(const QString &name) const { return m_dir.filePath(name); }
    void failWith(int code) const
    {
        QFile f(m_dir.filePath(QStringLiteral("exitcode")));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::number(code));
    }
    // One entry per run: its "cwd=" line and "arg=" lines.
    QList<QStringList> calls() const
    {
        QFile f(m_dir.filePath(QStringLiteral("calls.log")));
        QList<QStringList> runs;
        if (!f.open(QIODevice::ReadOnly))
            return runs;
        for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1String("cwd=")))
                runs.append(QStringList());
            if (!runs.isEmpty())
                runs.last().append(line);
        }
        return runs;
    }
    bool sawComment() const { return QFile::exists(m_dir.filePath(QStringLiteral("comment.seen"))); }
    QByteArray comment() const
    {
        QFile f(m_dir.filePath(QStringLiteral("comment.seen")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};
