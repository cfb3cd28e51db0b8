// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a front end asks of start-up (TAppConfigurator::Startup) and what came
// of it. The desktop program, velnor-cli and the tests start the same way and
// differ only in these options.

#include <QString>

#include <functional>

struct TStartupOptions
{
    // The settings file of this run; empty: the usual place (see Init).
    QString iniFile;
    // An installation named for this run (velnor-cli --msts): FillDirs takes it
    // instead of the registered one and ReadIni makes it the current folder
    // without changing the installations list. Empty: the registered one.
    QString mstsDir;
    // A file the desktop program was started with ("velnor FILE"): when the
    // configured installation does not contain it, the installation it lies in
    // (InstallationForFile) is the current folder for this run, without
    // entering the installations list; with nothing registered it spares the
    // folder question.
    QString openedFile;
    // Whether a missing archiver is told at start-up (velnor-cli leaves that to
    // the commands that need it).
    bool reportMissingArchiver = true;
    // Whether VNDB.db must be there (velnor-cli opens it only for the commands
    // that use it).
    bool checkDatabase = true;
    // The desktop program runs every step so that every problem is shown at
    // once; velnor-cli ends when the localization file is missing, as none of
    // the later messages could be told without it.
    bool stopWithoutLocalization = false;
    // Runs once the localization file was found, before the folders are looked
    // for: velnor-cli picks its language there, so that the boxes of the folder
    // checks speak it.
    std::function<void()> localizationFound;
};

struct TStartupResult
{
    bool localization = false; // Localization.sil is there
    bool database = false;     // VNDB.db is there, or was not asked for
    bool folders = false;      // the simulator's folder was found or chosen

    // Whether the program may go on; each failed check has shown its box.
    bool mayGoOn() const { return localization && database && folders; }
};
