#pragma once
// The desktop program's start and end: the single-instance marker, the
// localization module, the main window (which runs the configuration's
// start-up steps), the activity chooser, the message loop, and the shutdown
// in reverse order. main() only calls runVelnor().

#include "ui/main/frmmain.h"

#include <QString>
#include <QStringList>

#include <memory>

class TTsiModule;
class TfrmAct;

// The windows that live for the whole run, created in start-up order
// (localization module, main window, activity chooser) and destroyed in the
// reverse order. The main window may have refused to start (ShowMainForm()).
class TVelnorSession
{
public:
    // `localizationFile` empty: Localization.sil in the program's folder.
    explicit TVelnorSession(const TStartOptions &options,
                            const QString &localizationFile = QString());
    ~TVelnorSession();
    TVelnorSession(const TVelnorSession &) = delete;
    TVelnorSession &operator=(const TVelnorSession &) = delete;

    TTsiModule *module() const { return m_module.get(); }
    TfrmMain *mainWindow() const { return m_main.get(); }
    TfrmAct *chooser() const { return m_chooser.get(); }

private:
    std::unique_ptr<TTsiModule> m_module;
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<TfrmAct> m_chooser;
};

// The program's own options taken out of the command line ("--ini FILE");
// the rest stays in `arguments` in order.
TStartOptions parseStartOptions(const QStringList &arguments);

int runVelnor(int argc, char **argv);
