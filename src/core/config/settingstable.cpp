// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/settingstable.h"

#include "core/config/appconfigurator.h"

#include <algorithm>
#include <array>

namespace {

using C = TAppConfigurator;
using S = TSetting;

// The array's size is deduced from its rows. Each designated initializer must follow TSetting's
// member order, and every field a row leaves out keeps the struct's default. So a Bool row without
// defaultInt defaults to false, and an Int row without bounds, like currentmstspath, has
// hasRange() false, because 0 < 0 fails. Row order is the storage order. For example, historycount
// reads 4 when the file lacks it, and the preferences offer 1 to 20. Only the debugmode row has
// written=false.
constexpr std::array Table{
    S{.kind = S::Int, .section = u"language", .key = u"language", .intField = &C::ActiveLanguage,
      .defaultInt = 1, .minimum = 1, .maximum = 2},
    S{.kind = S::String, .section = u"general", .key = u"backupnameformat",
      .stringField = &C::BackupFormat,
      .defaultText = u"%actdn% %yyyy%.%MM%.%dd%  %hh%.%mm%.%ss%"},
    S{.kind = S::Int, .section = u"general", .key = u"backupdirdeep", .intField = &C::BackupDirDeep,
      .defaultInt = 3, .minimum = 0, .maximum = 3},
    S{.kind = S::Bool, .section = u"general", .key = u"backupsfx", .boolField = &C::BackupSFX},
    S{.kind = S::String, .section = u"general", .key = u"backupnameformatts",
      .stringField = &C::BackupFormatPS,
      .defaultText = u"%tsdir% %yyyy%.%MM%.%dd%  %hh%.%mm%.%ss%"},
    S{.kind = S::Int, .section = u"general", .key = u"backupdirdeepts",
      .intField = &C::BackupDirDeepPS, .defaultInt = 1, .minimum = 0, .maximum = 4},
    S{.kind = S::Bool, .section = u"general", .key = u"backupsfxts", .boolField = &C::BackupSFXPS},
    S{.kind = S::String, .section = u"general", .key = u"extractdir", .stringField = &C::extractDir,
      .folderDefault = S::RegisteredFolder},
    S{.kind = S::String, .section = u"general", .key = u"extractdirts",
      .stringField = &C::extractDirPS, .folderDefault = S::RegisteredFolder},
    S{.kind = S::CommaList, .section = u"general", .key = u"syntaxext", .listField = &C::ExtList,
      .defaultText = u"act, con, cvf, eng, env, haz, mkr, pat, rdb, ref, rit, sd, sms, srv, "
                     u"td, tdb, tit, trf, trk, w, wag, ws"},
    S{.kind = S::Bool, .section = u"general", .key = u"deltorecycle", .boolField = &C::delToRec,
      .defaultInt = 1},
    S{.kind = S::Bool, .section = u"general", .key = u"ignoreerrors", .boolField = &C::errIgnore},
    S{.kind = S::Bool, .section = u"general", .key = u"closeact", .boolField = &C::closeAct},
    S{.kind = S::Bool, .section = u"general", .key = u"leaveconsists", .boolField = &C::leaveCon},
    S{.kind = S::Bool, .section = u"general", .key = u"showreport", .boolField = &C::showReport,
      .defaultInt = 1},
    S{.kind = S::Bool, .section = u"general", .key = u"statinconmanager",
      .boolField = &C::statInConMan, .defaultInt = 1},
    S{.kind = S::Bool, .section = u"ask", .key = u"askoninstall", .boolField = &C::askOnInstall,
      .defaultInt = 1},
    S{.kind = S::Bool, .section = u"ask", .key = u"askondel", .boolField = &C::askOnDel,
      .defaultInt = 1},
    S{.kind = S::Bool, .section = u"control", .key = u"trainset", .boolField = &C::checkTrainset,
      .defaultInt = 1},
    S{.kind = S::Bool, .section = u"control", .key = u"cab", .boolField = &C::checkCab},
    S{.kind = S::Bool, .section = u"control", .key = u"sounds", .boolField = &C::checkSounds},
    S{.kind = S::Bool, .section = u"control", .key = u"shapes", .boolField = &C::checkShape},
    S{.kind = S::Bool, .section = u"control", .key = u"shapedefn", .boolField = &C::checkShapeDef},
    S{.kind = S::Bool, .section = u"installerwindow", .key = u"ignorever",
      .boolField = &C::ignoreVer},
    S{.kind = S::Int, .section = u"installerwindow", .key = u"historycount",
      .intField = &C::instHistCount, .defaultInt = 4, .minimum = 1, .maximum = 20},
    S{.kind = S::Int, .section = u"installerwindow", .key = u"journalcount",
      .intField = &C::journalKeepCount, .defaultInt = 20, .minimum = 1, .maximum = 1000},
    S{.kind = S::Int, .section = u"installerwindow", .key = u"journalmb",
      .intField = &C::journalMaxMB, .defaultInt = 500, .minimum = 1, .maximum = 100000},
    S{.kind = S::String, .section = u"general", .key = u"unusedconsdir",
      .stringField = &C::unusedConsDir, .folderDefault = S::CurrentFolder},
    // The 8-bit code page of files without a byte-order mark.
    S{.kind = S::String, .section = u"general", .key = u"ansicodepage",
      .stringField = &C::AnsiCodePage, .defaultText = u"windows-1251"},
    S{.kind = S::SectionList, .section = u"mstspaths", .key = u"path", .listField = &C::MSTSPaths},
    // Kept within the installations list when read.
    S{.kind = S::Int, .section = u"general", .key = u"currentmstspath",
      .intField = &C::CurrentMSTSPath},
    S{.kind = S::String, .section = u"online", .key = u"link", .stringField = &C::onlineDBLink,
      .defaultText = u"https://msts-rollingstock.example.org/search?e=%tsfnwe%&f=%tsdir%"},
    // Switched on by editing the file.
    S{.kind = S::Bool, .section = u"general", .key = u"debugmode", .boolField = &C::debugMode,
      .written = false},
};

} // namespace

// The span views the static array, so it stays valid for the whole run and nothing is copied.
std::span<const TSetting> settingsTable()
{
    return Table;
}

// Only String rows are searched, so a member pointer of another kind cannot be looked up here.
const TSetting *findSetting(QString TAppConfigurator::*field)
{
    // This is a linear scan that takes the first match. Each string field occurs in one row only,
    // so that is the only match.
    const auto it = std::find_if(Table.begin(), Table.end(),
                                 [&](const TSetting &s) { return s.stringField == field; });
    return it == Table.end() ? nullptr : &*it;
}

const TSetting *findSetting(QStringView section, QStringView key)
{
    const auto it = std::find_if(Table.begin(), Table.end(), [&](const TSetting &s) {
        // Both parts are compared ignoring case, so "General"/"ExtractDir" finds the extractdir
        // row. The SectionList row is found by its base key "path", not by the numbered keys
        // "path0", "path1" written for it.
        return s.section.compare(section, Qt::CaseInsensitive) == 0
               && s.key.compare(key, Qt::CaseInsensitive) == 0;
    });
    // Returns nullptr for a key in an unknown section or an unknown key in a known one.
    return it == Table.end() ? nullptr : &*it;
}
