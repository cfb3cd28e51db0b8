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

#include <cmath>
#include <exception>
#include <new>
#include <utility>

namespace cli {

namespace {

// The options that may also stand before the command, and whether they take
// a value.
struct GlobalOption
{
    QLatin1StringView name;
    bool takesValue;
};
constexpr GlobalOption GlobalOptions[] = {{QLatin1StringView("msts"), true},
                                          {QLatin1StringView("lang"), true},
                                          {QLatin1StringView("ini"), true},
                                          {QLatin1StringView("verbose"), false}};

// The global option `argument` names ("--lang" or "--lang=ru"), or null.
const GlobalOption *globalOption(const QString &argument)
{
    for (const GlobalOption &option : GlobalOptions) {
        const QString plain = QStringLiteral("--") + option.name;
        if (argument == plain || (option.takesValue && argument.startsWith(plain + u'=')))
            return &option;
    }
    return nullptr;
}

// The last value given to the option `name` ("--name VALUE" or
// "--name=VALUE") before a "--"; null when it is not given. Read before the
// command's own options are known, to set up the language they are described in.
QString earlyValue(const QStringList &args, QLatin1StringView name)
{
    const QString plain = QStringLiteral("--") + name;
    QString value;
    for (qsizetype i = 1; i < args.size() && args.at(i) != QLatin1String("--"); ++i) {
        if (args.at(i) == plain && i + 1 < args.size())
            value = args.at(++i);
        else if (args.at(i).startsWith(plain + u'='))
            value = args.at(i).mid(plain.size() + 1);
    }
    return value;
}

// The prompter, the settings file and the language: what every message needs,
// set up before anything is said. False (and *exitCode) when the localization
// is missing or --lang names no language.
CliPrompter &cliPrompter()
{
    static CliPrompter prompter;
    return prompter;
}

bool setUpLanguage(const QStringList &args, int *exitCode)
{
    // Questions and messages of the operations go to stderr; --yes answers.
    setPrompter(&cliPrompter());
    setStatusSink(&cliPrompter());
    AppConfig.Init(earlyValue(args, QLatin1StringView("ini")));
    if (!AppConfig.CheckLozalization()) {
        *exitCode = ExitUsage;
        return false;
    }
    // --lang, else the settings file's, else English (a command line is read
    // by more people in English than in the program's first language).
    const QString lang = earlyValue(args, QLatin1StringView("lang")).toLower();
    int language = TTsiModule::ENGLISH;
    if (lang == QLatin1String("ru")) {
        language = TTsiModule::RUSSIAN;
    } else if (lang.isNull() || lang != QLatin1String("en")) {
        const TIniFile ini = AppConfig.Ini();
        const QString section = QStringLiteral("language");
        const int stored = ini.readInteger(section, section, language);
        if (stored == TTsiModule::RUSSIAN || stored == TTsiModule::ENGLISH)
            language = stored;
    }
    // One module for the whole run; the application object frees it.
    TTsiModule *tsi = TTsiModule::instance();
    if (!tsi)
        tsi = new TTsiModule(TTsiModule::defaultFileName(), QCoreApplication::instance());
    tsi->setActiveLanguage(language);
    AppConfig.ActiveLanguage = language;
    if (!lang.isNull() && lang != QLatin1String("ru") && lang != QLatin1String("en")) {
        errLine(sCliLangValues);
        *exitCode = ExitUsage;
        return false;
    }
    return true;
}

// Options every command understands.
void addCommonOptions(QCommandLineParser &parser)
{
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, sCliOptHelp});
    parser.addOption({QStringLiteral("msts"), sCliOptMsts, QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("lang"), sCliOptLang, QStringLiteral("LANG")});
    parser.addOption({QStringLiteral("ini"), sCliOptIni, QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("verbose"), sCliOptVerbose});
    parser.addOption({QStringLiteral("yes"), sCliOptYes});
}

// Qt's help with our words: it names the program by its path and speaks
// English; a user types "velnor-cli <command>".
QString helpOf(const QCommandLineParser &parser, const QString &command)
{
    QString text = parser.helpText();
    const QString usage = QStringLiteral("Usage: ") + QCoreApplication::arguments().value(0);
    if (text.startsWith(usage))
        text.replace(0, usage.size(), sCliUsage + QStringLiteral(" velnor-cli ") + command);
    text.replace(QLatin1String("\nOptions:\n"), u'\n' + sCliOptionsHeading + u'\n');
    text.replace(QLatin1String("\nArguments:\n"), u'\n' + sCliArgumentsHeading + u'\n');
    return text;
}

// The parser's complaint in the user's language.
QString parseError(const QCommandLineParser &parser)
{
    if (!parser.unknownOptionNames().isEmpty())
        return fmt(sCliUnknownOption, parser.unknownOptionNames().join(QStringLiteral(", ")));
    const QString text = parser.errorText();
    const qsizetype open = text.indexOf(u'\''), close = text.lastIndexOf(u'\'');
    const QString option = open >= 0 && close > open ? text.mid(open + 1, close - open - 1) : text;
    if (text.startsWith(QLatin1String("Missing value after")))
        return fmt(sCliMissingValue, option);
    if (text.startsWith(QLatin1String("Unexpected value after")))
        return fmt(sCliUnexpectedValue, option);
    return text;
}

// Parses args; on a usage error prints it with the command's help and returns
// false (the caller then returns ExitUsage). Handles --help itself.
bool parseArgs(QCommandLineParser &parser, const Command &command, const QStringList &args,
               int *exitCode)
{
    if (!parser.parse(args)) {
        errLine(command.name + QStringLiteral(": ") + parseError(parser));
        err(helpOf(parser, command.name));
        *exitCode = ExitUsage;
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out(helpOf(parser, command.name));
        *exitCode = ExitOk;
        return false;
    }
    return true;
}

// Applies the common options once parsed: the installation folder and the
// settings. Returns false (and sets *exitCode) when the environment cannot be
// set up.
bool initCommon(const QCommandLineParser &parser, int *exitCode)
{
    cliPrompter().setAssumeYes(parser.isSet(QStringLiteral("yes")));
    cliPrompter().setVerbose(parser.isSet(QStringLiteral("verbose")));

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
            errLine(sCliMstsValue);
            *exitCode = ExitUsage;
            return false;
        }
        options.mstsDir = QFileInfo(msts).absoluteFilePath();
    }

    // The installation: --msts, else the settings' current one, else the
    // registered folder (VELNOR_MSTS_DIR, registry.ini). Commands that need
    // one say so when there is none.
    const int language = AppConfig.ActiveLanguage;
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
    QString text = sCliUsage + QStringLiteral(" velnor-cli COMMAND [options]\n\n") +
                   sCliCommandsHeading + u'\n';
    for (const Command &c : commands())
        text += QStringLiteral("  %1  %2\n").arg(c.name, -18).arg(c.summary());
    text += u'\n' + sCliGlobalOptionsHint + u'\n' + sCliCommandHelpHint + u'\n';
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
        return context.usage(*arity.message);
    if (command.needsInstallation && AppConfig.MSTSDir.isEmpty())
        return context.noInstallation();
    return ExitOk;
}

int runCommand(const Command &command, const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(command.description());
    addCommonOptions(parser);
    command.declare(parser);
    int code = ExitOk;
    if (!parseArgs(parser, command, args, &code) || !initCommon(parser, &code))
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

namespace {

QString commandText(const QString &name, QLatin1StringView part)
{
    QString key = QStringLiteral("sCli");
    for (const QString &word : name.split(u'-'))
        key += word.left(1).toUpper() + word.mid(1);
    key += part;
    const TMessageKey *found = findMessageKey(key);
    return found ? *found->variable : key;
}

} // namespace

Command::Command(const QString &name, const Arity &arity,
                 std::function<void(QCommandLineParser &parser)> declare,
                 std::function<int(Context &context)> run)
    : name(name), arity(arity), declare(std::move(declare)), run(std::move(run))
{
}

Command Command::needingInstallation() const
{
    Command c = *this;
    c.needsInstallation = true;
    return c;
}

Command Command::withMode(const QString &option, const Arity &arity) const
{
    Command c = *this;
    c.modeOption = option;
    c.modeArity = arity;
    return c;
}

Command Command::unreadableAs(ExitCode code) const
{
    Command c = *this;
    c.unreadableContent = code;
    return c;
}

QString Command::description() const
{
    return commandText(name, QLatin1StringView("Help"));
}

QString Command::summary() const
{
    return commandText(name, QLatin1StringView("Summary"));
}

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
    err(helpText());
    return ExitUsage;
}

QString Context::helpText() const
{
    return helpOf(parser, m_command.name);
}

std::optional<double> Context::number(const QString &name, double min, double max, bool whole) const
{
    bool ok = false;
    const double value = parser.value(name).trimmed().toDouble(&ok);
    if (ok && value >= min && value <= max && (!whole || value == std::floor(value)))
        return value;
    note(fmt(sCliNumberRange, u"--" + name, QString::number(min), QString::number(max)));
    return std::nullopt;
}

int Context::noInstallation(const QString &how) const
{
    return fail(ExitUsage, fmt(sCliNoInstallation, how));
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
        trainsetsCommand, treeCommand,   unusedConsistsCommand, usedByCommand,
        usedStockCommand, worktableCommand};
    return table;
}

int dispatch(const QStringList &arguments)
{
    // The global options may come before the command: they go behind it.
    QStringList leading;
    qsizetype at = 1;
    while (at < arguments.size()) {
        const GlobalOption *option = globalOption(arguments.at(at));
        if (!option)
            break;
        leading << arguments.at(at++);
        if (option->takesValue && !leading.last().contains(u'=') && at < arguments.size())
            leading << arguments.at(at++);
    }
    const QString name = arguments.value(at);
    QStringList args =
        QStringList{QStringLiteral("velnor-cli ") + name} + leading + arguments.mid(at + 1);
    int code = ExitOk;
    if (!setUpLanguage(args, &code))
        return code;
    if (name.isEmpty() || name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        printUsage();
        return name.isEmpty() ? ExitUsage : ExitOk;
    }
    if (name == QLatin1String("--version")) {
        outLine(QStringLiteral("velnor-cli " VELNOR_VERSION));
        return ExitOk;
    }
    for (const Command &c : commands()) {
        if (c.name == name)
            return runCommand(c, args);
    }
    errLine(fmt(sCliUnknownCommand, name));
    printUsage();
    return ExitUsage;
}

void addJsonOption(QCommandLineParser &parser, const QString &description)
{
    parser.addOption({QStringLiteral("json"), description});
}

} // namespace cli
