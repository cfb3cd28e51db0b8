// velnor-cli: the command-line twin of the desktop program.

#include "clicommand.h"

#include <QCoreApplication>
#ifdef VELNOR_HAVE_RENDER
#include <QGuiApplication>
#endif

#include <algorithm>
#include <cstring>
#include <memory>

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
    // Drawing an image with text (consist --png) needs the GUI application,
    // on the offscreen platform so that no display is needed.
    std::unique_ptr<QCoreApplication> application;
#ifdef VELNOR_HAVE_RENDER
    for (int i = 1; i < argc && !application; ++i) {
        if (std::strcmp(argv[i], "--png") == 0 || std::strncmp(argv[i], "--png=", 6) == 0) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            application = std::make_unique<QGuiApplication>(argc, argv);
        }
    }
#endif
    if (!application)
        application = std::make_unique<QCoreApplication>(argc, argv);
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
