// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop program's start and end: the command line, the single-instance
// marker, the localization module, the configuration's start-up steps, then
// either the package installer alone or the main window with the activity
// chooser and the message loop, and the shutdown in reverse order. main()
// only calls runVelnor().

#include "ui/main/frmmain.h"

#include <QString>
#include <QStringList>

#include <memory>

class QtTranslations;
class TTsiModule;
class TfrmAct;

// What the program was started with, as parseCommandLine() reads it. (The
// configuration's own start-up input is TStartupOptions, core/config.)
struct TCommandLine
{
    QStringList arguments;  // the command line without the program name and "--ini FILE"
    QString iniFile;        // settings file for this run (empty: the usual place)
    bool connectDatabase = true;
    // "velnor FILE" with an existing file, absolute: its installation serves
    // this run when the configured one does not hold it.
    QString openedFile;
    // "-i FILE" (exactly so, and an existing file), or a package given alone
    // (then also openedFile): only the package installer runs.
    QString package;
};

// "--ini FILE" is taken out wherever it stands; the rest stays in
// `arguments` in order and says what runs.
TCommandLine parseCommandLine(const QStringList &arguments);

// The windows that live for the whole run, created in start-up order
// (localization module, main window, activity chooser) and destroyed in the
// reverse order. The main window may have refused to start (ShowMainForm());
// with a package the installer runs alone in the constructor and there is no
// main window.
class TVelnorSession
{
public:
    // `localizationFile` empty: Localization.sil in the program's folder.
    explicit TVelnorSession(const TCommandLine &commandLine,
                            const QString &localizationFile = QString());
    ~TVelnorSession();
    TVelnorSession(const TVelnorSession &) = delete;
    TVelnorSession &operator=(const TVelnorSession &) = delete;

    TTsiModule *module() const { return m_module.get(); }
    QtTranslations *qtTranslations() const { return m_qtTexts.get(); }
    TfrmMain *mainWindow() const { return m_main.get(); }
    TfrmAct *chooser() const { return m_chooser.get(); }
    // The installer ran alone: the program ends.
    bool installerOnly() const { return !m_main; }

private:
    std::unique_ptr<TTsiModule> m_module;
    std::unique_ptr<QtTranslations> m_qtTexts;
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<TfrmAct> m_chooser;
};

int runVelnor(int argc, char **argv);
