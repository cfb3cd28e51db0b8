#include "clicommand.h"

#include <QCoreApplication>

#include <cstdio>

namespace cli {

namespace {
std::vector<Command> &table()
{
    static std::vector<Command> t;
    return t;
}

void write(FILE *f, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f);
}
} // namespace

bool registerCommand(Command command)
{
    table().push_back(std::move(command));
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
}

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

bool initCommon(const QCommandLineParser &parser, int *exitCode)
{
    Q_UNUSED(parser);
    Q_UNUSED(exitCode);
    return true;
}

} // namespace cli
