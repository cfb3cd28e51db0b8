// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// velnor-cli's dispatcher: the command table, the options every command
// understands (--msts, --lang, --ini, --verbose, --yes, and --json where a
// command reports data; the first four may also come before the command), the
// set-up they share, done once before a command runs, and the exit codes.
// Everything it says is in the language of --lang, else of the settings:
// the language is set up before the command's options are declared, so that
// --help speaks it too.
//
// The contract of a command: it has its texts (summary, description) under
// message keys named after it, declares its arity, whether it needs an installation and its own
// options; the dispatcher checks all of that before the command runs, so a command begins with
// arguments of the declared number and, when it asked, an installation. It reports data (a
// DataNode) to the formatter the dispatcher chose (text, or JSON with --json), and says what went
// wrong through its context, which writes the "<command>: " prefix. A value that must be a number
// and is not (EConvertError) ends any command the same way, in the dispatcher.

#include "cli/output.h"

#include "core/i18n/messages.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <climits>
#include <functional>
#include <optional>
#include <vector>

namespace cli {

class Context;
class DataNode;
class Formatter;

// Exit codes are part of the command-line interface.
enum ExitCode
{
    ExitOk = 0,
    ExitProblems = 1,
    ExitUsage = 2
};

// How many positional arguments a command takes. Outside the range the
// dispatcher prints "<command>: <message>" and the help, and returns
// ExitUsage.
struct Arity
{
    static constexpr int Any = INT_MAX;
    int min = 0;
    int max = 0;
    const QString *message = &sCliArityNone; // a message variable, read when shown
};

struct Command
{
    // `declare` adds the command's own options and positional arguments to the
    // parser that already holds the common options, in the order --help lists
    // them; `run` runs after the common set-up and the checks and returns the
    // exit code.
    Command(const QString &name, const Arity &arity,
            std::function<void(QCommandLineParser &parser)> declare,
            std::function<int(Context &context)> run);

    // Settings beyond those, chained: Command(...).needingInstallation().
    Command needingInstallation() const;
    Command withMode(const QString &option, const Arity &arity) const;
    Command unreadableAs(ExitCode code) const;

    QString name;
    // Without an installation (--msts, the settings, the registered one) the
    // dispatcher says so and the command does not run.
    bool needsInstallation = false;
    Arity arity;
    // An option that changes what the positional arguments are (check --all,
    // backup --trainset); while it is given, modeArity applies.
    QString modeOption;
    Arity modeArity;
    // The exit code of content that cannot be read as it must (a value that
    // must be a number is not); ExitUsage for commands that keep ExitProblems
    // for their own outcome.
    ExitCode unreadableContent = ExitProblems;
    std::function<void(QCommandLineParser &parser)> declare;
    std::function<int(Context &context)> run;

    // Its texts in the active language, found by its name: "delete-activity"
    // has sCliDeleteActivityHelp (the head of --help) and
    // sCliDeleteActivitySummary (its line in the usage text).
    QString description() const;
    QString summary() const;
};

// One run of a command: its parsed command line, how it reports and how it
// fails.
class Context
{
public:
    Context(const Command &command, const QCommandLineParser &parser, Formatter &formatter)
        : parser(parser), m_command(command), m_formatter(formatter)
    {
    }

    const QCommandLineParser &parser;
    QStringList arguments() const { return parser.positionalArguments(); }
    QString argument(int index) const { return arguments().value(index); }
    bool json() const;

    // The command's name, with the action chosen by setAction ("apk create").
    QString name() const;
    // Messages from now on speak for "<command> <action>".
    void setAction(const QString &action) { m_action = action; }

    // Prints "<name>: <message>" on stderr.
    void note(const QString &message) const;
    // The same; returns `code`.
    int fail(int code, const QString &message) const;
    // The same with the help after it; returns ExitUsage.
    int usage(const QString &message) const;
    // The command's --help text: "velnor-cli <command> ..." as its usage line.
    QString helpText() const;
    // The number given to the option `name`; outside [min, max] (or not a
    // number, or with a fraction when `whole`) it says which numbers the
    // option takes and gives nothing (the command returns ExitUsage).
    std::optional<double> number(const QString &name, double min, double max,
                                 bool whole = true) const;
    // "no MSTS installation (use <how>)"; returns ExitUsage.
    int noInstallation(const QString &how = QStringLiteral("--msts DIR")) const;
    // The exit code of content that cannot be read (Command::unreadableContent).
    int unreadable() const { return m_command.unreadableContent; }

    // The whole report at once, or (for commands that report as they go) one
    // item of a stream.
    void report(const DataNode &data);
    void reportItem(const DataNode &item);

private:
    const Command &m_command;
    Formatter &m_formatter;
    QString m_action;
};

// The commands, in the order the usage text lists them.
const std::vector<Command> &commands();

// The whole command line (argv[0] first): runs the command it names, or prints
// the usage or the version. Returns the exit code.
int dispatch(const QStringList &arguments);

// --json for a command that reports data; the dispatcher then renders its
// report as JSON.
void addJsonOption(QCommandLineParser &parser, const QString &description = sCliOptJson);

} // namespace cli
