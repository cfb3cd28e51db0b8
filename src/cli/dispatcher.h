#pragma once
// velnor-cli's dispatcher: the command table, the options every command
// understands (--msts, --lang, --ini, --yes, and --json where a command
// reports data), the set-up they share, done once before a command runs, and
// the exit codes. A command declares its arguments and hands what it found to
// the formatter the dispatcher chose (text, or JSON with --json).

#include "cli/output.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace cli {

class DataNode;
class Formatter;

// Exit codes are part of the command-line interface.
enum ExitCode { ExitOk = 0, ExitProblems = 1, ExitUsage = 2 };

// One run of a command: its parsed command line and where its report goes.
class Context
{
public:
    Context(const QCommandLineParser &parser, Formatter &formatter)
        : parser(parser), m_formatter(formatter)
    {
    }

    const QCommandLineParser &parser;

    // The whole report at once, or (for commands that report as they go) one
    // item of a stream.
    void report(const DataNode &data);
    void reportItem(const DataNode &item);

private:
    Formatter &m_formatter;
};

struct Command
{
    QString name;
    QString summary; // one line for the usage text
    // Adds the description, the command's own options and its positional
    // arguments to the parser that already holds the common options, in the
    // order --help lists them.
    std::function<void(QCommandLineParser &parser)> declare;
    // Runs after the common set-up; returns the exit code.
    std::function<int(Context &context)> run;
};

// The commands, in the order the usage text lists them.
const std::vector<Command> &commands();

// The whole command line (argv[0] first): runs the command it names, or prints
// the usage or the version. Returns the exit code.
int dispatch(const QStringList &arguments);

// --json for a command that reports data; the dispatcher then renders its
// report as JSON.
void addJsonOption(QCommandLineParser &parser,
                   const QString &description = QStringLiteral("Print JSON instead of text."));

// For commands that take exactly one positional argument: stores it in *value,
// or prints "<command>: give exactly one <what>" with the help and returns false
// (the caller then returns ExitUsage).
bool singleArgument(const QCommandLineParser &parser, const QString &command, const QString &what,
                    QString *value);

} // namespace cli
