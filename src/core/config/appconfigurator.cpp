#include "core/config/appconfigurator.h"

#include "core/i18n/messages.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"
#include "core/config/registry.h"
#include "text/textcodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

TAppConfigurator AppConfig;

namespace {

const char *const LocalizationFileName = "Localization.sil";
const char *const DatabaseFileName = "VNDB.db";

// Folders are kept with '/' and without a trailing separator.
QString normalFolder(const QString &dir)
{
    if (dir.trimmed().isEmpty())
        return QString();
    QString d = QDir::fromNativeSeparators(dir.trimmed());
#ifndef Q_OS_WIN
    // A folder written on Windows ("C:\MSTS") has backslashes.
    if (!d.contains(u'/') || (d.size() > 1 && d.at(1) == u':'))
        d.replace(u'\\', u'/');
#endif
    d = QDir::cleanPath(d);
    const QString onDisk = resolvePath(d);
    return onDisk.isEmpty() ? d : onDisk;
}

QString withoutTrailingDelimiter(const QString &dir)
{
    QString d = dir;
    while (d.size() > 1 && (d.endsWith(u'/') || d.endsWith(u'\\')) &&
           !(d.size() == 3 && d.at(1) == u':'))
        d.chop(1);
    return d;
}

// Whether the settings can live at `file` in the program's folder. Permission
// bits do not tell (Windows ACLs, read-only mounts, a file left read-only), so
// an existing file must open for writing and a new one must be creatable.
bool takesSettings(const QString &dir, const QString &file)
{
    if (QFileInfo::exists(file)) {
        QFile f(file);
        return f.open(QIODevice::ReadWrite); // opening does not change it
    }
    if (!QFileInfo(dir).isDir())
        return false;
    QTemporaryFile probe(dir + QStringLiteral("/.velnor-probe-XXXXXX"));
    return probe.open(); // removed again when `probe` goes
}

Qt::CaseSensitivity fileNameCase()
{
#ifdef Q_OS_WIN
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

} // namespace

QString TAppConfigurator::DefaultBackupFormat()
{
    return QStringLiteral("%actdn% %yyyy%.%MM%.%dd%  %hh%.%mm%.%ss%");
}

QString TAppConfigurator::DefaultBackupFormatPS()
{
    return QStringLiteral("%tsdir% %yyyy%.%MM%.%dd%  %hh%.%mm%.%ss%");
}

QString TAppConfigurator::DefaultSyntaxExt()
{
    return QStringLiteral("act, con, cvf, eng, env, haz, mkr, pat, rdb, ref, rit, sd, sms, srv, "
                          "td, tdb, tit, trf, trk, w, wag, ws");
}

QString TAppConfigurator::DefaultOnlineLink()
{
    return QStringLiteral("https://msts-rollingstock.example.org/search?e=%tsfnwe%&f=%tsdir%");
}

QString TAppConfigurator::DefaultAnsiCodePage()
{
    return QStringLiteral("windows-1251");
}

TAppConfigurator::TAppConfigurator()
{
    Reset();
}

TAppConfigurator::~TAppConfigurator() = default;

void TAppConfigurator::Reset()
{
    IniFile.clear();
    MSTSDir.clear();
    RarDir.clear();
    BackupDir.clear();
    BackupFormat = DefaultBackupFormat();
    BackupDirDeep = 3;
    BackupSFX = false;
    BackupFormatPS = DefaultBackupFormatPS();
    BackupDirDeepPS = 1;
    BackupSFXPS = false;
    errIgnore = false;
    extractDir.clear();
    extractDirPS.clear();
    checkTrainset = true;
    checkCab = false;
    checkSounds = false;
    checkShape = false;
    checkShapeDef = false;
    delToRec = true;
    closeAct = false;
    leaveCon = false;
    showReport = true;
    askOnInstall = true;
    askOnDel = true;
    statInConMan = true;
    ActiveLanguage = 1;
    ignoreVer = false;
    instHistCount = 4;
    onlineDBLink = DefaultOnlineLink();
    SetExtListFromCommaText(DefaultSyntaxExt());
    debugMode = false;
    savesViewMode = svmTree;
    MSTSPaths.clear();
    CurrentMSTSPath = 0;
    unusedConsDir.clear();
    ProgramDir.clear();
    StartupStopped = false;
    AnsiCodePage = DefaultAnsiCodePage();
    ReportMissingArchiver = true;
    MSTSDirOverride.clear();
}

TIniFile TAppConfigurator::Ini() const
{
    return TIniFile(IniFile);
}

// ---------------------------------------------------------------------------
// Start-up

void TAppConfigurator::Init(const QString &iniOverride)
{
    if (ProgramDir.isEmpty())
        ProgramDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                  : QDir::currentPath();
    ProgramDir = withoutTrailingDelimiter(QDir::fromNativeSeparators(ProgramDir));
    if (!iniOverride.isEmpty()) {
        IniFile = QFileInfo(iniOverride).absoluteFilePath();
        return;
    }
    // Both front ends share one settings file, named after the program
    // ("velnor.ini"); without an application name, after the program file.
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty()) {
        name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot >= 0)
            name.truncate(dot);
    }
    name += QStringLiteral(".ini");
    const QString beside = ProgramDir + u'/' + name;
    if (takesSettings(ProgramDir, beside)) {
        IniFile = beside;
    } else {
        // Installed where the user may not write: keep the settings with the
        // user's configuration.
        IniFile = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u'/' +
                  name;
    }
}

bool TAppConfigurator::CheckLozalization()
{
    if (fileExists(ProgramDir + u'/' + QLatin1String(LocalizationFileName)))
        return true;
    // The message texts come from that very file, so this one is fixed.
    prompter()->message(PromptIcon::Error, fmt(QStringLiteral("%s not found!"),
                                               QLatin1String(LocalizationFileName)));
    StartupStopped = true;
    return false;
}

bool TAppConfigurator::CheckDB()
{
    if (fileExists(ProgramDir + u'/' + QLatin1String(DatabaseFileName)))
        return true;
    // Without the localization file the message text is empty or the key's
    // own name; say what is missing all the same.
    const QString pattern = sMappingNotFound2.contains(u'%') ? sMappingNotFound2
                                                            : QStringLiteral("%s not found!");
    prompter()->message(PromptIcon::Error, fmt(pattern, QLatin1String(DatabaseFileName)));
    StartupStopped = true;
    return false;
}

bool TAppConfigurator::FillDirs()
{
    MSTSDir.clear();
    RarDir.clear();
    const QString regKeyMSTS = QString::fromUtf16(RegKeyMSTS);
    const QString regValue = QString::fromUtf16(RegValuePath);
    {
        if (!MSTSDirOverride.isEmpty()) {
            MSTSDir = normalFolder(MSTSDirOverride);
        } else if (const QString env = qEnvironmentVariable(MSTSDirEnvironmentVariable);
                   !env.trimmed().isEmpty()) {
            MSTSDir = normalFolder(env);
        } else {
            TRegistry reg;
            if (reg.OpenKey(regKeyMSTS, false) && reg.ValueExists(regValue))
                MSTSDir = normalFolder(reg.ReadString(regValue));
        }
        TRegistry reg;
        if (reg.OpenKey(QString::fromUtf16(RegKeyWinRar), false) && reg.ValueExists(regValue))
            RarDir = normalFolder(reg.ReadString(regValue));
        if (RarDir.isEmpty())
            RarDir = archiverFolderOnPath();
    }

    if (MSTSDir.isEmpty()) {
        const QString chosen = prompter()->chooseFolder(sDirNotRegistered, QString());
        if (chosen.isEmpty()) {
            StartupStopped = true;
            return false;
        }
        MSTSDir = normalFolder(chosen);
        TRegistry reg;
        if (reg.OpenKey(regKeyMSTS, true))
            reg.WriteString(regValue, QDir::toNativeSeparators(MSTSDir)); // failure not reported
    } else if (!dirExists(MSTSDir)) {
        prompter()->message(PromptIcon::Warning,
                            fmt(sGamePathNotExists, QDir::toNativeSeparators(MSTSDir)));
        StartupStopped = true;
        return false;
    }

    if (RarDir.isEmpty() && ReportMissingArchiver)
        prompter()->message(PromptIcon::Information, sWinRarNotFound);
    return true;
}

void TAppConfigurator::ReadIni()
{
    const TIniFile ini(IniFile);
    const QString &general = IniSections::general();

    // The code page comes first: everything read afterwards may depend on it.
    AnsiCodePage = ini.readString(general, QStringLiteral("ansicodepage"), DefaultAnsiCodePage());
#ifndef Q_OS_WIN
    if (!SetAnsiCodePageName(AnsiCodePage))
        SetAnsiCodePageName(DefaultAnsiCodePage());
#endif

    ActiveLanguage = ini.readInteger(QStringLiteral("language"), QStringLiteral("language"), 1);
    BackupFormat = ini.readString(general, QStringLiteral("backupnameformat"), DefaultBackupFormat());
    BackupDirDeep = ini.readInteger(general, QStringLiteral("backupdirdeep"), 3);
    BackupSFX = ini.readBool(general, QStringLiteral("backupsfx"), false);
    BackupFormatPS = ini.readString(general, QStringLiteral("backupnameformatts"), DefaultBackupFormatPS());
    BackupDirDeepPS = ini.readInteger(general, QStringLiteral("backupdirdeepts"), 1);
    BackupSFXPS = ini.readBool(general, QStringLiteral("backupsfxts"), false);
    // Still the registry's folder here.
    extractDir = ini.readString(general, QStringLiteral("extractdir"), MSTSDir);
    extractDirPS = ini.readString(general, QStringLiteral("extractdirts"), MSTSDir);
    SetExtListFromCommaText(ini.readString(general, QStringLiteral("syntaxext"), DefaultSyntaxExt()));
    delToRec = ini.readBool(general, QStringLiteral("deltorecycle"), true);
    errIgnore = ini.readBool(general, QStringLiteral("ignoreerrors"), false);
    closeAct = ini.readBool(general, QStringLiteral("closeact"), false);
    leaveCon = ini.readBool(general, QStringLiteral("leaveconsists"), false);
    showReport = ini.readBool(general, QStringLiteral("showreport"), true);
    statInConMan = ini.readBool(general, QStringLiteral("statinconmanager"), true);
    askOnInstall = ini.readBool(QStringLiteral("ask"), QStringLiteral("askoninstall"), true);
    askOnDel = ini.readBool(QStringLiteral("ask"), QStringLiteral("askondel"), true);
    checkTrainset = ini.readBool(QStringLiteral("control"), QStringLiteral("trainset"), true);
    checkCab = ini.readBool(QStringLiteral("control"), QStringLiteral("cab"), false);
    checkSounds = ini.readBool(QStringLiteral("control"), QStringLiteral("sounds"), false);
    checkShape = ini.readBool(QStringLiteral("control"), QStringLiteral("shapes"), false);
    checkShapeDef = ini.readBool(QStringLiteral("control"), QStringLiteral("shapedefn"), false);
    ignoreVer = ini.readBool(IniSections::installerWindow(), QStringLiteral("ignorever"), false);
    instHistCount = ini.readInteger(IniSections::installerWindow(), QStringLiteral("historycount"), 4);
    onlineDBLink = ini.readString(QStringLiteral("online"), QStringLiteral("link"), DefaultOnlineLink());

    // The installations: every line of the section, whatever its key.
    MSTSPaths.clear();
    for (const auto &kv : ini.readSectionValues(IniSections::mstsPaths()))
        MSTSPaths.append(kv.first + u'=' + kv.second);
    if (MSTSPaths.isEmpty())
        MSTSPaths.prepend(QStringLiteral("var=") + MSTSDir);
    CurrentMSTSPath = std::min(ini.readInteger(general, QStringLiteral("currentmstspath"), 0),
                               int(MSTSPaths.size()) - 1);
    MSTSDir = CurrentMSTSPath < 0 ? QString() : normalFolder(MSTSPathAt(CurrentMSTSPath));
    if (!MSTSDirOverride.isEmpty())
        MSTSDir = normalFolder(MSTSDirOverride);

    debugMode = ini.readBool(general, QStringLiteral("debugmode"), false);
    unusedConsDir = ini.readString(general, QStringLiteral("unusedconsdir"), MSTSDir);
}

bool TAppConfigurator::WriteIni()
{
    TIniFile ini(IniFile);
    const QString &general = IniSections::general();
    ini.beginUpdate();
    ini.writeInteger(QStringLiteral("language"), QStringLiteral("language"), ActiveLanguage);
    ini.writeString(general, QStringLiteral("backupnameformat"), BackupFormat);
    ini.writeInteger(general, QStringLiteral("backupdirdeep"), BackupDirDeep);
    ini.writeBool(general, QStringLiteral("backupsfx"), BackupSFX);
    ini.writeString(general, QStringLiteral("backupnameformatts"), BackupFormatPS);
    ini.writeInteger(general, QStringLiteral("backupdirdeepts"), BackupDirDeepPS);
    ini.writeBool(general, QStringLiteral("backupsfxts"), BackupSFXPS);
    ini.writeString(general, QStringLiteral("extractdir"), extractDir);
    ini.writeString(general, QStringLiteral("extractdirts"), extractDirPS);
    ini.writeString(general, QStringLiteral("syntaxext"), ExtListCommaText());
    ini.writeBool(general, QStringLiteral("deltorecycle"), delToRec);
    ini.writeBool(general, QStringLiteral("ignoreerrors"), errIgnore);
    ini.writeBool(general, QStringLiteral("closeact"), closeAct);
    ini.writeBool(general, QStringLiteral("leaveconsists"), leaveCon);
    ini.writeBool(general, QStringLiteral("showreport"), showReport);
    ini.writeBool(general, QStringLiteral("statinconmanager"), statInConMan);
    ini.writeBool(QStringLiteral("ask"), QStringLiteral("askoninstall"), askOnInstall);
    ini.writeBool(QStringLiteral("ask"), QStringLiteral("askondel"), askOnDel);
    ini.writeBool(QStringLiteral("control"), QStringLiteral("trainset"), checkTrainset);
    ini.writeBool(QStringLiteral("control"), QStringLiteral("cab"), checkCab);
    ini.writeBool(QStringLiteral("control"), QStringLiteral("sounds"), checkSounds);
    ini.writeBool(QStringLiteral("control"), QStringLiteral("shapes"), checkShape);
    ini.writeBool(QStringLiteral("control"), QStringLiteral("shapedefn"), checkShapeDef);
    ini.writeBool(IniSections::installerWindow(), QStringLiteral("ignorever"), ignoreVer);
    ini.writeInteger(IniSections::installerWindow(), QStringLiteral("historycount"), instHistCount);
    ini.writeString(general, QStringLiteral("unusedconsdir"), unusedConsDir);
    ini.writeString(general, QStringLiteral("ansicodepage"), AnsiCodePage);
    // "debugmode" is never written: it is switched on by editing the file.

    ini.eraseSection(IniSections::mstsPaths());
    for (qsizetype i = 0; i < MSTSPaths.size(); ++i)
        ini.writeString(IniSections::mstsPaths(), QStringLiteral("path%1").arg(i),
                        LineValue(MSTSPaths.at(i)));
    ini.writeInteger(general, QStringLiteral("currentmstspath"), CurrentMSTSPath);
    ini.writeString(QStringLiteral("online"), QStringLiteral("link"), onlineDBLink);
    return ini.endUpdate();
}

TCheckElementSet TAppConfigurator::AsCheckSet() const
{
    TCheckElementSet set{ceServices, ceConsists, cePath};
    if (checkTrainset)
        set.insert(ceTrainset);
    if (checkCab)
        set.insert(ceCab);
    if (checkSounds)
        set.insert(ceSounds);
    if (checkShape)
        set.insert(ceShape);
    if (checkShapeDef)
        set.insert(ceShapeDef);
    return set;
}

bool TAppConfigurator::Startup(const QString &iniOverride)
{
    StartupStopped = false;
    Init(iniOverride);
    CheckLozalization();
    CheckDB();
    FillDirs();
    ReadIni();
    return !StartupStopped;
}

// ---------------------------------------------------------------------------
// Installations and extensions

QString TAppConfigurator::LineValue(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.mid(eq + 1);
}

QString TAppConfigurator::MSTSPathAt(int index) const
{
    if (index < 0 || index >= MSTSPaths.size())
        return QString();
    return LineValue(MSTSPaths.at(index));
}

int TAppConfigurator::AddMSTSPath(const QString &dir)
{
    MSTSPaths.append(QStringLiteral("var=") + dir);
    return int(MSTSPaths.size()) - 1;
}

void TAppConfigurator::SetExtList(const QStringList &items)
{
    QStringList sorted;
    for (const QString &item : items) {
        const QString t = item.trimmed();
        if (t.isEmpty())
            continue;
        const auto pos = std::lower_bound(sorted.begin(), sorted.end(), t,
                                          [](const QString &a, const QString &b) {
                                              return a.compare(b, Qt::CaseInsensitive) < 0;
                                          });
        if (pos != sorted.end() && pos->compare(t, Qt::CaseInsensitive) == 0)
            continue;
        sorted.insert(pos, t);
    }
    ExtList = sorted;
}

void TAppConfigurator::SetExtListFromCommaText(const QString &commaText)
{
    SetExtList(splitCommaText(commaText));
}

QString TAppConfigurator::ExtListCommaText() const
{
    return joinCommaText(ExtList);
}

// ---------------------------------------------------------------------------
// List sections

QStringList TAppConfigurator::ReadListSection(const QString &section) const
{
    QStringList values;
    for (const auto &kv : Ini().readSectionValues(section))
        values.append(kv.second);
    return values;
}

bool TAppConfigurator::WriteListSection(const QString &section, const QString &keyPrefix,
                                        const QStringList &values)
{
    TIniFile ini(IniFile);
    ini.beginUpdate();
    ini.eraseSection(section);
    for (qsizetype i = 0; i < values.size(); ++i)
        ini.writeString(section, keyPrefix + QString::number(i), values.at(i));
    return ini.endUpdate();
}

QStringList TAppConfigurator::ArchiveDirs() const
{
    return ReadListSection(IniSections::archive());
}

bool TAppConfigurator::AddArchiveDir(const QString &dir)
{
    const QString d = withoutTrailingDelimiter(dir.trimmed());
    if (d.isEmpty())
        return true;
    QStringList dirs = ArchiveDirs();
    for (const QString &existing : dirs)
        if (existing.compare(d, Qt::CaseInsensitive) == 0)
            return true;
    dirs.append(d);
    return WriteListSection(IniSections::archive(), QStringLiteral("dir"), dirs);
}

QString TAppConfigurator::BackupLastDir() const
{
    return Ini().readString(IniSections::general(), QStringLiteral("backuplastdir"));
}

bool TAppConfigurator::SetBackupLastDir(const QString &dir)
{
    TIniFile ini(IniFile);
    return ini.writeString(IniSections::general(), QStringLiteral("backuplastdir"), dir);
}

QStringList TAppConfigurator::InstallerHistory() const
{
    QStringList files = ReadListSection(IniSections::installerHistory());
    if (files.size() > std::max(instHistCount, 0))
        files = files.mid(0, std::max(instHistCount, 0));
    return files;
}

bool TAppConfigurator::AddInstallerHistory(const QString &file)
{
    if (file.isEmpty())
        return true;
    QStringList files = ReadListSection(IniSections::installerHistory());
    files.removeIf([&](const QString &f) { return f.compare(file, fileNameCase()) == 0; });
    files.prepend(file);
    if (files.size() > std::max(instHistCount, 0))
        files = files.mid(0, std::max(instHistCount, 0));
    return WriteListSection(IniSections::installerHistory(), QStringLiteral("file"), files);
}

// ---------------------------------------------------------------------------
// Window sections

TWindowPlace TAppConfigurator::ReadWindowPlace(const QString &section, const QSize &designedSize,
                                               const QSize &workArea,
                                               std::optional<QPoint> designedPos) const
{
    const TIniFile ini(IniFile);
    const int defX = designedPos ? designedPos->x()
                                 : (workArea.width() - designedSize.width()) / 2;
    const int defY = designedPos ? designedPos->y()
                                 : (workArea.height() - designedSize.height()) / 2;
    TWindowPlace place;
    place.x = ini.readInteger(section, QStringLiteral("x"), defX);
    place.y = ini.readInteger(section, QStringLiteral("y"), defY);
    place.w = ini.readInteger(section, QStringLiteral("w"), designedSize.width());
    place.h = ini.readInteger(section, QStringLiteral("h"), designedSize.height());
    return place;
}

bool TAppConfigurator::WriteWindowPlace(const QString &section, const TWindowPlace &place)
{
    TIniFile ini(IniFile);
    ini.beginUpdate();
    ini.writeInteger(section, QStringLiteral("x"), place.x);
    ini.writeInteger(section, QStringLiteral("y"), place.y);
    ini.writeInteger(section, QStringLiteral("w"), place.w);
    ini.writeInteger(section, QStringLiteral("h"), place.h);
    return ini.endUpdate();
}

void TAppConfigurator::ReadSavesViewMode()
{
    const int mode = Ini().readInteger(IniSections::savesWindow(), QStringLiteral("viewmode"), int(svmTree));
    savesViewMode = (mode >= int(svmNone) && mode <= int(svmList)) ? TSaveViewMode(mode) : svmTree;
}

bool TAppConfigurator::WriteSavesViewMode()
{
    TIniFile ini(IniFile);
    return ini.writeInteger(IniSections::savesWindow(), QStringLiteral("viewmode"), int(savesViewMode));
}
