// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/preferences/preferences.h"

#include "core/config/appconfigurator.h"
#include "core/config/inifile.h"
#include "core/config/settingstable.h"

#include <algorithm>
#include <array>

namespace {

using K = TPrefKind;
using B = TPrefButton;
using R = TPrefRow;

// Rows name their group by its index in this array, so reordering groups means renumbering every
// row's group; grpVars has an empty expand key, so its expanded state is not kept.
constexpr std::array Groups{
    TPrefGroup{u"grpGeneral", u"expandgeneral"}, TPrefGroup{u"grpAsk", u"expandask"},
    TPrefGroup{u"grpControl", u"expandcontrol"}, TPrefGroup{u"grpInst", u"expandinst"},
    TPrefGroup{u"grpArch", u"expandarch"},       TPrefGroup{u"grpOnline", u"expandonline"},
    TPrefGroup{u"grpPaths", u"expandpaths"},     TPrefGroup{u"grpVars", u""},
};

// The rolling-stock check, whose four sub-rows follow it.
constexpr int TrainsetRow = 9;

// Rows are addressed by index and m_values runs parallel to them: counting delToRec as 0,
// checkTrainset sits at 9 (TrainsetRow), which the next four rows name as parentRow, so inserting
// a row before it means moving TrainsetRow too.
constexpr std::array Rows{
    R{.name = u"delToRec", .group = 0, .section = u"general", .key = u"deltorecycle"},
    R{.name = u"errIgnore", .group = 0, .section = u"general", .key = u"ignoreerrors"},
    R{.name = u"closeAct", .group = 0, .section = u"general", .key = u"closeact"},
    R{.name = u"leaveCon", .group = 0, .section = u"general", .key = u"leaveconsists"},
    R{.name = u"showReport", .group = 0, .section = u"general", .key = u"showreport"},
    R{.name = u"statInConMan", .group = 0, .section = u"general", .key = u"statinconmanager"},
    R{.name = u"ExtList", .group = 0, .kind = K::MultiLineText, .section = u"general",
      .key = u"syntaxext"},
    R{.name = u"askOnInstall", .group = 1, .section = u"ask", .key = u"askoninstall"},
    R{.name = u"askOnDel", .group = 1, .section = u"ask", .key = u"askondel"},
    R{.name = u"checkTrainset", .group = 2, .section = u"control", .key = u"trainset"},
    R{.name = u"checkCab", .group = 2, .section = u"control", .key = u"cab",
      .parentRow = TrainsetRow},
    R{.name = u"checkSounds", .group = 2, .section = u"control", .key = u"sounds",
      .parentRow = TrainsetRow},
    R{.name = u"checkShape", .group = 2, .section = u"control", .key = u"shapes",
      .parentRow = TrainsetRow},
    R{.name = u"checkShapeDef", .group = 2, .section = u"control", .key = u"shapedefn",
      .parentRow = TrainsetRow},
    R{.name = u"instHistCount", .group = 3, .kind = K::Spin, .section = u"installerwindow",
      .key = u"historycount"},
    R{.name = u"ignoreVer", .group = 3, .section = u"installerwindow", .key = u"ignorever"},
    R{.name = u"journalKeepCount", .group = 3, .kind = K::Spin, .section = u"installerwindow",
      .key = u"journalcount"},
    R{.name = u"journalMaxMB", .group = 3, .kind = K::Spin, .section = u"installerwindow",
      .key = u"journalmb"},
    R{.name = u"BackupFormat", .group = 4, .subGroup = u"grpArchAct", .kind = K::Text,
      .section = u"general", .key = u"backupnameformat", .button = B::Mask, .maskList = 0,
      .trimmed = true},
    R{.name = u"BackupDirDeep", .group = 4, .subGroup = u"grpArchAct", .kind = K::List,
      .section = u"general", .key = u"backupdirdeep", .lines = 4},
    R{.name = u"BackupSFX", .group = 4, .subGroup = u"grpArchAct", .section = u"general",
      .key = u"backupsfx"},
    R{.name = u"extractDir", .group = 4, .subGroup = u"grpArchAct", .kind = K::Text,
      .section = u"general", .key = u"extractdir", .button = B::BrowseFolder},
    R{.name = u"BackupFormatPS", .group = 4, .subGroup = u"grpArchTS", .kind = K::Text,
      .section = u"general", .key = u"backupnameformatts", .button = B::Mask, .maskList = 1,
      .trimmed = true},
    R{.name = u"BackupDirDeepPS", .group = 4, .subGroup = u"grpArchTS", .kind = K::List,
      .section = u"general", .key = u"backupdirdeepts", .lines = 5},
    R{.name = u"BackupSFXPS", .group = 4, .subGroup = u"grpArchTS", .section = u"general",
      .key = u"backupsfxts"},
    R{.name = u"extractDirPS", .group = 4, .subGroup = u"grpArchTS", .kind = K::Text,
      .section = u"general", .key = u"extractdirts", .button = B::BrowseFolder},
    R{.name = u"onlineDBLink", .group = 5, .kind = K::Text, .section = u"online", .key = u"link",
      .button = B::Mask, .maskList = 2, .link = true},
    R{.name = u"RarDir", .group = 6, .kind = K::Folder, .button = B::OpenFolder},
    R{.name = u"ProgramDir", .group = 6, .kind = K::Folder, .button = B::OpenFolder},
    R{.name = u"MSTSPaths", .group = 7, .kind = K::Installations},
};

// Drops trailing slashes and backslashes but never the last character: "C:\Games\\" becomes
// "C:\Games", while "/" stays "/".
QString withoutTrailingDelimiter(QString dir)
{
    while (dir.size() > 1 && (dir.endsWith(u'/') || dir.endsWith(u'\\')))
        dir.chop(1);
    return dir;
}

} // namespace

const TSetting *TPrefRow::setting() const
{
    // Folder and installation rows have an empty section, so they get nullptr without any lookup.
    return section.isEmpty() ? nullptr : findSetting(section, key);
}

std::span<const TPrefGroup> prefGroups()
{
    return Groups;
}

std::span<const TPrefRow> prefRows()
{
    return Rows;
}

int findPrefRow(QStringView name)
{
    // A linear, case-sensitive match on the row name; the first match wins.
    const auto it = std::find_if(Rows.begin(), Rows.end(),
                                 [&](const TPrefRow &r) { return r.name == name; });
    return it == Rows.end() ? -1 : int(it - Rows.begin());
}

// Example: lines {"A", "", "A", "B"}, selected 2, typed "C" gives paths var=A, var=B, var=C; the
// selected line "A" is found at 0, so current is 0 and dir is "A".
TInstallations rebuildInstallations(const QStringList &lines, int selected, const QString &typed)
{
    TInstallations result;
    QStringList folders;
    const auto add = [&](const QString &folder) {
        // Empty folders are skipped and a folder already added is not added twice (compared with
        // case), which is how equal lines fold into one.
        if (folder.isEmpty() || folders.contains(folder))
            return;
        folders.append(folder);
        result.paths.append(QStringLiteral("var=") + folder);
    };
    for (const QString &line : lines)
        add(line);
    add(typed);
    // The position of the selected folder in the rebuilt list: with equal
    // lines folded, its position in the window's list may point elsewhere.
    if (selected >= 0 && selected < lines.size()) {
        // Looked up by text, not by position: the empty line, never added, yields -1 and leaves
        // dir empty.
        result.current = int(folders.indexOf(lines.at(selected)));
        if (result.current >= 0)
            result.dir = lines.at(selected);
    }
    return result;
}

void applyInstallations(TAppConfigurator &config, const TInstallations &installations)
{
    // All three are written every time, so no selection writes current -1 and an empty MSTSDir.
    config.MSTSPaths = installations.paths;
    config.CurrentMSTSPath = installations.current;
    config.MSTSDir = installations.dir;
}

// One QVariant per row, invalid until load fills it.
TPreferences::TPreferences() : m_values(int(Rows.size())) {}

void TPreferences::load(const TAppConfigurator &config)
{
    for (int i = 0; i < int(Rows.size()); ++i) {
        const TPrefRow &row = Rows[i];
        QVariant &v = m_values[i];
        if (row.kind == K::Folder) {
            // Folder rows read RarDir when named RarDir and ProgramDir for any other name; they
            // are never stored back.
            v = withoutTrailingDelimiter(row.name == u"RarDir" ? config.RarDir : config.ProgramDir);
            continue;
        }
        const TSetting *s = row.setting();
        // Rows with no setting (the installations row) keep whatever value they held.
        if (!s)
            continue;
        switch (s->kind) {
        case TSetting::Bool:
            v = config.*s->boolField;
            break;
        case TSetting::Int:
            v = config.*s->intField;
            break;
        case TSetting::String:
            // Only rows marked trimmed lose their surrounding blanks; other strings are taken as
            // spelt.
            v = row.trimmed ? (config.*s->stringField).trimmed() : config.*s->stringField;
            break;
        case TSetting::CommaList:
            v = joinCommaText(config.*s->listField);
            break;
        // A section list has no row value; the row's value is left untouched.
        case TSetting::SectionList:
            break;
        }
        // Numbers and positions as the editor can show them.
        if (s->kind == TSetting::Int)
            setValue(i, v);
    }
    // The folders come from MSTSPaths through LineValue; a current index at or past the end of the
    // list becomes -1.
    installations.clear();
    for (const QString &line : config.MSTSPaths)
        installations.append(TAppConfigurator::LineValue(line));
    selectedInstallation =
        config.CurrentMSTSPath < installations.size() ? config.CurrentMSTSPath : -1;
    // Reapplying the trainset check's own value runs the sub-row rule: when it is off, setValue
    // clears cab, sounds, shapes and shape definition even if the configuration had them on, which
    // is why this follows the loop that loaded them.
    setValue(TrainsetRow, m_values[TrainsetRow]);
}

void TPreferences::store(TAppConfigurator &config) const
{
    for (int i = 0; i < int(Rows.size()); ++i) {
        const TPrefRow &row = Rows[i];
        const TSetting *s = row.setting();
        // Folder rows and the installations row are never written here; the installations reach
        // the configuration through applyInstallations.
        if (!s || row.kind == K::Folder || row.kind == K::Installations)
            continue;
        const QVariant &v = m_values[i];
        switch (s->kind) {
        case TSetting::Bool:
            config.*s->boolField = v.toBool();
            break;
        case TSetting::Int:
            config.*s->intField = v.toInt();
            break;
        case TSetting::String:
            // Trimmed again on the way out, so blanks typed in the editor never reach the
            // configuration.
            config.*s->stringField = row.trimmed ? v.toString().trimmed() : v.toString();
            break;
        case TSetting::CommaList:
            // The extension list goes through the configurator's own setter; every other comma
            // list is split here.
            if (s->listField == &TAppConfigurator::ExtList)
                config.SetExtListFromCommaText(v.toString());
            else
                config.*s->listField = splitCommaText(v.toString());
            break;
        case TSetting::SectionList:
            break;
        }
    }
}

void TPreferences::setValue(int row, const QVariant &value)
{
    if (row < 0 || row >= int(Rows.size()))
        return;
    const TPrefRow &r = Rows[row];
    QVariant v = value;
    if (r.kind == K::Spin) {
        const TSetting *s = r.setting();
        // With a range the number is clamped, e.g. a range 0..20 turns 25 into 20; without one the
        // value is taken as is, and text that is not a number becomes 0.
        v = s && s->hasRange() ? std::clamp(value.toInt(), s->minimum, s->maximum) : value.toInt();
    } else if (r.kind == K::List) {
        // Clamped to the row's lines: BackupDirDeep has 4 lines, so 7 becomes 3; a row with no
        // lines keeps only 0.
        v = std::clamp(value.toInt(), 0, std::max(r.lines - 1, 0));
    } else if (r.kind == K::Check) {
        v = value.toBool();
        // A sub-row asked to go on while its check row is off stays off.
        if (r.parentRow >= 0 && !m_values[r.parentRow].toBool())
            v = false;
    }
    m_values[row] = v;
    // Turning a check off clears every row whose parentRow is this one; only direct sub-rows are
    // visited, and other kinds keep the value as given.
    if (r.kind == K::Check && !v.toBool()) {
        for (int i = 0; i < int(Rows.size()); ++i)
            if (Rows[i].parentRow == row)
                m_values[i] = false;
    }
}

bool TPreferences::enabled(int row) const
{
    if (row < 0 || row >= int(Rows.size()))
        return false;
    const int parent = Rows[row].parentRow;
    // Rows without a parent are always enabled; a sub-row follows its check row's current value.
    return parent < 0 || m_values[parent].toBool();
}
