// SPDX-License-Identifier: GPL-3.0-or-later
// The settings the configuration holds: defaults, the round trip through the
// file, the installations list, the list sections, the window sections and the
// check set handed to the walker.

#include "configfixture.h"

#include "core/config/dialogfolders.h"
#include "core/config/settingstable.h"

#include <QVariant>

namespace {

// Exercises the configuration object AppConfig through ConfigFixture. start() registers the test
// installation, puts an archiver on PATH, installs a settings file and runs FillDirs before
// ReadIni. The settings table drives a generic round trip: fieldValue, otherValue and setField
// reach each TAppConfigurator member through the row's pointer-to-member, so one loop covers every
// row. Further tests check defaults, how WriteIni keeps unrelated lines, values that fail to
// parse, the installations list, the extension comma text, the archive and history sections,
// window placement and the folders dialogs start in.
class Settings : public ConfigFixture
{
protected:
    // Start-up as far as the settings go, with `msts` as the registry folder.
    void start(const QByteArray &ini = QByteArray())
    {
        registerMsts(msts);
        putArchiverOnPath();
        // The path is kept so that a test can reopen the written file with TIniFile.
        iniFile = useIni(ini);
        // FillDirs must succeed before ReadIni runs. A failing ASSERT_TRUE returns from this
        // helper only, so the result is also kept in started for callers to check.
        started = AppConfig.FillDirs();
        ASSERT_TRUE(started);
        AppConfig.ReadIni();
    }
    QString iniFile;
    bool started = false;
};

// A row's field as a value to compare, and set from one.
QVariant fieldValue(const TAppConfigurator &c, const TSetting &s)
{
    // Picks the pointer-to-member that matches the row's kind, and both list kinds share
    // listField. A kind outside the switch falls through to an invalid QVariant.
    switch (s.kind) {
    case TSetting::Bool:
        return c.*s.boolField;
    case TSetting::Int:
        return c.*s.intField;
    case TSetting::String:
        return c.*s.stringField;
    case TSetting::CommaList:
    case TSetting::SectionList:
        return c.*s.listField;
    }
    return {};
}

// A value of the row that is not its default (and that reading keeps).
QVariant otherValue(const TSetting &s, const QString &root)
{
    // Builds a non-default value that reading keeps. Bool flips the default. A ranged Int takes
    // whichever end of the range is not the default: a default of 5 in the range 1..5 gives 1, so
    // a range check on reading cannot alter it. An Int without a range adds 3.
    switch (s.kind) {
    case TSetting::Bool:
        return s.defaultInt == 0;
    case TSetting::Int:
        if (s.hasRange())
            return s.defaultInt == s.maximum ? s.minimum : s.maximum;
        return s.defaultInt + 3;
    case TSetting::String:
        // Putting the key in the text makes each row's string distinct, so a value read into the
        // wrong field would show.
        return QString(QStringLiteral("value of ") + s.key.toString());
    case TSetting::CommaList:
        // The items hold a space, a comma and a capital letter, so quoting and case both have to
        // survive the file.
        return QStringList{QStringLiteral("a b"), QStringLiteral("c,d"), QStringLiteral("E")};
    case TSetting::SectionList: {
        // Five name=value lines: the row's key with 0 to 4 appended as the name, and a path under
        // root as the value. The round trip later counts five entries in the section.
        QStringList lines;
        for (int i = 0; i < 5; ++i)
            lines << s.key.toString() + QString::number(i) + u'=' + root + u'/' +
                         QString::number(i);
        return lines;
    }
    }
    return {};
}

void setField(TAppConfigurator &c, const TSetting &s, const QVariant &v)
{
    // Stores v through the same pointer-to-member that fieldValue reads, converting the QVariant
    // to the member's type.
    switch (s.kind) {
    case TSetting::Bool:
        c.*s.boolField = v.toBool();
        break;
    case TSetting::Int:
        c.*s.intField = v.toInt();
        break;
    case TSetting::String:
        c.*s.stringField = v.toString();
        break;
    case TSetting::CommaList:
    case TSetting::SectionList:
        c.*s.listField = v.toStringList();
        break;
    }
}

} // namespace

// Every row of the table: Reset and a file without the key give the row's
// default, a value other than the default survives WriteIni and ReadIni, and
// only the rows that are written reach the file.
TEST_F(Settings, EveryTableRowRoundTrips)
{
    TAppConfigurator &c = AppConfig;
    for (const TSetting &s : settingsTable()) {
        SCOPED_TRACE(s.key.toString().toStdString());
        QVariant want;
        // The expected default depends on the kind. A Bool row keeps its default as an int, and a
        // CommaList row keeps it as comma text split the way reading splits it. A SectionList row
        // starts empty.
        switch (s.kind) {
        case TSetting::Bool:
            want = s.defaultInt != 0;
            break;
        case TSetting::Int:
            want = s.defaultInt;
            break;
        case TSetting::String:
            want = s.defaultText.toString();
            break;
        case TSetting::CommaList:
            want = splitCommaText(s.defaultText.toString());
            break;
        case TSetting::SectionList:
            want = QStringList();
            break;
        }
        EXPECT_EQ(fieldValue(c, s), want);
        // A ranged row's default must lie within minimum..maximum, which otherValue relies on when
        // it chooses the opposite end.
        if (s.hasRange()) {
            EXPECT_GE(s.defaultInt, s.minimum);
            EXPECT_LE(s.defaultInt, s.maximum);
        }
    }

    start();
    for (const TSetting &s : settingsTable())
        setField(c, s, otherValue(s, root));
    ASSERT_TRUE(c.WriteIni());
    const TIniFile ini(iniFile);
    for (const TSetting &s : settingsTable()) {
        SCOPED_TRACE(s.key.toString().toStdString());
        // A list section is checked by counting its five entries. Every other row must be in the
        // file exactly when its written flag is set.
        if (s.kind == TSetting::SectionList)
            EXPECT_EQ(ini.readSection(s.section.toString()).size(), 5);
        else
            EXPECT_EQ(ini.valueExists(s.section.toString(), s.key.toString()), s.written);
    }

    c.Reset();
    c.ProgramDir = programDir;
    // The second start() reads the file written above into fields that Reset brought back to their
    // defaults.
    start();
    for (const TSetting &s : settingsTable()) {
        SCOPED_TRACE(s.key.toString().toStdString());
        // A written row must come back as the other value. An unwritten row must not, since the
        // value set before WriteIni never reached the file.
        if (s.written) {
            EXPECT_EQ(fieldValue(c, s), otherValue(s, root));
        } else {
            EXPECT_NE(fieldValue(c, s), otherValue(s, root));
        }
    }
}

TEST_F(Settings, DefaultsWithoutASettingsFile)
{
    // No content is given, so no file stands behind the path, and every value below comes from
    // defaults or from the folder search.
    start();
    const TAppConfigurator &c = AppConfig;
    EXPECT_FALSE(QFile::exists(iniFile)); // reading creates nothing
    EXPECT_EQ(c.ActiveLanguage, 1);
    EXPECT_EQ(c.BackupFormat, QStringLiteral("%actdn% %yyyy%.%MM%.%dd%  %hh%.%mm%.%ss%"));
    EXPECT_EQ(c.BackupDirDeep, 3);
    EXPECT_FALSE(c.BackupSFX);
    EXPECT_EQ(c.BackupFormatPS, QStringLiteral("%tsdir% %yyyy%.%MM%.%dd%  %hh%.%mm%.%ss%"));
    EXPECT_EQ(c.BackupDirDeepPS, 1);
    EXPECT_FALSE(c.BackupSFXPS);
    // Folders that have no setting default to the installation found at start-up, here msts.
    EXPECT_EQ(c.extractDir, msts);
    EXPECT_EQ(c.extractDirPS, msts);
    EXPECT_EQ(c.ExtList.join(u','),
              QStringLiteral("act,con,cvf,eng,env,haz,mkr,pat,rdb,ref,rit,sd,sms,srv,td,tdb,tit,"
                             "trf,trk,w,wag,ws"));
    EXPECT_TRUE(c.delToRec);
    EXPECT_FALSE(c.errIgnore);
    EXPECT_FALSE(c.closeAct);
    EXPECT_FALSE(c.leaveCon);
    EXPECT_TRUE(c.showReport);
    EXPECT_TRUE(c.statInConMan);
    EXPECT_TRUE(c.askOnInstall);
    EXPECT_TRUE(c.askOnDel);
    EXPECT_TRUE(c.checkTrainset);
    EXPECT_FALSE(c.checkCab || c.checkSounds || c.checkShape || c.checkShapeDef);
    EXPECT_FALSE(c.ignoreVer);
    EXPECT_EQ(c.instHistCount, 4);
    EXPECT_TRUE(c.onlineDBLink.contains(QStringLiteral("e=%tsfnwe%")));
    EXPECT_TRUE(c.onlineDBLink.contains(QStringLiteral("f=%tsdir%")));
    // The list holds the one installation found, as a key=path line, and it is current at index 0.
    EXPECT_EQ(c.MSTSPaths, QStringList{QStringLiteral("var=") + msts});
    EXPECT_EQ(c.CurrentMSTSPath, 0);
    EXPECT_EQ(c.MSTSDir, msts);
    EXPECT_FALSE(c.debugMode);
    EXPECT_EQ(c.unusedConsDir, msts);
    // The set holds services, consists and paths, and adds trainset because checkTrainset is the
    // only check flag set.
    EXPECT_EQ(c.AsCheckSet(), (TCheckElementSet{ceServices, ceConsists, cePath, ceTrainset}));
}

TEST_F(Settings, RoundTripAndFileForm)
{
    // A leading comment, DebugMode=1 and an unknown key are written first, and all of them must
    // survive WriteIni.
    start("; kept as written\n[General]\nDebugMode=1\nsomethingelse=kept\n");
    EXPECT_TRUE(AppConfig.debugMode);
    TAppConfigurator &c = AppConfig;
    c.ActiveLanguage = 2;
    c.BackupFormat = QStringLiteral("%actfn%");
    c.BackupDirDeep = 0;
    c.BackupSFX = true;
    c.BackupFormatPS = QStringLiteral("%tsdir%");
    c.BackupDirDeepPS = 4;
    c.BackupSFXPS = true;
    c.extractDir = QStringLiteral("C:\\Games\\MSTS");
    c.extractDirPS = QStringLiteral("D:\\Train Simulator");
    // The text mixes blanks and a quoted name, and the list is sorted when stored, as the written
    // syntaxext line shows.
    c.SetExtListFromCommaText(QStringLiteral("wag eng \"my ext\""));
    c.delToRec = false;
    c.errIgnore = true;
    c.closeAct = true;
    c.leaveCon = true;
    c.showReport = false;
    c.statInConMan = false;
    c.askOnInstall = false;
    c.askOnDel = false;
    c.checkTrainset = false;
    c.checkCab = c.checkSounds = c.checkShape = c.checkShapeDef = true;
    c.ignoreVer = true;
    c.instHistCount = 9;
    c.onlineDBLink = QStringLiteral("https://example.org/?q=%tsfe%");
    const QString second = root + QStringLiteral("/Second");
    QDir().mkpath(second);
    // AddMSTSPath returns the new entry's index, 1 after msts at 0. Making that entry current
    // moves MSTSDir to it on the next read.
    c.CurrentMSTSPath = c.AddMSTSPath(second);
    c.unusedConsDir = root + QStringLiteral("/unused");
    c.debugMode = false; // never written: the file keeps its 1
    ASSERT_TRUE(c.WriteIni());

    const QString text = QString::fromUtf8(readAll(iniFile));
    // The head of the file stays byte for byte, and keys written by WriteIni appear in lower case.
    EXPECT_TRUE(text.startsWith(QStringLiteral("; kept as written\n[General]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("DebugMode=1\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("somethingelse=kept\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("debugmode=0"), Qt::CaseInsensitive));
    EXPECT_TRUE(text.contains(QStringLiteral("backupsfx=1\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("deltorecycle=0\n")));
    // A name holding a blank is quoted when written.
    EXPECT_TRUE(text.contains(QStringLiteral("syntaxext=eng,\"my ext\",wag\n")));
    // The installations list is written under the keys path0 and path1, in list order.
    EXPECT_TRUE(text.contains(QStringLiteral("[mstspaths]\npath0=") + msts +
                              QStringLiteral("\npath1=") + second + u'\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("currentmstspath=1\n")));

    AppConfig.Reset();
    AppConfig.ProgramDir = programDir;
    start();
    EXPECT_EQ(c.ActiveLanguage, 2);
    EXPECT_EQ(c.BackupFormat, QStringLiteral("%actfn%"));
    EXPECT_EQ(c.BackupDirDeep, 0);
    EXPECT_TRUE(c.BackupSFX);
    EXPECT_EQ(c.BackupFormatPS, QStringLiteral("%tsdir%"));
    EXPECT_EQ(c.BackupDirDeepPS, 4);
    EXPECT_TRUE(c.BackupSFXPS);
    EXPECT_EQ(c.extractDir, QStringLiteral("C:\\Games\\MSTS"));
    EXPECT_EQ(c.extractDirPS, QStringLiteral("D:\\Train Simulator"));
    EXPECT_EQ(c.ExtList, (QStringList{QStringLiteral("eng"), QStringLiteral("my ext"),
                                      QStringLiteral("wag")}));
    // Checks all eight flags at once: each must come back with the value it was given before
    // writing.
    EXPECT_FALSE(c.delToRec || !c.errIgnore || !c.closeAct || !c.leaveCon || c.showReport ||
                 c.statInConMan || c.askOnInstall || c.askOnDel);
    // The four checks switched on appear, trainset is gone, and services, consists and paths stay.
    EXPECT_EQ(c.AsCheckSet(), (TCheckElementSet{ceServices, ceConsists, cePath, ceCab, ceSounds,
                                                ceShape, ceShapeDef}));
    EXPECT_TRUE(c.ignoreVer);
    EXPECT_EQ(c.instHistCount, 9);
    EXPECT_EQ(c.onlineDBLink, QStringLiteral("https://example.org/?q=%tsfe%"));
    EXPECT_EQ(c.CurrentMSTSPath, 1);
    EXPECT_EQ(c.MSTSDir, second);
    EXPECT_EQ(c.MSTSPaths.size(), 2);
    EXPECT_EQ(c.unusedConsDir, root + QStringLiteral("/unused"));
    // The true comes from the kept DebugMode=1 line, not from the false set before writing.
    EXPECT_TRUE(c.debugMode);
}

TEST_F(Settings, ValuesThatDoNotReadGiveDefaults)
{
    // Each bad value is a form that readInteger rejects: a word, an empty value, trailing letters
    // and a number too large for int. deltorecycle=0 is a valid value mixed in with them.
    start("[general]\nbackupdirdeep=three\nbackupsfx=yes\nshowreport=\ndeltorecycle=0\n"
          "closeact=-1\n[language]\nlanguage=2x\n[installerwindow]\nhistorycount=99999999999\n");
    EXPECT_EQ(AppConfig.BackupDirDeep, 3);
    EXPECT_FALSE(AppConfig.BackupSFX);
    EXPECT_TRUE(AppConfig.showReport);
    // A valid value next to the bad ones still reads, and it overrides the default true.
    EXPECT_FALSE(AppConfig.delToRec);
    EXPECT_TRUE(AppConfig.closeAct); // any non-zero value is true
    EXPECT_EQ(AppConfig.ActiveLanguage, 1);
    // The too-large count gives the default 4, so an overflow counts as unreadable rather than as
    // a large number.
    EXPECT_EQ(AppConfig.instHistCount, 4);
}

TEST_F(Settings, InstallationsList)
{
    const QString a = root + QStringLiteral("/A");
    const QString b = root + QStringLiteral("/B");
    QDir().mkpath(a);
    QDir().mkpath(b);
    struct Case
    {
        const char *name;
        QByteArray ini;
        int current;
        QString dir;
    };
    // Keys with no pathN pattern. Entries are taken in file order, so b is at index 1.
    const QByteArray list =
        "[MSTSPaths]\nfirst=" + QFile::encodeName(a) + "\nx=" + QFile::encodeName(b) + "\n";
    // An index past the end is pulled back to the last one (7 gives 1). A negative index leaves no
    // current installation and an empty MSTSDir.
    const Case cases[] = {
        {"keys of any name", list + "[general]\ncurrentmstspath=1\n", 1, b},
        {"past the end: the last", list + "[general]\ncurrentmstspath=7\n", 1, b},
        {"negative: none", list + "[general]\ncurrentmstspath=-1\n", -1, QString()},
        // Only the registry folder is checked; a stale entry does not stop start-up.
        {"missing folder", "[mstspaths]\npath0=" + QFile::encodeName(root) + "/gone\n", 0,
         root + QStringLiteral("/gone")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(c.ini);
        EXPECT_TRUE(started);
        EXPECT_EQ(AppConfig.CurrentMSTSPath, c.current);
        EXPECT_EQ(AppConfig.MSTSDir, c.dir);
        EXPECT_EQ(AppConfig.unusedConsDir, c.dir); // its default follows the current one
    }

    // Rewriting renames the keys to path0 and path1 and keeps their order and values.
    start(list);
    ASSERT_TRUE(AppConfig.WriteIni());
    const TIniFile ini(iniFile);
    EXPECT_EQ(ini.readSection(QStringLiteral("mstspaths")),
              (QStringList{QStringLiteral("path0"), QStringLiteral("path1")}));
    EXPECT_EQ(ini.readString(QStringLiteral("mstspaths"), QStringLiteral("path1")), b);
}

TEST_F(Settings, SyntaxExtensionCommaText)
{
    struct Case
    {
        const char *text;
        const char *items; // joined with '|'
        const char *written;
    };
    // Commas and blanks both separate items. Duplicates are dropped ignoring case, keeping the
    // first met (ENG over eng), and items are sorted ignoring case. Quotes group text that holds
    // blanks or commas, a doubled quote inside them stands for one quote, and empty items vanish.
    const Case cases[] = {
        {"sd, sd  w", "sd|w", "sd,w"},
        {"wag,ENG eng, act", "act|ENG|wag", "act,ENG,wag"},
        {"\"a b\", \"c,d\" x", "a b|c,d|x", "\"a b\",\"c,d\",x"},
        {"\"say \"\"hi\"\"\"", "say \"hi\"", "\"say \"\"hi\"\"\""},
        {" , ,", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        AppConfig.SetExtListFromCommaText(QString::fromUtf8(c.text));
        EXPECT_EQ(AppConfig.ExtList.join(u'|'), QString::fromUtf8(c.items));
        EXPECT_EQ(AppConfig.ExtListCommaText(), QString::fromUtf8(c.written));
        // What is written reads back the same.
        EXPECT_EQ(splitCommaText(AppConfig.ExtListCommaText()), AppConfig.ExtList);
    }
}

TEST_F(Settings, ListSections)
{
    // No start() is needed here: the list methods work on the settings file through
    // AppConfig.Ini().
    useIni("[archive]\nfoo=/backups/one\n[installerhistory]\na=/p/1.apk\nb=/p/2.apk\nc=/p/3.apk\n");
    // Archive folders: without the trailing delimiter, once ignoring case.
    EXPECT_TRUE(AppConfig.AddArchiveDir(QStringLiteral("/backups/two/")));
    // Already present once case is ignored, so the list stays at two entries, yet the call still
    // returns true.
    EXPECT_TRUE(AppConfig.AddArchiveDir(QStringLiteral("/BACKUPS/ONE")));
    EXPECT_EQ(AppConfig.ArchiveDirs(),
              (QStringList{QStringLiteral("/backups/one"), QStringLiteral("/backups/two")}));
    // Writing numbers the section's keys dir0, dir1, replacing the name foo that the file had.
    EXPECT_EQ(AppConfig.Ini().readSection(QStringLiteral("archive")),
              (QStringList{QStringLiteral("dir0"), QStringLiteral("dir1")}));
    EXPECT_TRUE(AppConfig.SetBackupLastDir(QStringLiteral("/backups/two")));
    EXPECT_EQ(AppConfig.BackupLastDir(), QStringLiteral("/backups/two"));

    // Installer history: the most recent first, a file opened again moves to
    // the front, at most historycount entries.
    AppConfig.instHistCount = 3;
    // 3.apk was already the third entry, so adding it again moves it to the front without adding a
    // copy.
    EXPECT_TRUE(AppConfig.AddInstallerHistory(QStringLiteral("/p/3.apk")));
    EXPECT_EQ(AppConfig.InstallerHistory(),
              (QStringList{QStringLiteral("/p/3.apk"), QStringLiteral("/p/1.apk"),
                           QStringLiteral("/p/2.apk")}));
    // With three allowed, a fourth entry pushes the oldest, 2.apk, out.
    EXPECT_TRUE(AppConfig.AddInstallerHistory(QStringLiteral("/p/4.apk")));
    EXPECT_EQ(AppConfig.InstallerHistory(),
              (QStringList{QStringLiteral("/p/4.apk"), QStringLiteral("/p/3.apk"),
                           QStringLiteral("/p/1.apk")}));
    EXPECT_EQ(
        AppConfig.Ini().readSection(QStringLiteral("installerhistory")),
        (QStringList{QStringLiteral("file0"), QStringLiteral("file1"), QStringLiteral("file2")}));
    // Lowering instHistCount shortens what InstallerHistory returns at once, with no further
    // write.
    AppConfig.instHistCount = 1;
    EXPECT_EQ(AppConfig.InstallerHistory(), QStringList{QStringLiteral("/p/4.apk")});
}

TEST_F(Settings, WindowSections)
{
    useIni("[consistswindow]\nx=10\ny=20\nw=300\nh=200\n"
           "[trainsetwindow]\nx=oops\nw=640\n"
           "[saveswindow]\nviewmode=2\n");
    const QSize work(1000, 700);
    struct Case
    {
        const char *section;
        QSize designed;
        std::optional<QPoint> designedPos;
        TWindowPlace want;
    };
    // Centring subtracts the size from the 1000x700 work area and halves the rest. 501x399 gives x
    // = 499/2 = 249 and y = 301/2 = 150. 1201x901 gives -201/2 = -100 for both. For
    // trainsetwindow, the bad x is replaced by centring on the designed width 600, giving 200,
    // while w=640 from the file is kept. actwindow has no saved place, so the designed position is
    // used.
    const Case cases[] = {
        {"consistswindow", {500, 400}, std::nullopt, {10, 20, 300, 200}},
        // Centred with the designed size, remainder dropped.
        {"mainwindow", {501, 399}, std::nullopt, {249, 150, 501, 399}},
        // Larger than the work area: a negative place (truncated toward zero).
        {"timetablewindow", {1201, 901}, std::nullopt, {-100, -100, 1201, 901}},
        // A bad value gives its default; centring uses the designed width.
        {"trainsetwindow", {600, 300}, std::nullopt, {200, 200, 640, 300}},
        {"actwindow", {400, 300}, QPoint(5, 6), {5, 6, 400, 300}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.section);
        const TWindowPlace p = AppConfig.ReadWindowPlace(QString::fromLatin1(c.section), c.designed,
                                                         work, c.designedPos);
        EXPECT_EQ(p.x, c.want.x);
        EXPECT_EQ(p.y, c.want.y);
        EXPECT_EQ(p.w, c.want.w);
        EXPECT_EQ(p.h, c.want.h);
    }

    // Writes 1,2,3,4 and reads it back with a designed size of 9x9, which would win if nothing had
    // been saved.
    ASSERT_TRUE(AppConfig.WriteWindowPlace(IniSections::graphWindow(), {1, 2, 3, 4}));
    const TWindowPlace back = AppConfig.ReadWindowPlace(IniSections::graphWindow(), {9, 9}, work);
    // Packs the four fields into one number: 1 + 2*10 + 3*100 + 4*1000 = 4321, so a field in the
    // wrong place changes it.
    EXPECT_EQ(back.x + back.y * 10 + back.w * 100 + back.h * 1000, 4321);

    // viewmode=2 in [saveswindow] reads as svmList.
    AppConfig.ReadSavesViewMode();
    EXPECT_EQ(AppConfig.savesViewMode, svmList);
    AppConfig.savesViewMode = svmNone;
    ASSERT_TRUE(AppConfig.WriteSavesViewMode());
    // svmTree is set between the write and the read, so only the read can bring svmNone back.
    AppConfig.savesViewMode = svmTree;
    AppConfig.ReadSavesViewMode();
    EXPECT_EQ(AppConfig.savesViewMode, svmNone);
}

namespace {

// Uses the plain fixture without start(), so no installation is known until MSTSDir is set by
// hand.
TEST_F(ConfigFixture, DialogsStartWhereTheUserWorks)
{
    const QString home = QDir::homePath();
    // Before any settings file or installation: the home folder, never the
    // working folder.
    EXPECT_EQ(DialogFolders::start(DialogFolders::packages()), home);
    // With a settings file but nothing remembered yet, the installation folder is where dialogs
    // start.
    useIni();
    AppConfig.MSTSDir = msts;
    EXPECT_EQ(DialogFolders::start(DialogFolders::packages()), msts);

    // A file chosen: its folder, for that kind only; a folder chosen: itself.
    const QString work = root + QStringLiteral("/work");
    touch(work + QStringLiteral("/a.apk"));
    // Remembering a file keeps its folder. A folder is kept as itself, and each kind keeps its own
    // entry.
    DialogFolders::remember(DialogFolders::packages(), work + QStringLiteral("/a.apk"));
    DialogFolders::remember(DialogFolders::checkedFiles(), work);
    // An empty choice records nothing, so tables still start at the installation.
    DialogFolders::remember(DialogFolders::tables(), QString()); // cancelled
    EXPECT_EQ(DialogFolders::start(DialogFolders::packages()), work);
    EXPECT_EQ(DialogFolders::start(DialogFolders::checkedFiles()), work);
    EXPECT_EQ(DialogFolders::start(DialogFolders::tables()), msts);

    // A remembered folder that has gone falls back to the installation, and
    // a gone installation to the home folder.
    ASSERT_TRUE(QDir(work).removeRecursively());
    EXPECT_EQ(DialogFolders::start(DialogFolders::packages()), msts);
    // A folder that does not exist counts as no installation.
    AppConfig.MSTSDir = root + QStringLiteral("/gone");
    EXPECT_EQ(DialogFolders::start(DialogFolders::packages()), home);
}

} // namespace
