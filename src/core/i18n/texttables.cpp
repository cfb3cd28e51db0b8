// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/i18n/texttables.h"

#include "core/i18n/messages.h"

// Every table starts empty and stays that way until RebuildTextTables first runs.
std::array<QString, ElementTypeCount> ElementTypeNames;
std::array<QString, 3> DifficultyNames;
std::array<QString, 4> SeasonNames;
std::array<QString, 3> WeatherNames;
std::array<TMaskVariable, 10> ActVarTable;
std::array<TMaskVariable, 9> TSVarTable;
std::array<TMaskVariable, 4> OnlineVarTable;
std::array<QString, 10> TimeTableColTitles;
std::array<QString, 4> WorkTableColTitles;
std::array<QString, TaskTypeCount> TaskTypeNames;
std::array<QString, TaskResultCount> TaskResultNames;
std::array<QString, 8> TreeNodeNames;
std::array<QString, 2> YesNoNames;
std::array<QString, 2> APKDiffNames;
std::array<QString, 7> DayNames;
std::array<QString, 12> MonthNames;
QStringList ParseStatusTexts;
QStringList FileErrorTexts;

// Copies the current message variables by value, so it must run after they are filled. A later
// change to a variable reaches a table only through another call. The order of each list is the
// index order the accessors rely on; for example, DayNames[0] must be Sunday.
void RebuildTextTables()
{
    ElementTypeNames = {sElTypeAct, sElTypeSrv, sElTypeCon, sElTypeTrf, sElTypePat, sElTypeSms,
                        sElTypeCab, sElTypeEng, sElTypeWag, sElTypeSd, sElTypeS};
    DifficultyNames = {sDiffEasy, sDiffNorm, sDiffHard};
    SeasonNames = {sSeasonSpring, sSeasonSummer, sSeasonAutumn, sSeasonWinter};
    WeatherNames = {sWeatherClear, sWeatherSnow, sWeatherRain};
    // Each inner pair is {token, description} in the field order of TMaskVariable. The extra
    // braces are needed to brace-initialize a std::array of aggregates.
    ActVarTable = {{{sActVarNactfn, sActVarVactfn},
                    {sActVarNactdn, sActVarVactdn},
                    {sActVarNroute, sActVarVroute},
                    {sActVarNyyyy, sActVarVyyyy},
                    {sActVarNmonth, sActVarVmonth},
                    {sActVarNdd, sActVarVdd},
                    {sActVarNhh, sActVarVhh},
                    {sActVarNminute, sActVarVminute},
                    {sActVarNss, sActVarVss},
                    {sActVarNms, sActVarVms}}};
    TSVarTable = {{{sTSVarNtsdir, sTSVarVtsdir},
                   {sTSVarNtsname, sTSVarVtsname},
                   {sTSVarNyyyy, sTSVarVyyyy},
                   {sTSVarNmonth, sTSVarVmonth},
                   {sTSVarNdd, sTSVarVdd},
                   {sTSVarNhh, sTSVarVhh},
                   {sTSVarNminute, sTSVarVminute},
                   {sTSVarNss, sTSVarVss},
                   {sTSVarNms, sTSVarVms}}};
    OnlineVarTable = {{{sTSVarNtsfnamewext, sTSVarVtsfnamewext},
                       {sTSVarNtsfname, sTSVarVtsfname},
                       {sTSVarNtsfext, sTSVarVtsfext},
                       {sTSVarNtsdir, sTSVarVtsdir}}};
    TimeTableColTitles = {sTimeTblColSt,     sTimeTblColPl,     sTimeTblColArr,
                          sTimeTblColStop,   sTimeTblColDep,    sTimeTblColTTNext,
                          sTimeTblColDTNext, sTimeTblColOptVel, sTimeTblColDFStart,
                          sTimeTblColNumFStart};
    WorkTableColTitles = {sWorkTblColNum, sWorkTblColTask, sWorkTblColResult, sWorkTblColInv};
    TaskTypeNames = {sTaskTypeStopEnd,    sTaskTypeLoadPass, sTaskTypeLoadCargo,
                     sTaskTypeReachSpeed, sTaskTypeGetWag,   sTaskTypeDrop,
                     sTaskTypeMakeCon,    sTaskTypeMakeConAt};
    TaskResultNames = {sTaskResultNo,      sTaskResultInc,          sTaskResultDec,
                       sTaskResultActiv,   sTaskResultReset,        sTaskResultMsg,
                       sTaskResultSound,   sTaskResultCompleteSucc, sTaskResultCompleteBad,
                       sTaskResultStartIgn, sTaskResultStopIgn};
    TreeNodeNames = {sTreeNamesRoot, sTreeNamesRoute, sTreeNamesAct, sTreeNamesTrf,
                     sTreeNamesSrv,  sTreeNamesPat,   sTreeNamesTS,  sTreeNamesCon};
    YesNoNames = {sArrNo, sArrYes};
    APKDiffNames = {sAPKNoDiff, sAPKDiff};
    DayNames = {sDOWSun, sDOWMon, sDOWTue, sDOWWed, sDOWThu, sDOWFri, sDOWSat};
    MonthNames = {sMonthJan, sMonthFeb, sMonthMar, sMonthApr, sMonthMay, sMonthJun,
                  sMonthJul, sMonthAug, sMonthSep, sMonthOct, sMonthNov, sMonthDec};
    // Unlike the std::array tables, these QStringLists take whatever length the list gives.
    // UpdateStrings hands both to the parser after each rebuild.
    ParseStatusTexts = {sSIMISASuccessful,    sSIMISAMaxExceeded,  sSIMISASigNotFound,
                        sSIMISAEmptyData,     sSIMISAExtraLeftPar, sSIMISAExtraRightPar,
                        sSIMISAMissingNode,   sSIMISABinaryFile,   sSIMISAError};
    FileErrorTexts = {sSIMISACannotOpen, sSIMISACannotRead, sSIMISAIsFolder, sSIMISANotRegular,
                      sSIMISATooLarge};
}

namespace {
// Returns an empty text for an index outside the table. Comparing as long long lets a negative
// value and the unsigned size be compared without wrap-around, so index -1 is rejected instead of
// turning into a huge size_t.
template <typename Array>
QString entry(const Array &table, long long index)
{
    if (index < 0 || index >= static_cast<long long>(table.size()))
        return {};
    return table[static_cast<std::size_t>(index)];
}
} // namespace

// A type number outside the table yields an empty text instead of an out-of-range read.
QString elementTypeName(TElementType type) { return entry(ElementTypeNames, type); }
QString difficultyName(int difficulty) { return entry(DifficultyNames, difficulty); }
QString seasonName(int season) { return entry(SeasonNames, season); }
QString weatherName(int weather) { return entry(WeatherNames, weather); }
QString taskTypeName(TTaskType type) { return entry(TaskTypeNames, type); }
QString taskResultName(TTaskResult result) { return entry(TaskResultNames, result); }
// A bool can only give 0 or 1 here, so these two index directly without the range check of entry.
QString yesNoName(bool value) { return YesNoNames[value ? 1 : 0]; }
QString apkDiffName(bool differs) { return APKDiffNames[differs ? 1 : 0]; }
// Shifts the 1-based day to the 0-based table: 1 (Sunday) reads DayNames[0] and 7 reads [6], while
// 0 or 8 give an empty text. Widening to long long before subtracting keeps INT_MIN from
// overflowing.
QString dayName(int dayOfWeek) { return entry(DayNames, (long long)dayOfWeek - 1); }
// Months get the same shift: 1 reads January at [0], and month 0 of an empty TSystemTime gives an
// empty name.
QString monthName(int month) { return entry(MonthNames, (long long)month - 1); }
