// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli: the command-line twin of the desktop program.

#include "cli/dispatcher.h"
#include "text/heapreuse.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstring>
#include <memory>

namespace {

// Qt's and the system's diagnostics ("QStandardPaths: XDG_RUNTIME_DIR not
// set") are not the command's answer: they reach stderr only with --verbose.
void dropDiagnostic(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

int main(int argc, char *argv[])
{
    KeepFreedHeapForReuse();
    bool verbose = false;
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        verbose = verbose || std::strcmp(argv[i], "--verbose") == 0;
    if (!verbose)
        qInstallMessageHandler(dropDiagnostic);
    // Drawing an image with text (consist --png) needs the GUI application,
    // on the offscreen platform so that no display is needed.
    std::unique_ptr<QCoreApplication> application;
    for (int i = 1; i < argc && !application; ++i) {
        if (std::strcmp(argv[i], "--png") == 0 || std::strncmp(argv[i], "--png=", 6) == 0) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            application = std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    if (!application)
        application = std::make_unique<QCoreApplication>(argc, argv);
    // The same names as the desktop program: both find the same registry.ini
    // and, when the program folder is read-only, the same settings file.
    QCoreApplication::setApplicationName(QStringLiteral("velnor"));
    QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELNOR_VERSION));
    return cli::dispatch(QCoreApplication::arguments());
}
