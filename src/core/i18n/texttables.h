// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Localized text tables: arrays of message texts in a fixed order, for code
// that turns an enumeration value or a number into a word. TTsiModule rebuilds
// them from the message variables after every load and language change
// (RebuildTextTables); until then every entry is empty.
//
// The accessor functions take values as they come from files and return an
// empty text for a value outside the table instead of reading past its end.

#include "core/msts/mststypes.h"

#include <QString>
#include <QStringList>

#include <array>

// A row of the mask window: the token inserted into a name mask and the
// description shown beside it.
struct TMaskVariable
{
    QString token;
    QString description;
};

extern std::array<QString, ElementTypeCount> ElementTypeNames; // by TElementType
extern std::array<QString, 3> DifficultyNames;                 // activity difficulty 0..2
extern std::array<QString, 4> SeasonNames;                     // activity season 0..3
extern std::array<QString, 3> WeatherNames;                    // activity weather 0..2
extern std::array<TMaskVariable, 10> ActVarTable;    // activity backup names
extern std::array<TMaskVariable, 9> TSVarTable;      // rolling-stock backup names
extern std::array<TMaskVariable, 4> OnlineVarTable;  // online lookup address
extern std::array<QString, 10> TimeTableColTitles;
extern std::array<QString, 4> WorkTableColTitles;
extern std::array<QString, TaskTypeCount> TaskTypeNames;     // by TTaskType
extern std::array<QString, TaskResultCount> TaskResultNames; // by TTaskResult
extern std::array<QString, 8> TreeNodeNames; // root, route, activity, traffic, services, paths, rolling stock, consists
extern std::array<QString, 2> YesNoNames;    // [false] = no, [true] = yes
extern std::array<QString, 2> APKDiffNames;  // [false] = same, [true] = differs
extern std::array<QString, 7> DayNames;      // [0] = Sunday (day of week 1)
extern std::array<QString, 12> MonthNames;   // [0] = January
extern QStringList ParseStatusTexts;         // by TSIMISAParseStatus, 9 entries
extern QStringList FileErrorTexts;           // by TSIMISAFileErrorText, 5 entries

// Copies every table entry from its message variable.
void RebuildTextTables();

QString elementTypeName(TElementType type);
QString difficultyName(int difficulty);
QString seasonName(int season);
QString weatherName(int weather);
QString taskTypeName(TTaskType type);
QString taskResultName(TTaskResult result);
QString yesNoName(bool value);
QString apkDiffName(bool differs);
QString dayName(int dayOfWeek); // 1 = Sunday .. 7 = Saturday
QString monthName(int month);   // 1 = January .. 12
