// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program folder of its own for each window test: a temporary folder with
// Localization.sil and VNDB.db (each optional), a settings file there, an
// installation (the bundled samples or a private copy of them), and a
// scripted prompter and shell so that no dialog blocks and every message is
// recorded.

#include "core/config/appconfigurator.h"
#include "core/config/inifile.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"
#include "core/platform/shell.h"
#include "support/tempinstallation.h"
#include "support/scriptedprompter.h"
#include "ui/main/frmmain.h"
#include "ui/main/velnorapp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

struct UiTestEnv
{
    struct Options
    {
        bool localization = true;
        bool database = true;
        bool copyInstallation = false; // a private copy the test may change
        int language = 1;
        bool everyCheck = true; // cabs, sounds, shapes and shape definitions too
    };

    QTemporaryDir dir;
    QString programDir;
    QString msts;
    QString ini;
    ScriptedPrompter prompter;
    ScriptedShell shell;

    explicit UiTestEnv(const Options &o)
    {
        programDir = dir.filePath(QStringLiteral("program"));
        QDir().mkpath(programDir);
        if (o.localization)
            QFile::copy(QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"),
                        programDir + QStringLiteral("/Localization.sil"));
        if (o.database)
            QFile::copy(QStringLiteral(VELNOR_BIN_DIR "/VNDB.db"), programDir + QStringLiteral("/VNDB.db"));
        msts = QStringLiteral(VELNOR_SAMPLES_DIR);
        if (o.copyInstallation) {
            msts = dir.filePath(QStringLiteral("msts"));
            TempInstallation::copyTree(QStringLiteral(VELNOR_SAMPLES_DIR), msts);
        }
        ini = programDir + QStringLiteral("/velnor.ini");
        TIniFile settings(ini);
        settings.writeInteger(QStringLiteral("language"), QStringLiteral("language"), o.language);
        for (const char *key : {"trainset", "cab", "sounds", "shapes", "shapedefn"})
            settings.writeBool(QStringLiteral("control"), QLatin1String(key), o.everyCheck);

        AppConfig.Reset();
        AppConfig.ProgramDir = programDir;
        // The installation as a user's environment names it.
        qputenv("VELNOR_MSTS_DIR", QFile::encodeName(msts));
        invalidatePathCache();
        shell.performFileOperations = false;
        setPrompter(&prompter);
        setShell(&shell);
    }
    ~UiTestEnv()
    {
        setShell(nullptr);
        setPrompter(nullptr);
        AppConfig.Reset();
        qunsetenv("VELNOR_MSTS_DIR");
    }

    QString localizationFile() const { return programDir + QStringLiteral("/Localization.sil"); }
    QString activity(const QString &route, const QString &file) const
    {
        return msts + QStringLiteral("/ROUTES/") + route + QStringLiteral("/ACTIVITIES/") + file;
    }
};

// The program started as a user starts it, over the environment's program
// folder and installation, with its main window shown.
class ShownSession : public TVelnorSession
{
public:
    explicit ShownSession(const UiTestEnv &env)
        : TVelnorSession(TCommandLine{{}, env.ini, true, {}, {}}, env.localizationFile()),
          window(*mainWindow())
    {
        window.show();
    }

    TfrmMain &window;
};
