#include "ui/main/velnorapp.h"

#include "core/platform/appinfo.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/singleinstance.h"
#include "core/platform/prompter.h"
#include "core/i18n/tsimodule.h"
#include "ui/common/guiprompter.h"
#include "ui/common/guishell.h"
#include "render/appicon.h"
#include "ui/managers/chooser/frmact.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include <exception>

namespace {

// Errors that no command catches end up in an error box, and the window stays
// usable.
class TVelnorApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const EConvertError &e) {
            report(e.message());
        } catch (const std::exception &e) {
            report(QString::fromUtf8(e.what()));
        }
        return false;
    }

private:
    static void report(const QString &text)
    {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        prompter()->message(PromptIcon::Error, text);
    }
};

} // namespace

TVelnorSession::TVelnorSession(const TStartOptions &options, const QString &localizationFile)
{
    m_module = std::make_unique<TTsiModule>(localizationFile);
    m_main = std::make_unique<TfrmMain>(options);
    m_chooser = std::make_unique<TfrmAct>(m_main.get());
    m_main->setChooser(m_chooser.get());
}

TVelnorSession::~TVelnorSession()
{
    if (m_chooser)
        m_chooser->hide();
    m_chooser.reset();
    m_main.reset();
    m_module.reset();
}

TStartOptions parseStartOptions(const QStringList &arguments)
{
    TStartOptions options;
    for (int i = 0; i < arguments.size(); ++i) {
        // "--ini FILE": a settings file of its own (scripts/run, tests).
        if (arguments.at(i) == QLatin1String("--ini") && i + 1 < arguments.size())
            options.iniFile = arguments.at(++i);
        else
            options.arguments << arguments.at(i);
    }
    return options;
}

int runVelnor(int argc, char **argv)
{
    // Marks that the program runs; a second copy starts all the same.
    CheckSingleInstance(QStringLiteral("VelnorMutex"));

    TVelnorApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velnor"));
    QApplication::setOrganizationName(QStringLiteral("velnor"));
    QApplication::setApplicationVersion(velnor::versionString());
    // The icon the desktop entry names, and the entry itself for the
    // desktop's window list.
    QIcon appIcon;
    for (const int size : render::appIconSizes())
        appIcon.addPixmap(QPixmap::fromImage(render::renderAppIcon(size)));
    QApplication::setWindowIcon(appIcon);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velnor.Velnor"));

    const TStartOptions options = parseStartOptions(QApplication::arguments().mid(1));

    GuiPrompter prompterImpl;
    GuiShell shellImpl;
    setPrompter(&prompterImpl);
    setShell(&shellImpl);

    int result = 0;
    {
        TVelnorSession session(options);
        if (session.mainWindow()->ShowMainForm()) {
            session.mainWindow()->show();
            // The window is on screen before a file from the command line opens.
            QTimer::singleShot(0, session.mainWindow(), &TfrmMain::OpenStartFile);
            result = QApplication::exec();
        } else {
            result = session.mainWindow()->InstallerOnly() ? 0 : 1;
        }
    }
    setShell(nullptr);
    setPrompter(nullptr);
    ReleaseSingleInstance();
    return result;
}
