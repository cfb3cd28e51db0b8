// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/appconfigurator.h"

#include "core/i18n/messages.h"
#include "core/msts/mstspaths.h"
#include "core/platform/apppaths.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"
#include "core/config/registry.h"
#include "core/config/settingstable.h"
#include "text/textcodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

// The program-wide configuration. Its constructor runs Reset, so every table setting holds its
// default before Startup or Init runs.
TAppConfigurator AppConfig;

namespace {

const char *const LocalizationFileName = "Localization.sil";
const char *const DatabaseFileName = "VNDB.db";

// Folders are kept with '/' and without a trailing separator.
QString normalFolder(const QString &dir)
{
    // Blank input means no folder and yields an empty string rather than a path.
    if (dir.trimmed().isEmpty())
        return QString();
    // Outside Windows, backslashes become slashes only when the text has no slash at all or has a
    // drive colon second. So "C:\MSTS" becomes "C:/MSTS", while a POSIX path whose names contain a
    // backslash keeps it.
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

// Strips trailing slashes and backslashes but never a lone root character or a drive root:
// "D:\Games\\" gives "D:\Games", while "C:\" and "/" stay as they are.
QString withoutTrailingDelimiter(const QString &dir)
{
    QString d = dir;
    while (d.size() > 1 && (d.endsWith(u'/') || d.endsWith(u'\\')) &&
           !(d.size() == 3 && d.at(1) == u':'))
        d.chop(1);
    return d;
}

// Used by the installer history, so that file names count as equal under the platform's usual
// rule.
Qt::CaseSensitivity fileNameCase()
{
#ifdef Q_OS_WIN
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

// Trimmed, without empty items, sorted ignoring case; of items equal but for
// case the first stays.
QStringList sortedWithoutDuplicates(const QStringList &items)
{
    // Uses binary insertion with an ordinal (not locale-aware) case-insensitive order. For [" b",
    // "A", "a", ""], "b" goes in first, "A" goes before it, "a" is dropped as equal to "A" and ""
    // is skipped, giving ["A", "b"].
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
    return sorted;
}

// The table's rows applied to the configuration: the default, the file's
// value or the default when it does not read, and the write.
void resetSetting(TAppConfigurator &c, const TSetting &s)
{
    // Each row names its member through a pointer to member, so one switch serves every setting. A
    // SectionList row ignores defaultText and starts empty.
    switch (s.kind) {
    case TSetting::Bool:
        c.*s.boolField = s.defaultInt != 0;
        break;
    case TSetting::Int:
        c.*s.intField = s.defaultInt;
        break;
    case TSetting::String:
        c.*s.stringField = s.defaultText.toString();
        break;
    case TSetting::CommaList:
        c.*s.listField = sortedWithoutDuplicates(splitCommaText(s.defaultText.toString()));
        break;
    case TSetting::SectionList:
        (c.*s.listField).clear();
        break;
    }
}

void readSetting(TAppConfigurator &c, const TIniFile &ini, const TSetting &s)
{
    const QString section = s.section.toString();
    const QString key = s.key.toString();
    switch (s.kind) {
    case TSetting::Bool:
        c.*s.boolField = ini.readBool(section, key, s.defaultInt != 0);
        break;
    case TSetting::Int:
        c.*s.intField = ini.readInteger(section, key, s.defaultInt);
        break;
    case TSetting::String:
        c.*s.stringField = ini.readString(section, key, s.defaultText.toString());
        break;
    // A list read from the file is trimmed, deduplicated and sorted just like the default, so its
    // order does not depend on how the file spells it.
    case TSetting::CommaList:
        c.*s.listField = sortedWithoutDuplicates(
            splitCommaText(ini.readString(section, key, s.defaultText.toString())));
        break;
    // The row's key is not used here. Every entry of the section is kept as a "key=value" line,
    // which LineValue later cuts back to its value.
    case TSetting::SectionList: {
        QStringList lines;
        for (const auto &kv : ini.readSectionValues(section))
            lines.append(kv.first + u'=' + kv.second);
        c.*s.listField = lines;
        break;
    }
    }
}

void writeSetting(const TAppConfigurator &c, TIniFile &ini, const TSetting &s)
{
    const QString section = s.section.toString();
    const QString key = s.key.toString();
    switch (s.kind) {
    case TSetting::Bool:
        ini.writeBool(section, key, c.*s.boolField);
        break;
    case TSetting::Int:
        ini.writeInteger(section, key, c.*s.intField);
        break;
    case TSetting::String:
        ini.writeString(section, key, c.*s.stringField);
        break;
    case TSetting::CommaList:
        ini.writeString(section, key, joinCommaText(c.*s.listField));
        break;
    // The section is erased first, so entries dropped from the list do not linger. Keys are
    // renumbered from the row's key: lines ["x=C:/A", "var=D:/B"] under key "var" are written as
    // var0=C:/A and var1=D:/B.
    case TSetting::SectionList: {
        const QStringList &lines = c.*s.listField;
        ini.eraseSection(section);
        for (qsizetype i = 0; i < lines.size(); ++i)
            ini.writeString(section, key + QString::number(i),
                            TAppConfigurator::LineValue(lines.at(i)));
        break;
    }
    }
}

} // namespace

TAppConfigurator::TAppConfigurator()
{
    Reset();
}

TAppConfigurator::~TAppConfigurator() = default;

// Clears IniFile as well, and Init sets it again.
void TAppConfigurator::Reset()
{
    IniFile.clear();
    MSTSDir.clear();
    RarDir.clear();
    BackupDir.clear();
    savesViewMode = svmTree;
    ProgramDir.clear();
    for (const TSetting &setting : settingsTable())
        resetSetting(*this, setting);
}

// Builds a new TIniFile over the current path on each call, so nothing is kept between calls.
TIniFile TAppConfigurator::Ini() const
{
    return TIniFile(IniFile);
}

// ---------------------------------------------------------------------------
// Start-up

void TAppConfigurator::Init(const QString &iniOverride)
{
    // A ProgramDir set before Init is kept. Without a Qt application object, the current directory
    // stands in for the program folder.
    if (ProgramDir.isEmpty())
        ProgramDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                  : QDir::currentPath();
    ProgramDir = withoutTrailingDelimiter(QDir::fromNativeSeparators(ProgramDir));
    // An override is taken as given and made absolute against the current directory, with no check
    // that it can be written.
    if (!iniOverride.isEmpty()) {
        IniFile = QFileInfo(iniOverride).absoluteFilePath();
        return;
    }
    // Both front ends share one settings file, named after the program
    // ("velnor.ini"); without an application name, after the program file.
    QString name = QCoreApplication::applicationName();
    // The extension is cut at the last dot, so "tool.v2.exe" gives "tool.v2" and then
    // "tool.v2.ini".
    if (name.isEmpty()) {
        name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot >= 0)
            name.truncate(dot);
    }
    name += QStringLiteral(".ini");
    const QString beside = ProgramDir + u'/' + name;
    // The settings file sits beside the program only when that folder is not counted as installed
    // and the user may write the file there.
    if (!apppaths::isInstalled(ProgramDir) && apppaths::isWritableFor(ProgramDir, beside)) {
        IniFile = beside;
    } else {
        // Installed (even where the user could write, as root can into
        // /usr/bin) or where the user may not write: keep the settings with
        // the user's configuration.
        IniFile = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u'/' +
                  name;
    }
}

QString TAppConfigurator::DataFile(const QString &name) const
{
    return apppaths::dataFile(ProgramDir, name);
}

QString TAppConfigurator::UserFilesDir() const
{
    return apppaths::userFilesFolder(ProgramDir);
}

QString TAppConfigurator::InstallJournalDir() const
{
    // A non-empty VELNOR_JOURNAL_DIR replaces the default, which is the "installs" folder under
    // the user files folder.
    const QString dir = qEnvironmentVariable("VELNOR_JOURNAL_DIR");
    if (!dir.isEmpty())
        return QDir::fromNativeSeparators(dir);
    return UserFilesDir() + QStringLiteral("/installs");
}

bool TAppConfigurator::CheckLozalization()
{
    // Returns true only when the file exists in the program's data folder. Otherwise the user is
    // told through the prompter.
    if (fileExists(DataFile(QLatin1String(LocalizationFileName))))
        return true;
    // The message texts come from that very file, so this one is fixed.
    prompter()->message(PromptIcon::Error, fmt(QStringLiteral("%s not found!"),
                                               QLatin1String(LocalizationFileName)));
    return false;
}

bool TAppConfigurator::CheckDB()
{
    if (fileExists(DataFile(QLatin1String(DatabaseFileName))))
        return true;
    // Without the localization file the message text is empty or the key's
    // own name; say what is missing all the same.
    const QString pattern = sMappingNotFound2.contains(u'%') ? sMappingNotFound2
                                                            : QStringLiteral("%s not found!");
    prompter()->message(PromptIcon::Error, fmt(pattern, QLatin1String(DatabaseFileName)));
    return false;
}

bool TAppConfigurator::FillDirs(const TStartupOptions &options)
{
    // Both folders are rebuilt on each call. MSTSDir comes from the first non-empty source among
    // the folder option, the environment variable and the registry. RarDir comes from the
    // registry, or else from archiverFolderOnPath.
    MSTSDir.clear();
    RarDir.clear();
    const QString regKeyMSTS = QString::fromUtf16(RegKeyMSTS);
    const QString regValue = QString::fromUtf16(RegValuePath);
    {
        if (!options.mstsDir.isEmpty()) {
            MSTSDir = normalFolder(options.mstsDir);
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

    // A file given from outside that lies in an installation needs no other:
    // ReadIni makes that one current for this run, and nothing is asked or
    // registered.
    const bool fileBringsInstallation = options.mstsDir.isEmpty() &&
                                        !InstallationOfFile(options.openedFile).isEmpty();

    // With no folder but an opened file that has one, startup goes on. With no folder at all, it
    // asks the user, stops on cancel and registers the choice in native form. With a registered
    // folder missing on disk, it warns and stops, unless the opened file brings its own
    // installation.
    if (MSTSDir.isEmpty() && fileBringsInstallation) {
        // nothing registered: the file's installation serves
    } else if (MSTSDir.isEmpty()) {
        const QString chosen = prompter()->chooseFolder(sDirNotRegistered, QString());
        if (chosen.isEmpty())
            return false;
        MSTSDir = normalFolder(chosen);
        TRegistry reg;
        if (reg.OpenKey(regKeyMSTS, true))
            reg.WriteString(regValue, QDir::toNativeSeparators(MSTSDir)); // failure not reported
    } else if (!dirExists(MSTSDir) && !fileBringsInstallation) {
        prompter()->message(PromptIcon::Warning,
                            fmt(sGamePathNotExists, QDir::toNativeSeparators(MSTSDir)));
        return false;
    }

    // 7-Zip stands in for RAR, so only the lack of both is worth a notice.
    if (RarDir.isEmpty() && sevenZipOnPath().isEmpty() && options.reportMissingArchiver)
        prompter()->message(PromptIcon::Information, sWinRarNotFound);
    return true;
}

void TAppConfigurator::ReadIni(const TStartupOptions &options)
{
    const TIniFile ini(IniFile);
    // Keeps the folder FillDirs settled on, before the installation list replaces MSTSDir, for
    // settings whose default is the registered folder.
    const QString registeredDir = MSTSDir;

    // The code page comes first: everything read afterwards may depend on it.
    const TSetting &codePage = *findSetting(&TAppConfigurator::AnsiCodePage);
    readSetting(*this, ini, codePage);
#ifndef Q_OS_WIN
    // Outside Windows, a code page name that is not accepted falls back to the table's default
    // name.
    if (!SetAnsiCodePageName(AnsiCodePage))
        SetAnsiCodePageName(codePage.defaultText.toString());
#endif
    for (const TSetting &setting : settingsTable()) {
        // Rows are compared by address to skip the code page row, which was already read.
        if (&setting != &codePage)
            readSetting(*this, ini, setting);
    }

    // The installations: without a list, the registered folder alone (none
    // when only a file from outside brought one).
    if (MSTSPaths.isEmpty() && !(MSTSDir.isEmpty() && !options.openedFile.isEmpty()))
        MSTSPaths.prepend(QStringLiteral("var=") + MSTSDir);
    // Clamps only from above: a stored 5 with three paths becomes 2, and an empty list gives -1
    // and so an empty MSTSDir. A negative stored index stays negative and also yields no folder.
    CurrentMSTSPath = std::min(CurrentMSTSPath, int(MSTSPaths.size()) - 1);
    MSTSDir = CurrentMSTSPath < 0 ? QString() : normalFolder(MSTSPathAt(CurrentMSTSPath));
    // The folder option comes first, then the installation InstallationForFile picks for the
    // opened file from the current folder, then the list's current entry.
    if (!options.mstsDir.isEmpty())
        MSTSDir = normalFolder(options.mstsDir);
    else if (!options.openedFile.isEmpty())
        MSTSDir = normalFolder(InstallationForFile(MSTSDir, options.openedFile));

    // Folders the file does not name follow the installation.
    for (const TSetting &setting : settingsTable()) {
        // Only a key absent from the file takes the installation. A key present with an empty
        // value keeps that empty value.
        if (setting.folderDefault != TSetting::NoFolder &&
            !ini.valueExists(setting.section.toString(), setting.key.toString()))
            this->*setting.stringField =
                setting.folderDefault == TSetting::RegisteredFolder ? registeredDir : MSTSDir;
    }
}

bool TAppConfigurator::WriteIni()
{
    // One update brackets all the writes. Only rows marked written are stored, and the result is
    // what endUpdate returns.
    TIniFile ini(IniFile);
    ini.beginUpdate();
    for (const TSetting &setting : settingsTable()) {
        if (setting.written)
            writeSetting(*this, ini, setting);
    }
    return ini.endUpdate();
}

TCheckElementSet TAppConfigurator::AsCheckSet() const
{
    // Services, consists and paths are always checked. The other kinds follow their check flags.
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

TStartupResult TAppConfigurator::Startup(const TStartupOptions &options)
{
    TStartupResult result;
    // Order matters, because Init fixes ProgramDir and IniFile, which the file checks and ReadIni
    // use. Without localization and with stopWithoutLocalization set, it returns before the
    // database, folders and settings are touched. Otherwise ReadIni runs even when FillDirs
    // failed.
    Init(options.iniFile);
    result.localization = CheckLozalization();
    if (!result.localization && options.stopWithoutLocalization)
        return result;
    // The database counts as found when the caller does not ask for the check.
    result.database = !options.checkDatabase || CheckDB();
    if (result.localization && options.localizationFound)
        options.localizationFound();
    result.folders = FillDirs(options);
    ReadIni(options);
    return result;
}

// ---------------------------------------------------------------------------
// Installations and extensions

QString TAppConfigurator::LineValue(const QString &line)
{
    // Splits at the first '=' only, so "var=C:/a=b" gives "C:/a=b". A line without '=' is its own
    // value.
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.mid(eq + 1);
}

QString TAppConfigurator::MSTSPathAt(int index) const
{
    if (index < 0 || index >= MSTSPaths.size())
        return QString();
    return LineValue(MSTSPaths.at(index));
}

// Appends without checking for duplicates and returns the new entry's index. Nothing is saved
// until WriteIni.
int TAppConfigurator::AddMSTSPath(const QString &dir)
{
    MSTSPaths.append(QStringLiteral("var=") + dir);
    return int(MSTSPaths.size()) - 1;
}

void TAppConfigurator::SetExtList(const QStringList &items)
{
    ExtList = sortedWithoutDuplicates(items);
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
    // Keys are dropped, and the values come in the order readSectionValues returns them.
    QStringList values;
    for (const auto &kv : Ini().readSectionValues(section))
        values.append(kv.second);
    return values;
}

// The section is erased and rewritten as prefix0, prefix1 and so on in one update, so removed
// values vanish and the keys are renumbered.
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
    // A blank folder, or one already listed (case ignored on every platform), returns true without
    // writing. Otherwise the whole section is rewritten with the folder appended.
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
    // Written at once, without an update bracket.
    TIniFile ini(IniFile);
    return ini.writeString(IniSections::general(), QStringLiteral("backuplastdir"), dir);
}

QStringList TAppConfigurator::InstallerHistory() const
{
    QStringList files = ReadListSection(IniSections::installerHistory());
    // A negative count is treated as zero and gives an empty list.
    if (files.size() > std::max(instHistCount, 0))
        files = files.mid(0, std::max(instHistCount, 0));
    return files;
}

bool TAppConfigurator::AddInstallerHistory(const QString &file)
{
    if (file.isEmpty())
        return true;
    QStringList files = ReadListSection(IniSections::installerHistory());
    // Keeps the most recent first by removing earlier copies that are equal under the platform's
    // case rule before prepending. With [a, b, c] and a count of 3, adding b gives [b, a, c], and
    // then adding d gives [d, b, a].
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
    // Without a designed position the window is centred: a 1920x1080 work area and an 800x600 size
    // give (560, 240). A window larger than the area gets negative defaults.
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
    // Writes x, y, w and h together in one update.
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
    // A stored number outside the range svmNone to svmList falls back to svmTree.
    savesViewMode = (mode >= int(svmNone) && mode <= int(svmList)) ? TSaveViewMode(mode) : svmTree;
}

bool TAppConfigurator::WriteSavesViewMode()
{
    TIniFile ini(IniFile);
    return ini.writeInteger(IniSections::savesWindow(), QStringLiteral("viewmode"), int(savesViewMode));
}
