// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/dispatcher.h"

#include "cli/cliprompter.h"
#include "cli/commands/commands.h"
#include "cli/datanode.h"
#include "cli/formatters/jsonformatter.h"
#include "cli/formatters/textformatter.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/i18n/tsimodule.h"
#include "core/msts/mstsvalues.h"
#include "text/textformat.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>
#include <new>

namespace cli {

namespace {

// Options every command understands: --msts DIR, --lang ru|en, --ini FILE, --yes.
void addCommonOptions(QCommandLineParser &parser)
{
    parser.addHelpOption();
    parser.addOption({QStringLiteral("msts"), QStringLiteral("The MSTS installation folder."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("lang"), QStringLiteral("Language of messages: ru or en."),
                      QStringLiteral("LANG")});
    parser.addOption({QStringLiteral("ini"), QStringLiteral("The settings file to use."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("yes"),
                      QStringLiteral("Answer every question with yes (no questions asked).")});
}

// Parses args; on a usage error prints it with the command's help and returns
// false (the caller then returns ExitUsage). Handles --help itself.
bool parseArgs(QCommandLineParser &parser, const QStringList &args, int *exitCode)
{
    if (!parser.parse(args)) {
        errLine(parser.errorText());
        err(parser.helpText());
        *exitCode = ExitUsage;
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out(parser.helpText());
        *exitCode = ExitOk;
        return false;
    }
    if (parser.isSet(QStringLiteral("lang"))) {
        const QString lang = parser.value(QStringLiteral("lang")).toLower();
        if (lang != QLatin1String("ru") && lang != QLatin1String("en")) {
            errLine(QStringLiteral("--lang takes ru or en"));
            *exitCode = ExitUsage;
            return false;
        }
    }
    return true;
}

// Applies the common options once parsed: settings file, installation folder,
// language. Returns false (and sets *exitCode) when the environment cannot be
// set up.
bool initCommon(const QCommandLineParser &parser, int *exitCode)
{
    // Questions and messages of the operations go to stderr; --yes answers.
    static CliPrompter cliPrompter;
    cliPrompter.setAssumeYes(parser.isSet(QStringLiteral("yes")));
    setPrompter(&cliPrompter);
    setStatusSink(&cliPrompter);

    // The settings file: --ini, else the one the desktop program uses. Only
    // the commands that back up report a missing archiver, only those that
    // read the database need it.
    TStartupOptions options;
    options.iniFile = parser.value(QStringLiteral("ini"));
    options.reportMissingArchiver = false;
    options.checkDatabase = false;
    options.stopWithoutLocalization = true;
    QString msts;
    if (parser.isSet(QStringLiteral("msts"))) {
        msts = parser.value(QStringLiteral("msts"));
        if (msts.isEmpty()) {
            errLine(QStringLiteral("--msts takes a folder"));
            *exitCode = ExitUsage;
            return false;
        }
        options.mstsDir = QFileInfo(msts).absoluteFilePath();
    }

    // Language: --lang, else the settings file's, else English (a command
    // line is read by more people in English than in the program's first
    // language).
    int language = TTsiModule::ENGLISH;
    options.localizationFound = [&] {
        if (parser.isSet(QStringLiteral("lang"))) {
            language = parser.value(QStringLiteral("lang")).toLower() == QLatin1String("ru")
                           ? TTsiModule::RUSSIAN
                           : TTsiModule::ENGLISH;
        } else {
            const TIniFile ini = AppConfig.Ini();
            if (ini.valueExists(QStringLiteral("language"), QStringLiteral("language"))) {
                const int stored = ini.readInteger(QStringLiteral("language"),
                                                   QStringLiteral("language"), language);
                if (stored == TTsiModule::RUSSIAN || stored == TTsiModule::ENGLISH)
                    language = stored;
            }
        }
        // One module for the whole run; the application object frees it.
        TTsiModule *tsi = TTsiModule::instance();
        if (!tsi)
            tsi = new TTsiModule(TTsiModule::defaultFileName(), QCoreApplication::instance());
        tsi->setActiveLanguage(language);
    };

    // The installation: --msts, else the settings' current one, else the
    // registered folder (VELNOR_MSTS_DIR, registry.ini). Commands that need
    // one say so when there is none.
    const TStartupResult started = AppConfig.Startup(options);
    if (!started.localization || (!started.folders && !msts.isEmpty())) {
        *exitCode = ExitUsage;
        return false;
    }
    AppConfig.ActiveLanguage = language;
    return true;
}

void printUsage()
{
    QString text = QStringLiteral("Usage: velnor-cli <command> [options]\n\nCommands:\n");
    for (const Command &c : commands())
        text += QStringLiteral("  %1  %2\n").arg(c.name, -18).arg(c.summary);
    text += QStringLiteral("\n'velnor-cli <command> --help' describes one command.\n");
    out(text);
}

// optionNames() holds only options given (and so declared): no warning for
// commands without --json.
bool wantsJson(const QCommandLineParser &parser)
{
    return parser.optionNames().contains(QLatin1String("json"));
}

// The checks of the contract, before the command runs: its arity, and the
// installation it needs.
int checkDeclared(const Command &command, const Context &context)
{
    const bool mode = !command.modeOption.isEmpty() && context.parser.isSet(command.modeOption);
    const Arity &arity = mode ? command.modeArity : command.arity;
    const qsizetype given = context.arguments().size();
    if (given < arity.min || given > arity.max)
        return context.usage(arity.message);
    if (command.needsInstallation && AppConfig.MSTSDir.isEmpty())
        return context.noInstallation();
    return ExitOk;
}

int runCommand(const Command &command, const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(command.description);
    addCommonOptions(parser);
    command.declare(parser);
    int code = ExitOk;
    if (!parseArgs(parser, args, &code) || !initCommon(parser, &code))
        return code;
    TextFormatter text;
    JsonFormatter json;
    Context context(command, parser,
                    wantsJson(parser) ? static_cast<Formatter &>(json)
                                      : static_cast<Formatter &>(text));
    if (const int declared = checkDeclared(command, context); declared != ExitOk)
        return declared;
    // No command ends by an exception: what slipped through is an error
    // like any other, said in the user's language.
    try {
        return command.run(context);
    } catch (const EConvertError &e) {
        return context.fail(context.unreadable(), e.message());
    } catch (const std::bad_alloc &) {
        errLine(fmt(sCliStopped, sCliNoMemory));
    } catch (const std::exception &e) {
        errLine(fmt(sCliStopped, QString::fromLocal8Bit(e.what())));
    }
    return ExitUsage;
}

} // namespace

bool Context::json() const
{
    return wantsJson(parser);
}

QString Context::name() const
{
    return m_action.isEmpty() ? m_command.name : m_command.name + u' ' + m_action;
}

void Context::note(const QString &message) const
{
    errLine(name() + QStringLiteral(": ") + message);
}

int Context::fail(int code, const QString &message) const
{
    note(message);
    return code;
}

int Context::usage(const QString &message) const
{
    fail(ExitUsage, message);
    err(parser.helpText());
    return ExitUsage;
}

int Context::noInstallation(const QString &how) const
{
    return fail(ExitUsage, QStringLiteral("no MSTS installation (use %1)").arg(how));
}

void Context::report(const DataNode &data)
{
    m_formatter.write(data);
}

void Context::reportItem(const DataNode &item)
{
    m_formatter.writeItem(item);
}

const std::vector<Command> &commands()
{
    // Sorted by name.
    static const std::vector<Command> table{
        apkCommand,       backupCommand, checkCommand,          consistCommand,
        consistsCommand,  dbCommand,     debugCommand,          deleteActivityCommand,
        encodingCommand,  formatCommand, parseCommand,          prefsCommand,
        savesCommand,     stockCommand,  syntaxCommand,         timetableCommand,
        trainsetsCommand, treeCommand,   unusedConsistsCommand, usedStockCommand,
        worktableCommand};
    return table;
}

int dispatch(const QStringList &arguments)
{
    QStringList args = arguments;
    if (args.size() < 2 || args.at(1) == QLatin1String("--help") ||
        args.at(1) == QLatin1String("-h") || args.at(1) == QLatin1String("help")) {
        printUsage();
        return args.size() < 2 ? ExitUsage : ExitOk;
    }
    if (args.at(1) == QLatin1String("--version")) {
        outLine(QStringLiteral("velnor-cli " VELNOR_VERSION));
        return ExitOk;
    }
    const QString name = args.at(1);
    for (const Command &c : commands()) {
        if (c.name == name) {
            // The command's parser sees "velnor-cli <name>" as the program.
            args.removeFirst();
            args[0] = QStringLiteral("velnor-cli ") + name;
            return runCommand(c, args);
        }
    }
    errLine(QStringLiteral("Unknown command: ") + name);
    printUsage();
    return ExitUsage;
}

void addJsonOption(QCommandLineParser &parser, const QString &description)
{
    parser.addOption({QStringLiteral("json"), description});
}

} // namespace cli
