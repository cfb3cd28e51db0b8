// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/velnorapp.h"

#include "core/platform/appinfo.h"
#include "core/config/appconfigurator.h"
#include "core/config/startupoptions.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/singleinstance.h"
#include "core/platform/prompter.h"
#include "core/i18n/tsimodule.h"
#include "ui/common/guiprompter.h"
#include "ui/common/guishell.h"
#include "ui/common/qttranslations.h"
#include "render/appicon.h"
#include "text/simisaparser.h"
#include "text/textformat.h"
#include "ui/managers/chooser/frmact.h"
#include "ui/managers/installer/frminstall.h"

#include <QApplication>
#include <QFileInfo>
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
        prompter()->message(PromptIcon::Error, text);
    }
};

} // namespace

TVelnorSession::TVelnorSession(const TCommandLine &commandLine, const QString &localizationFile)
{
    m_module = std::make_unique<TTsiModule>(localizationFile);
    // Numbers in the windows as the language's readers write them; connected
    // first, so that every window retranslates with the new style.
    const auto followLanguage = [module = m_module.get()] {
        setNumberStyle(module->activeLanguage() == TTsiModule::RUSSIAN ? NumberStyle::Comma
                                                                       : NumberStyle::Point);
    };
    QObject::connect(m_module.get(), &TTsiModule::languageChanged, m_module.get(), followLanguage);
    followLanguage();
    m_qtTexts = std::make_unique<QtTranslations>(m_module.get());
    // Every failed check shows its box; the main window is not shown after one.
    TStartupOptions startup;
    startup.iniFile = commandLine.iniFile;
    startup.openedFile = commandLine.openedFile;
    const bool configured = AppConfig.Startup(startup).mayGoOn();
    // Parse failures of files the user opens are shown in an error box.
    SetParseErrorReporter([](const QString &message) {
        prompter()->message(PromptIcon::Error, message);
    });

    if (!commandLine.package.isEmpty()) {
        // The main window, which applies the saved language when shown, never
        // shows here: the installer speaks the saved language all the same.
        m_module->setActiveLanguage(AppConfig.ActiveLanguage);
        TfrmInstall installer;
        installer.OpenPackage(commandLine.package);
        installer.exec();
        return;
    }
    TMainWindowSetup setup;
    setup.configured = configured;
    setup.connectDatabase = commandLine.connectDatabase;
    setup.startFile = commandLine.openedFile;
    m_main = std::make_unique<TfrmMain>(setup);
    m_chooser = std::make_unique<TfrmAct>(m_main.get());
    m_main->setChooser(m_chooser.get());
}

TVelnorSession::~TVelnorSession()
{
    if (m_chooser)
        m_chooser->hide();
    m_chooser.reset();
    m_main.reset();
    SetParseErrorReporter({});
    m_qtTexts.reset();
    m_module.reset();
    setNumberStyle(NumberStyle::Point);
}

TCommandLine parseCommandLine(const QStringList &arguments)
{
    TCommandLine line;
    for (int i = 0; i < arguments.size(); ++i) {
        // "--ini FILE": a settings file of its own (scripts/run, tests).
        if (arguments.at(i) == QLatin1String("--ini") && i + 1 < arguments.size())
            line.iniFile = arguments.at(++i);
        else
            line.arguments << arguments.at(i);
    }
    const QStringList &rest = line.arguments;
    if (rest.size() == 1 && QFileInfo(rest.first()).isFile())
        line.openedFile = QFileInfo(rest.first()).absoluteFilePath();
    if (rest.size() >= 2 && rest.at(0) == QLatin1String("-i") && QFileInfo(rest.at(1)).isFile())
        line.package = QFileInfo(rest.at(1)).absoluteFilePath();
    else if (QFileInfo(line.openedFile).suffix().compare(QLatin1String("apk"), Qt::CaseInsensitive) == 0)
        line.package = line.openedFile;
    return line;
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

    const TCommandLine commandLine = parseCommandLine(QApplication::arguments().mid(1));

    GuiPrompter prompterImpl;
    GuiShell shellImpl;
    setPrompter(&prompterImpl);
    setShell(&shellImpl);

    int result = 0;
    {
        TVelnorSession session(commandLine);
        if (session.installerOnly()) {
            result = 0;
        } else if (session.mainWindow()->ShowMainForm()) {
            session.mainWindow()->show();
            // The window is on screen before a file from the command line opens.
            QTimer::singleShot(0, session.mainWindow(), &TfrmMain::OpenStartFile);
            result = QApplication::exec();
        } else {
            result = 1;
        }
    }
    setShell(nullptr);
    setPrompter(nullptr);
    ReleaseSingleInstance();
    return result;
}
