// velnor-cli: the command-line twin of the desktop program.

#include "clicommand.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
void printUsage()
{
    QString text = QStringLiteral("Usage: velnor-cli <command> [options]\n\nCommands:\n");
    std::vector<cli::Command> sorted = cli::commands();
    std::sort(sorted.begin(), sorted.end(),
              [](const cli::Command &a, const cli::Command &b) { return a.name < b.name; });
    for (const cli::Command &c : sorted)
        text += QStringLiteral("  %1  %2\n").arg(c.name, -18).arg(c.summary);
    text += QStringLiteral("\n'velnor-cli <command> --help' describes one command.\n");
    cli::out(text);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The same names as the desktop program: both find the same registry.ini
    // and, when the program folder is read-only, the same settings file.
    QCoreApplication::setApplicationName(QStringLiteral("velnor"));
    QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELNOR_VERSION));

    QStringList args = QCoreApplication::arguments();
    if (args.size() < 2 || args.at(1) == QLatin1String("--help") ||
        args.at(1) == QLatin1String("-h") || args.at(1) == QLatin1String("help")) {
        printUsage();
        return args.size() < 2 ? cli::ExitUsage : cli::ExitOk;
    }
    if (args.at(1) == QLatin1String("--version")) {
        cli::outLine(QStringLiteral("velnor-cli " VELNOR_VERSION));
        return cli::ExitOk;
    }
    const QString name = args.at(1);
    for (const cli::Command &c : cli::commands()) {
        if (c.name == name) {
            args.removeFirst();
            args[0] = QStringLiteral("velnor-cli ") + name;
            return c.run(args);
        }
    }
    cli::errLine(QStringLiteral("Unknown command: ") + name);
    printUsage();
    return cli::ExitUsage;
}
