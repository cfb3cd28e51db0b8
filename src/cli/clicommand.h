#pragma once
// The command table of velnor-cli. Each command lives in its own file and
// registers itself with VELNOR_CLI_COMMAND, so adding one touches no other file.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TrmTreeNonView;

namespace cli {

// Exit codes are part of the command-line interface.
enum ExitCode { ExitOk = 0, ExitProblems = 1, ExitUsage = 2 };

struct Command
{
    QString name;
    QString summary; // one line for the help text
    // Receives the arguments after the command name (argv[0] replaced by
    // "velnor-cli <name>") and returns the exit code.
    std::function<int(const QStringList &args)> run;
};

bool registerCommand(Command command);
const std::vector<Command> &commands();

// Everything the command line prints is UTF-8.
void out(const QString &text);  // stdout, as is
void err(const QString &text);  // stderr, as is
void outLine(const QString &line);
void errLine(const QString &line);

// Options every command understands: --msts DIR, --lang ru|en, --ini FILE.
void addCommonOptions(QCommandLineParser &parser);
// Parses args; on a usage error prints it with the command's help and returns
// false (the caller then returns ExitUsage). Handles --help itself.
bool parseArgs(QCommandLineParser &parser, const QStringList &args, int *exitCode);

// Applies the common options once parsed: settings file, installation folder,
// language. Every command calls it right after parseArgs. Returns false (and
// sets *exitCode) when the environment cannot be set up.
bool initCommon(const QCommandLineParser &parser, int *exitCode);

// For commands that take exactly one positional argument: stores it in *value,
// or prints "<command>: give exactly one <what>" with the help and returns false
// (the caller then returns ExitUsage).
bool singleArgument(const QCommandLineParser &parser, const QString &command, const QString &what,
                    QString *value);

// Loads an MSTS text file into its tree. A file that cannot be read (exit code
// ExitUsage) or does not parse (ExitProblems) is reported on stderr as
// "FILE: reason" and gives null with *exitCode set.
std::unique_ptr<TrmTreeNonView> loadTree(const QString &file, bool requireSignature, int *exitCode);

// While it lives, parse failures are printed to stderr, one line each.
class ParseErrorsToStderr
{
public:
    ParseErrorsToStderr();
    ~ParseErrorsToStderr();
    ParseErrorsToStderr(const ParseErrorsToStderr &) = delete;
    ParseErrorsToStderr &operator=(const ParseErrorsToStderr &) = delete;
};

} // namespace cli

#define VELNOR_CLI_CONCAT2(a, b) a##b
#define VELNOR_CLI_CONCAT(a, b) VELNOR_CLI_CONCAT2(a, b)
#define VELNOR_CLI_COMMAND(name, summary, fn)                                                      \
    static const bool VELNOR_CLI_CONCAT(s_registered_, __LINE__) =                                 \
        ::cli::registerCommand({QStringLiteral(name), QStringLiteral(summary), fn})
