// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the configuration: where the settings file lives, the checks of
// the shipped files, finding the simulator and the archiver, and what each
// failure shows and does.

#include "configfixture.h"

#include "core/i18n/messages.h"
#include "text/textformat.h"

#include <QStandardPaths>

#include <vector>

namespace {

// Drives TAppConfigurator start-up inside the fixture's root folder. That folder holds the program
// folder, a config folder where the registry substitute lives, and a bin folder that
// putArchiverOnPath fills. registerMsts records an installation in the substitute. Every message
// box and folder question goes to the fixture's prompts recorder: messages keep icon and text in
// order, and the log gets a 'folder:' line for each folder question. Tests compare those records
// with what each failure should show. Table tests rebuild the files for every row and put the
// localization file back at the end of the row.
class Startup : public ConfigFixture
{
};

// The icon and text that one message box is expected to show, compared in order with
// prompts.messages.
struct Box
{
    PromptIcon icon;
    QString text;
};

} // namespace

TEST_F(Startup, FailureTable)
{
    // How a row registers the installation: an existing folder, a folder that has gone, or
    // nothing.
    enum Registry
    {
        RegExisting,
        RegMissingFolder,
        RegNone
    };
    struct Case
    {
        const char *name;
        bool localization;
        bool database;
        Registry registry;
        bool archiver;
        const char *pickedFolder; // folder dialog answer; nullptr = cancelled
        bool stopped;
    };
    const QString gone = root + QStringLiteral("/gone");
    // Missing shipped files stop start-up. A registered folder that is gone stops it with a
    // warning. No registration asks for a folder, and picking one lets start-up go on. A missing
    // archiver only informs.
    const Case cases[] = {
        {"all present", true, true, RegExisting, true, nullptr, false},
        {"no localization", false, true, RegExisting, true, nullptr, true},
        {"no database", true, false, RegExisting, true, nullptr, true},
        {"neither file", false, false, RegExisting, true, nullptr, true},
        {"registry folder missing", true, true, RegMissingFolder, true, nullptr, true},
        {"not registered, dialog cancelled", true, true, RegNone, true, nullptr, true},
        {"not registered, folder picked", true, true, RegNone, true, "picked", false},
        {"no archiver", true, true, RegExisting, false, nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh world for every row.
        QDir(root + QStringLiteral("/config")).removeRecursively();
        QDir(root + QStringLiteral("/bin")).removeRecursively();
        QFile::remove(programDir + QStringLiteral("/Localization.sil.off"));
        QFile::remove(programDir + QStringLiteral("/VNDB.db"));
        // Removing and touching VNDB.db again gives every row a present, empty database file.
        touch(programDir + QStringLiteral("/VNDB.db"));
        if (!c.localization)
            QFile::rename(programDir + QStringLiteral("/Localization.sil"),
                          programDir + QStringLiteral("/Localization.sil.off"));
        if (!c.database)
            QFile::remove(programDir + QStringLiteral("/VNDB.db"));
        if (c.registry == RegExisting)
            registerMsts(msts);
        else if (c.registry == RegMissingFolder)
            registerMsts(gone);
        if (c.archiver)
            putArchiverOnPath();
        // Cancelled rows push no answer, so the folder dialog gets nothing back.
        const QString picked =
            c.pickedFolder ? root + u'/' + QLatin1String(c.pickedFolder) : QString();
        if (!picked.isEmpty()) {
            QDir().mkpath(picked);
            // The answer the recorded folder dialog will return.
            prompts.choices.push_back(picked);
        }
        prompts.messages.clear();
        prompts.log.clear();

        TStartupOptions options;
        options.iniFile = root + QStringLiteral("/settings.ini");
        const TStartupResult started = AppConfig.Startup(options);
        const bool ok = started.mayGoOn();

        // Boxes in the order start-up shows them: localization error, database error, gone-folder
        // warning, then the archiver notice. When the registered folder is gone, neither the
        // archiver notice nor a RarDir is expected.
        std::vector<Box> want;
        if (!c.localization)
            want.push_back({PromptIcon::Error, QStringLiteral("Localization.sil not found!")});
        if (!c.database)
            want.push_back({PromptIcon::Error, fmt(sMappingNotFound2, QStringLiteral("VNDB.db"))});
        if (c.registry == RegMissingFolder)
            want.push_back(
                {PromptIcon::Warning, fmt(sGamePathNotExists, QDir::toNativeSeparators(gone))});
        if (!c.archiver && c.registry != RegMissingFolder)
            want.push_back({PromptIcon::Information, sWinRarNotFound});
        // Sizes are compared first, printing the prompt log on a mismatch, so the loop below never
        // indexes past either vector.
        ASSERT_EQ(prompts.messages.size(), want.size()) << prompts.log.join(u'\n').toStdString();
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(prompts.messages[i].icon, want[i].icon);
            EXPECT_EQ(prompts.messages[i].text, want[i].text);
        }
        EXPECT_EQ(ok, !c.stopped);
        EXPECT_EQ(started.localization, c.localization);
        EXPECT_EQ(started.database, c.database);
        // folders is true when an installation was found, whether registered or picked.
        EXPECT_EQ(started.folders, c.registry == RegExisting || !picked.isEmpty());
        // Only rows with nothing registered are asked for a folder; a gone folder gets the warning
        // instead.
        EXPECT_EQ(prompts.log.contains(QStringLiteral("folder: ") + sDirNotRegistered),
                  c.registry == RegNone);

        if (c.registry == RegExisting) {
            EXPECT_EQ(AppConfig.MSTSDir, msts);
        }
        if (!picked.isEmpty()) {
            EXPECT_EQ(AppConfig.MSTSDir, picked);
            // Written back: the next start finds it without asking.
            prompts.log.clear();
            // Nothing is pushed to prompts.choices, so the picked folder can only come from what
            // the first start wrote.
            AppConfig.FillDirs();
            EXPECT_EQ(AppConfig.MSTSDir, picked);
            EXPECT_FALSE(prompts.log.join(u'\n').contains(QStringLiteral("folder:")));
        }
        if (c.archiver && c.registry != RegMissingFolder) {
            EXPECT_EQ(AppConfig.RarDir, root + QStringLiteral("/bin"));
        }
        // Puts the file back so that later rows and tests find it where they expect.
        if (!c.localization)
            QFile::rename(programDir + QStringLiteral("/Localization.sil.off"),
                          programDir + QStringLiteral("/Localization.sil"));
    }
}

// What the options change: the command line's start-up leaves the database and
// the archiver to its commands, ends without the localization file and picks
// its language before the folder checks speak.
TEST_F(Startup, Options)
{
    struct Case
    {
        const char *name;
        bool localization;
        bool database;
        bool registered;
        bool cli; // the options velnor-cli uses
        std::vector<PromptIcon> boxes;
        bool folderAsked;
        bool mayGoOn;
    };
    // The desktop options show all three boxes. The command-line options stop after the
    // localization error alone and skip the database and archiver checks, so a row missing both
    // shows nothing and may go on. Without a registration the folder is still asked, and start-up
    // may not go on.
    const Case cases[] = {
        {"desktop, every box", false, false, true, false,
         {PromptIcon::Error, PromptIcon::Error, PromptIcon::Information}, false, false},
        {"cli, no localization: ends there", false, false, true, true, {PromptIcon::Error},
         false, false},
        {"cli, no database, no archiver", true, false, true, true, {}, false, true},
        {"cli, not registered", true, true, false, true, {}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // AppConfig is the same object for every row, so it is reset and given its program folder
        // again.
        AppConfig.Reset();
        AppConfig.ProgramDir = programDir;
        QDir(root + QStringLiteral("/config")).removeRecursively();
        QFile::remove(programDir + QStringLiteral("/VNDB.db"));
        QFile::remove(programDir + QStringLiteral("/Localization.sil.off"));
        if (c.database)
            touch(programDir + QStringLiteral("/VNDB.db"));
        if (!c.localization)
            QFile::rename(programDir + QStringLiteral("/Localization.sil"),
                          programDir + QStringLiteral("/Localization.sil.off"));
        if (c.registered)
            registerMsts(msts);
        prompts.messages.clear();
        prompts.log.clear();

        TStartupOptions options;
        options.iniFile = root + QStringLiteral("/settings.ini");
        // Set only by the callback, which only command-line rows install, so it stays -1 in every
        // other row.
        qsizetype questionsBeforeLanguage = -1; // -1: no language picked
        if (c.cli) {
            options.reportMissingArchiver = false;
            options.checkDatabase = false;
            options.stopWithoutLocalization = true;
            // Runs once the localization file is found and records how many folder questions were
            // logged by then; 0 shows the language came first.
            options.localizationFound = [&] {
                questionsBeforeLanguage = prompts.log.filter(QStringLiteral("folder:")).size();
            };
        }
        const TStartupResult started = AppConfig.Startup(options);

        std::vector<PromptIcon> boxes;
        for (const auto &m : prompts.messages)
            boxes.push_back(m.icon);
        EXPECT_EQ(boxes, c.boxes) << prompts.log.join(u'\n').toStdString();
        EXPECT_EQ(prompts.log.join(u'\n').contains(QStringLiteral("folder:")), c.folderAsked);
        EXPECT_EQ(started.mayGoOn(), c.mayGoOn);
        // The language is picked once the localization is there, before any
        // folder question.
        EXPECT_EQ(questionsBeforeLanguage, c.cli && c.localization ? 0 : -1);
        if (!c.localization)
            QFile::rename(programDir + QStringLiteral("/Localization.sil.off"),
                          programDir + QStringLiteral("/Localization.sil"));
    }
}

TEST_F(Startup, FoldersComeFromOverridesRegistryAndPath)
{
    const QString other = root + QStringLiteral("/Other MSTS");
    QDir().mkpath(other);
    registerMsts(msts);
    // The settings list holds only msts, so the other folder can come only from an override.
    useIni("[mstspaths]\npath0=" + QFile::encodeName(msts) + "\n");

    // The registry substitute lives in the user's config folder.
    const QString regFile = TRegistry::substituteFile();
    EXPECT_EQ(regFile, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                           QStringLiteral("/registry.ini"));
    EXPECT_TRUE(regFile.startsWith(root + QStringLiteral("/config/")));
    EXPECT_TRUE(QFile::exists(regFile));

    // Nothing is registered for the archiver and nothing is on PATH yet, so RarDir stays empty.
    AppConfig.FillDirs();
    EXPECT_EQ(AppConfig.MSTSDir, msts);
    EXPECT_EQ(AppConfig.RarDir, QString());

    // The environment overrides the registry.
    qputenv("VELNOR_MSTS_DIR", QFile::encodeName(other));
    putArchiverOnPath();
    AppConfig.FillDirs();
    EXPECT_EQ(AppConfig.MSTSDir, other);
    EXPECT_EQ(AppConfig.RarDir, root + QStringLiteral("/bin"));

    // The registry's archiver folder wins over PATH.
    {
        TRegistry reg;
        // Passing true creates the key if needed. The block ends reg's life before FillDirs reads
        // the same substitute.
        ASSERT_TRUE(reg.OpenKey(QString::fromUtf16(RegKeyWinRar), true));
        reg.WriteString(QString::fromUtf16(RegValuePath), msts);
    }
    AppConfig.FillDirs();
    // The registered archiver path, set to msts here, beats the root/bin folder found on PATH.
    EXPECT_EQ(AppConfig.RarDir, msts);

    // A folder named for the run wins over both and becomes the current one
    // without entering the installations list.
    TStartupOptions options;
    options.mstsDir = other;
    // Clearing the variable leaves options.mstsDir as the only source of the other folder.
    qunsetenv("VELNOR_MSTS_DIR");
    AppConfig.FillDirs(options);
    AppConfig.ReadIni(options);
    EXPECT_EQ(AppConfig.MSTSDir, other);
    // The list keeps only msts, because the run's folder becomes current without being added.
    EXPECT_EQ(AppConfig.MSTSPaths, QStringList{QStringLiteral("path0=") + msts});
}

TEST(Registry, SubstituteKeysAndValues)
{
    QTemporaryDir tmp;
    // Points the substitute at a reg subfolder that does not exist yet. The empty path at the end
    // resets the setting so it does not carry into later tests.
    TRegistry::setSubstituteFile(tmp.filePath(QStringLiteral("reg/registry.ini")));
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("SOFTWARE\\Test"), false)); // no key, no creating
    EXPECT_FALSE(reg.WriteString(QStringLiteral("Path"), QStringLiteral("x"))); // nothing open
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("SOFTWARE\\Test"), true));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("Path")));
    EXPECT_TRUE(reg.WriteString(QStringLiteral("Path"), QStringLiteral("C:\\Games\\MSTS")));

    TRegistry again; // keys and values ignore case, as the registry's do
    ASSERT_TRUE(again.OpenKey(QStringLiteral("software\\test"), false));
    EXPECT_TRUE(again.ValueExists(QStringLiteral("PATH")));
    EXPECT_EQ(again.ReadString(QStringLiteral("path")), QStringLiteral("C:\\Games\\MSTS"));
    TRegistry::setSubstituteFile(QString());
}

TEST_F(Startup, SettingsFileLocation)
{
    // Beside the program, named after it, when the folder is writable.
    AppConfig.Init();
    EXPECT_EQ(AppConfig.IniFile, programDir + QStringLiteral("/velnor.ini"));

    // --ini names a file of its own (made absolute).
    const QString cwd = QDir::currentPath();
    // Init makes a relative name absolute against the current folder, so root is made current for
    // the call and the old folder restored straight after.
    QDir::setCurrent(root);
    AppConfig.Init(QStringLiteral("mine.ini"));
    QDir::setCurrent(cwd);
    EXPECT_EQ(AppConfig.IniFile, root + QStringLiteral("/mine.ini"));

    // Where the program's folder cannot take it, the user's config folder.
    AppConfig.ProgramDir = root + QStringLiteral("/not-there");
    AppConfig.Init();
    EXPECT_EQ(AppConfig.IniFile,
              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                  QStringLiteral("/velnor.ini"));
}

TEST_F(Startup, AnInstalledProgramReadsItsDataFromShareAndWritesNothingBesideItself)
{
    // prefix/bin holds the program only; prefix/share/velnor its data. The
    // folder is writable here, as /usr/bin is for root.
    const QString prefix = root + QStringLiteral("/usr");
    const QString bin = prefix + QStringLiteral("/bin");
    QDir().mkpath(bin);
    QDir().mkpath(prefix + QStringLiteral("/share/velnor"));
    // Moving the localization file out of the program folder proves that it is found in
    // share/velnor.
    ASSERT_TRUE(QFile::rename(programDir + QStringLiteral("/Localization.sil"),
                              prefix + QStringLiteral("/share/velnor/Localization.sil")));
    touch(prefix + QStringLiteral("/share/velnor/VNDB.db"));
    // Points user files into the sandbox, and the variable is unset at the end so other tests see
    // the normal place.
    qputenv("XDG_STATE_HOME", QFile::encodeName(root + QStringLiteral("/state")));
    AppConfig.ProgramDir = bin;

    // Even though bin is writable, the prefix layout sends the settings file to the user's config
    // folder.
    AppConfig.Init();
    EXPECT_EQ(AppConfig.IniFile,
              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                  QStringLiteral("/velnor.ini"));
    EXPECT_TRUE(AppConfig.IniFile.startsWith(root + QStringLiteral("/config/")));
    EXPECT_TRUE(AppConfig.CheckLozalization());
    EXPECT_TRUE(AppConfig.CheckDB());
    EXPECT_EQ(AppConfig.DataFile(QStringLiteral("VNDB.db")),
              prefix + QStringLiteral("/share/velnor/VNDB.db"));
    EXPECT_EQ(AppConfig.UserFilesDir(), root + QStringLiteral("/state/velnor"));
    EXPECT_TRUE(prompts.messages.empty());
    qunsetenv("XDG_STATE_HOME");
}

TEST_F(Startup, AFileFromOutsideBringsItsInstallationForThisRun)
{
    const QString other = root + QStringLiteral("/Other MSTS");
    const QString inOther = other + QStringLiteral("/ROUTES/R1/ACTIVITIES/a.act");
    const QString inMsts = msts + QStringLiteral("/ROUTES/R1/ACTIVITIES/a.act");
    // A file under an installation's ROUTES folder should bring that installation, and a file
    // outside both should keep the configured one.
    touch(inOther);
    touch(inMsts);
    const QByteArray list = "[mstspaths]\npath0=" + QFile::encodeName(msts) + "\n";

    const struct
    {
        const char *name;
        bool registered;
        QString file;
        QString mstsDir;
    } cases[] = {
        {"in the configured installation", true, inMsts, msts},
        {"in another one", true, inOther, other},
        {"in none", true, root + QStringLiteral("/pack.apk"), msts},
        // Nothing registered: no folder question, the file's installation.
        {"nothing registered", false, inOther, other},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root + QStringLiteral("/config")).removeRecursively();
        if (c.registered)
            registerMsts(msts);
        // An empty settings file when nothing is registered.
        useIni(c.registered ? list : QByteArray(""));
        prompts.log.clear();
        TStartupOptions options;
        options.openedFile = c.file;
        // Must succeed even with nothing registered, because the opened file supplies the
        // installation and no folder question is asked.
        ASSERT_TRUE(AppConfig.FillDirs(options));
        AppConfig.ReadIni(options);
        EXPECT_EQ(AppConfig.MSTSDir, c.mstsDir);
        EXPECT_FALSE(prompts.log.join(u'\n').contains(QStringLiteral("folder:")));
        // For this run only: the installations list stays as it was, and
        // neither the settings nor the registry learn the other folder.
        EXPECT_EQ(AppConfig.MSTSPaths, c.registered ? QStringList{QStringLiteral("path0=") + msts}
                                                    : QStringList());
        ASSERT_TRUE(AppConfig.WriteIni());
        // No value in the written mstspaths section may name the other folder.
        for (const auto &kv : TIniFile(AppConfig.IniFile).readSectionValues(QStringLiteral("mstspaths")))
            EXPECT_NE(kv.second, other);
        // The substitute's raw bytes must not hold the other folder's encoded path.
        EXPECT_FALSE(readAll(TRegistry::substituteFile()).contains(QFile::encodeName(other)));
    }
}

TEST_F(Startup, SevenZipAloneSilencesTheMissingArchiverNotice)
{
    registerMsts(msts);
    TStartupOptions options;
    options.reportMissingArchiver = true;
    // First pass without 7z: one notice. Second pass adds an executable 7z in root/bin, which
    // silences the notice while RarDir stays empty.
    for (const bool sevenZip : {false, true}) {
        if (sevenZip) {
            const QString exe = root + QStringLiteral("/bin/7z");
            touch(exe, "#!/bin/sh\n");
            // The execute bits make the script count as a runnable program.
            QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner | QFile::ExeUser);
        }
        prompts.messages.clear();
        EXPECT_TRUE(AppConfig.FillDirs(options));
        EXPECT_EQ(AppConfig.RarDir, QString());
        EXPECT_EQ(prompts.messages.size(), sevenZip ? 0u : 1u) << sevenZip;
    }
}
