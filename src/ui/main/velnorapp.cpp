#include "ui/main/velnorapp.h"

#include "core/appinfo.h"
#include "core/pasfuncs.h"
#include "core/tsimodule.h"
#include "ui/main/frmmain.h"
#include "ui/main/guiprompter.h"
#include "ui/main/guishell.h"
#include "ui/main/uiicons.h"
#include "ui/managers/frmact.h"

#include <QApplication>

#include <memory>

int runVelnor(int argc, char **argv)
{
    // Marks that the program runs; a second copy starts all the same.
    CheckSingleInstance(QStringLiteral("VelnorMutex"));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velnor"));
    QApplication::setOrganizationName(QStringLiteral("velnor"));
    QApplication::setApplicationVersion(velnor::versionString());
    QApplication::setWindowIcon(uiicons::icon(uiicons::CheckActivity));

    TStartOptions options;
    const QStringList args = QApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        // "--ini FILE": a settings file of its own (scripts/run, tests).
        if (args.at(i) == QLatin1String("--ini") && i + 1 < args.size())
            options.iniFile = args.at(++i);
        else
            options.arguments << args.at(i);
    }

    GuiPrompter prompterImpl;
    GuiShell shellImpl;
    setPrompter(&prompterImpl);
    setShell(&shellImpl);

    int result = 0;
    {
        TTsiModule module;
        auto main = std::make_unique<TfrmMain>(options);
        prompterImpl.setStatusSink(main.get());
        auto chooser = std::make_unique<TfrmAct>(main.get());
        main->setChooser(chooser.get());
        if (main->ShowMainForm()) {
            main->show();
            result = QApplication::exec();
        } else {
            result = 1;
        }
        prompterImpl.setStatusSink(nullptr);
        chooser.reset();
        main.reset();
    }
    setShell(nullptr);
    setPrompter(nullptr);
    ReleaseSingleInstance();
    return result;
}
