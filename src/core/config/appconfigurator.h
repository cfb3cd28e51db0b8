// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The configuration: every user setting, the registered MSTS installations with
// the current one, and the folders of the simulator and of the archiver. One
// object per process, AppConfig, read and written directly by every part of the
// program.
//
// Start-up (Startup) runs Init, CheckLozalization, CheckDB, FillDirs and
// ReadIni in this order. A failed check shows its box through the prompter and
// returns false; the other steps still run (so every problem is shown) and the
// result tells whether the program may go on. WriteIni stores the settings at
// the end of the run and when the preferences are confirmed.
//
// The settings file is read and written at the moment a value is needed (no
// cache), through TIniFile. The settings read and written by ReadIni / WriteIni
// are the rows of settingsTable(). Besides those it has one section per window
// (WindowPlace helpers below) and three list sections (ReadListSection,
// WriteListSection and the archive / installer-history helpers).

#include "core/msts/mststypes.h"

#include "core/config/inifile.h"
#include "core/config/startupoptions.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

enum TSaveViewMode : std::uint8_t { svmNone, svmTree, svmList };

// Position and outer size of a window, in screen pixels.
struct TWindowPlace
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

class TAppConfigurator
{
public:
    TAppConfigurator();
    ~TAppConfigurator();
    TAppConfigurator(const TAppConfigurator &) = delete;
    TAppConfigurator &operator=(const TAppConfigurator &) = delete;

    // Where a field is stored and its default are in settingsTable(), not
    // here (Reset sets every field); the first four are not stored.
    QString IniFile;        // full path of the settings file
    QString MSTSDir;        // folder of the current installation ('/' separators, no trailing one)
    QString RarDir;         // folder of the archiver; empty when not found
    QString BackupDir;      // target of the latest backup of this run (not stored)
    QString BackupFormat;   // name mask of activity backups
    int BackupDirDeep;
    bool BackupSFX;
    QString BackupFormatPS; // name mask of rolling-stock backups
    int BackupDirDeepPS;
    bool BackupSFXPS;
    bool errIgnore;
    QString extractDir;
    QString extractDirPS;
    bool checkTrainset;
    bool checkCab;
    bool checkSounds;
    bool checkShape;
    bool checkShapeDef;
    bool delToRec;
    bool closeAct;
    bool leaveCon;
    bool showReport;
    bool askOnInstall;
    bool askOnDel;
    bool statInConMan;
    int ActiveLanguage;     // 1 RUSSIAN, 2 ENGLISH
    bool ignoreVer;
    int instHistCount;
    int journalKeepCount;   // installs the install journal keeps
    int journalMaxMB;       // and the most their kept files take
    QString onlineDBLink;
    QStringList ExtList;    // sorted (ignoring case), no duplicates: keep it so with SetExtList
    bool debugMode;
    TSaveViewMode savesViewMode = svmTree; // section "saveswindow", read and written on its own
    QStringList MSTSPaths;  // "name=value" lines; the value is an installation folder
    int CurrentMSTSPath;
    QString unusedConsDir;
    // The 8-bit code page of files without a byte-order mark, where the system
    // has none to offer.
    QString AnsiCodePage;

    // Not stored: the folder of the program. Localization.sil and VNDB.db lie
    // beside it or, installed, in ../share/velnor (DataFile); the settings
    // file lies beside a portable copy (Init).
    QString ProgramDir;

    // The data file `name` as found beside the program or in the installed
    // data folder; the path beside the program when neither holds it.
    QString DataFile(const QString &name) const;
    // Where the program's own files other than settings go (the "Debug" log
    // folder, the archiver's comment file): the program's folder for a
    // portable copy where it is writable, else the user's state folder. Not
    // created here.
    QString UserFilesDir() const;
    // The install journal's folder, "installs" beside the debug logs;
    // VELNOR_JOURNAL_DIR names another (tests). Not created here.
    QString InstallJournalDir() const;

    // Start-up: Init, CheckLozalization, CheckDB, FillDirs and ReadIni in this
    // order as `options` ask. Every failed check shows its box.
    TStartupResult Startup(const TStartupOptions &options = {});

    // The steps of Startup, for the tests of each.
    // Sets ProgramDir (the running program's folder unless set before) and
    // IniFile: `iniOverride` when given, else the program's name with ".ini"
    // beside the program when that folder is writable and not an installed
    // tree (prefix/bin with prefix/share/velnor), else in the user's
    // configuration folder.
    void Init(const QString &iniOverride = QString());
    // "Localization.sil" / "VNDB.db" found by DataFile; a missing file shows
    // the error box of the failure table and gives false.
    bool CheckLozalization();
    bool CheckDB();
    // Finds the simulator and the archiver (the installation of `options`, the
    // environment override, the registry or its substitute, the folder dialog
    // as a fallback with write-back). False when there is no usable folder.
    bool FillDirs(const TStartupOptions &options = {});
    // Every row of settingsTable(), then the installations list decides the
    // current folder (the one of `options` wins for this run).
    void ReadIni(const TStartupOptions &options = {});
    // Writes every setting but "debugmode" and rewrites "mstspaths", in one
    // replacement of the file. False when the file could not be written.
    bool WriteIni();
    TCheckElementSet AsCheckSet() const;

    // Puts every field back to its state before start-up (for tests).
    void Reset();

    // Settings file access (a new reader/writer on IniFile each time).
    TIniFile Ini() const;

    // The value part of a "name=value" line (the whole line when it has no '=').
    static QString LineValue(const QString &line);
    // The folder of installation `index` in MSTSPaths, empty when out of range.
    QString MSTSPathAt(int index) const;
    // Adds an installation as "var=<dir>" and returns its index.
    int AddMSTSPath(const QString &dir);

    // ExtList kept sorted without duplicates (case ignored).
    void SetExtList(const QStringList &items);
    void SetExtListFromCommaText(const QString &commaText);
    QString ExtListCommaText() const;

    // List sections: the values of every line, in file order; writing erases
    // the section and stores the entries as prefix + position from 0.
    QStringList ReadListSection(const QString &section) const;
    bool WriteListSection(const QString &section, const QString &keyPrefix,
                          const QStringList &values);
    // Section "archive": backup target folders. Adds `dir` (without a trailing
    // delimiter) unless an entry equals it ignoring case; returns the list.
    QStringList ArchiveDirs() const;
    bool AddArchiveDir(const QString &dir);
    QString BackupLastDir() const;
    bool SetBackupLastDir(const QString &dir);
    // Section "installerhistory": the most recent first, at most instHistCount
    // entries. Adding a file moves it to the front.
    QStringList InstallerHistory() const;
    bool AddInstallerHistory(const QString &file);

    // Window sections. Missing "x"/"y" centre the window in the work area with
    // the designed size ((work-area size - window size) / 2, truncated) or, with
    // `designedPos`, take the designed position; missing "w"/"h" give the
    // designed size.
    TWindowPlace ReadWindowPlace(const QString &section, const QSize &designedSize,
                                 const QSize &workArea,
                                 std::optional<QPoint> designedPos = std::nullopt) const;
    bool WriteWindowPlace(const QString &section, const TWindowPlace &place);
    // "viewmode" of "saveswindow" into and from savesViewMode.
    void ReadSavesViewMode();
    bool WriteSavesViewMode();
};

// The one configuration of the process.
extern TAppConfigurator AppConfig;

// Names of the window and list sections (keys are given where they are used).
namespace IniSections {
inline const QString &mainWindow() { static const QString s = QStringLiteral("mainwindow"); return s; }
inline const QString &savesWindow() { static const QString s = QStringLiteral("saveswindow"); return s; }
inline const QString &consistsWindow() { static const QString s = QStringLiteral("consistswindow"); return s; }
inline const QString &usedTSWindow() { static const QString s = QStringLiteral("usedtswindow"); return s; }
inline const QString &trainsetWindow() { static const QString s = QStringLiteral("trainsetwindow"); return s; }
inline const QString &healthWindow() { static const QString s = QStringLiteral("healthwindow"); return s; }
inline const QString &installerWindow() { static const QString s = QStringLiteral("installerwindow"); return s; }
inline const QString &treeWindow() { static const QString s = QStringLiteral("treewindow"); return s; }
inline const QString &timetableWindow() { static const QString s = QStringLiteral("timetablewindow"); return s; }
inline const QString &worktableWindow() { static const QString s = QStringLiteral("worktablewindow"); return s; }
inline const QString &graphWindow() { static const QString s = QStringLiteral("graphwindow"); return s; }
inline const QString &tsCopyWindow() { static const QString s = QStringLiteral("tscopywindow"); return s; }
inline const QString &actWindow() { static const QString s = QStringLiteral("actwindow"); return s; }
inline const QString &prefsWindow() { static const QString s = QStringLiteral("prefswindow"); return s; }
inline const QString &general() { static const QString s = QStringLiteral("general"); return s; }
inline const QString &archive() { static const QString s = QStringLiteral("archive"); return s; }
inline const QString &installerHistory() { static const QString s = QStringLiteral("installerhistory"); return s; }
inline const QString &mstsPaths() { static const QString s = QStringLiteral("mstspaths"); return s; }
} // namespace IniSections
