// SPDX-License-Identifier: GPL-3.0-or-later
// The README documents the command line; its examples are run on the sample
// installation and must print what it says, with the exit code it says, and
// every command velnor-cli lists must be documented there.

#include "clitest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct Example
{
    int line = 0;         // of the command in README.md
    QStringList args;     // after "velnor-cli"
    QStringList expected; // stdout, line by line
    int code = 0;
};

QString repositoryRoot()
{
    return QDir::cleanPath(QStringLiteral(VELNOR_SAMPLES_DIR "/../.."));
}

QString readme()
{
    QFile file(repositoryRoot() + QStringLiteral("/README.md"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A command line as a shell splits it: blanks separate, double quotes group.
QStringList splitCommand(const QString &line)
{
    QStringList args;
    QString current;
    bool quoted = false, any = false;
    for (const QChar c : line) {
        if (c == u'"') {
            quoted = !quoted;
            any = true;
        } else if (c == u' ' && !quoted) {
            if (any)
                args << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        args << current;
    return args;
}

// Every ```console block that starts with "$ velnor-cli".
QList<Example> examples(const QString &text)
{
    QList<Example> found;
    const QStringList lines = text.split(u'\n');
    static const QRegularExpression exitLine(QStringLiteral("^\\[exit (\\d+)\\]$"));
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i) != QLatin1String("```console") || i + 1 >= lines.size() ||
            !lines.at(i + 1).startsWith(QLatin1String("$ velnor-cli ")))
            continue;
        Example example;
        example.line = i + 2;
        example.args = splitCommand(lines.at(i + 1).mid(13));
        for (i += 2; i < lines.size() && lines.at(i) != QLatin1String("```"); ++i) {
            const QRegularExpressionMatch exit = exitLine.match(lines.at(i));
            if (exit.hasMatch())
                example.code = exit.captured(1).toInt();
            else
                example.expected << lines.at(i);
        }
        found << example;
    }
    return found;
}

// Trailing blanks are not the format's (an editor may drop them).
QStringList trimmedLines(QStringList lines)
{
    for (QString &line : lines) {
        while (line.endsWith(u' ') || line.endsWith(u'\t'))
            line.chop(1);
    }
    return lines;
}

} // namespace

using ReadmeExamples = CliTest;

TEST_F(ReadmeExamples, EveryExamplePrintsWhatTheReadmeSays)
{
    const QList<Example> all = examples(readme());
    ASSERT_GE(all.size(), 10);
    const QString root = repositoryRoot();
    for (const Example &example : all) {
        SCOPED_TRACE(QStringLiteral("README.md:%1: velnor-cli %2")
                         .arg(example.line)
                         .arg(example.args.join(u' '))
                         .toStdString());
        // Fresh settings for each, as the README says.
        CliRunner fresh;
        fresh.setWorkingDirectory(root);
        const CliResult r = fresh.run(example.args);
        EXPECT_EQ(r.code, example.code) << r.err.toStdString();
        QString out = QString::fromUtf8(r.out);
        out.replace(root + u'/', QString());
        if (out.endsWith(u'\n'))
            out.chop(1);
        const QStringList actual = out.isEmpty() ? QStringList() : out.split(u'\n');
        EXPECT_EQ(trimmedLines(actual), trimmedLines(example.expected));
    }
}

TEST_F(ReadmeExamples, EveryCommandIsDocumented)
{
    const QString text = readme();
    const CliResult r = cli.run({QStringLiteral("--help")});
    ASSERT_EQ(r.code, 0);
    static const QRegularExpression commandLine(QStringLiteral("^  ([a-z-]+) "));
    int commands = 0;
    for (const QString &line : QString::fromUtf8(r.out).split(u'\n')) {
        const QRegularExpressionMatch m = commandLine.match(line);
        if (!m.hasMatch())
            continue;
        ++commands;
        EXPECT_TRUE(text.contains(QStringLiteral("velnor-cli ") + m.captured(1)))
            << m.captured(1).toStdString();
    }
    EXPECT_GE(commands, 20);
}
