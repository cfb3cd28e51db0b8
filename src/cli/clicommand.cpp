/*
 * Holds velnor-cli's command table and the helpers every command shares: UTF-8 output on stdout
 * and stderr, the common options, argument checks, tree loading and routing of parse errors. Each
 * command's file adds itself to the table through registerCommand during static initialization,
 * and the dispatcher reads the table through commands(). Inside a command the order is
 * addCommonOptions, parseArgs, then initCommon, which installs the prompter, loads the settings,
 * picks the language and resolves the installation folder before any work starts.
 */
#include "clicommand.h"

#include "core/config/appconfigurator.h"
#include "cliprompter.h"
#include "core/i18n/tsimodule.h"
#include "text/simisaparser.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace cli {

namespace {
// A function-local static, so the table exists before the first registration whatever order the
// command files are initialized in.
std::vector<Command> &table()
{
    static std::vector<Command> t;
    return t;
}

// Writes the raw UTF-8 bytes with no newline and no flush; the line variants append the newline
// themselves.
void write(FILE *f, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f);
}
} // namespace

bool registerCommand(Command command)
{
    table().push_back(std::move(command));
    // Returns true only so the registration macro has a value to store in its static bool.
    return true;
}

const std::vector<Command> &commands()
{
    return table();
}

void out(const QString &text) { write(stdout, text); }
void err(const QString &text) { write(stderr, text); }
void outLine(const QString &line) { write(stdout, line + u'\n'); }
void errLine(const QString &line) { write(stderr, line + u'\n'); }

void addCommonOptions(QCommandLineParser &parser)
{
    parser.addHelpOption();
    parser.addOption({QStringLiteral("msts"), QStringLiteral("The MSTS installation folder."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("lang"),
                      QStringLiteral("Language of messages: ru or en."), QStringLiteral("LANG")});
    parser.addOption({QStringLiteral("ini"), QStringLiteral("The settings file to use."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("yes"),
                      QStringLiteral("Answer every question with yes (no questions asked).")});
}

bool parseArgs(QCommandLineParser &parser, const QStringList &args, int *exitCode)
{
    if (!parser.parse(args)) {
        errLine(parser.errorText());
        err(parser.helpText());
        *exitCode = ExitUsage;
        return false;
    }
    // Help goes to stdout and ends the command with ExitOk; a false return here means stop, not
    // failure.
    if (parser.isSet(QStringLiteral("help"))) {
        out(parser.helpText());
        *exitCode = ExitOk;
        return false;
    }
    if (parser.isSet(QStringLiteral("lang"))) {
        const QString lang = parser.value(QStringLiteral("lang")).toLower();
        // Only the form is checked here, after lowering, so "RU" passes; the value itself is
        // applied in initCommon.
        if (lang != QLatin1String("ru") && lang != QLatin1String("en")) {
            errLine(QStringLiteral("--lang takes ru or en"));
            *exitCode = ExitUsage;
            return false;
        }
    }
    return true;
}

// The prompter is a function-local static, so the pointer handed to setPrompter and setStatusSink
// stays valid for the rest of the run after this function returns.
bool initCommon(const QCommandLineParser &parser, int *exitCode)
{
    // Questions and messages of the operations go to stderr; --yes answers.
    static CliPrompter cliPrompter;
    cliPrompter.setAssumeYes(parser.isSet(QStringLiteral("yes")));
    setPrompter(&cliPrompter);
    setStatusSink(&cliPrompter);

    // The settings file: --ini, else the one the desktop program uses.
    AppConfig.StartupStopped = false;
    AppConfig.Init(parser.value(QStringLiteral("ini")));
    // Only the commands that back up report a missing archiver.
    AppConfig.ReportMissingArchiver = false;
    QString msts;
    if (parser.isSet(QStringLiteral("msts"))) {
        msts = parser.value(QStringLiteral("msts"));
        // An --msts given with an empty value is rejected before it can become the override.
        if (msts.isEmpty()) {
            errLine(QStringLiteral("--msts takes a folder"));
            *exitCode = ExitUsage;
            return false;
        }
        AppConfig.MSTSDirOverride = QFileInfo(msts).absoluteFilePath();
    }

    // Language: --lang, else the settings file's, else English (a command
    // line is read by more people in English than in the program's first
    // language).
    if (!AppConfig.CheckLozalization()) {
        *exitCode = ExitUsage;
        return false;
    }
    int language = TTsiModule::ENGLISH;
    if (parser.isSet(QStringLiteral("lang"))) {
        language = parser.value(QStringLiteral("lang")).toLower() == QLatin1String("ru")
                       ? TTsiModule::RUSSIAN
                       : TTsiModule::ENGLISH;
    } else {
        const TIniFile ini = AppConfig.Ini();
        if (ini.valueExists(QStringLiteral("language"), QStringLiteral("language"))) {
            // A stored language that is neither Russian nor English is ignored and English stays.
            const int stored = ini.readInteger(QStringLiteral("language"),
                                               QStringLiteral("language"), language);
            if (stored == TTsiModule::RUSSIAN || stored == TTsiModule::ENGLISH)
                language = stored;
        }
    }
    // One module for the whole run; the application object frees it.
    TTsiModule *tsi = TTsiModule::instance();
    // A module that already exists in this process is reused rather than created a second time.
    if (!tsi)
        tsi = new TTsiModule(TTsiModule::defaultFileName(), QCoreApplication::instance());
    tsi->setActiveLanguage(language);

    // The installation: --msts, else the settings' current one, else the
    // registered folder (VELNOR_MSTS_DIR, registry.ini). Commands that need
    // one say so when there is none.
    if (!AppConfig.FillDirs() && !msts.isEmpty()) {
        *exitCode = ExitUsage;
        return false;
    }
    // ActiveLanguage is set after ReadIni, so the language chosen above is the one that stays in
    // effect.
    AppConfig.ReadIni();
    AppConfig.ActiveLanguage = language;
    return true;
}

bool singleArgument(const QCommandLineParser &parser, const QString &command, const QString &what,
                    QString *value)
{
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1) {
        errLine(command + QStringLiteral(": give exactly one ") + what);
        err(parser.helpText());
        return false;
    }
    *value = positional.first();
    return true;
}

std::unique_ptr<TrmTreeNonView> loadTree(const QString &file, bool requireSignature, int *exitCode)
{
    TSIMISAParseMetadata status;
    std::unique_ptr<TrmTreeNonView> tree(LoadSIMISAFile(file, status, requireSignature, true, true));
    if (status.FileError) {
        errLine(file + QStringLiteral(": ") + status.FileErrorText);
        *exitCode = ExitUsage;
    } else if (!tree) {
        errLine(file + QStringLiteral(": ") + SIMISAStatusMessage(status));
        *exitCode = ExitProblems;
    }
    // On success *exitCode is left as the caller set it.
    return tree;
}

ParseErrorsToStderr::ParseErrorsToStderr()
{
    SetParseErrorReporter([](const QString &message) {
        // Parser messages break lines with CR LF; each break becomes a space so one failure stays
        // on one stderr line.
        QString line = message;
        line.replace(QLatin1String("\r\n"), QLatin1String(" "));
        errLine(line);
    });
}

// The destructor always installs an empty reporter, so the end of a nested instance also stops an
// outer one's output.
ParseErrorsToStderr::~ParseErrorsToStderr() { SetParseErrorReporter({}); }

} // namespace cli
