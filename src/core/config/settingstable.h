// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings of TAppConfigurator that live in the settings file, each once:
// where it is stored, which field holds it and its default. Reset, ReadIni and
// WriteIni work from this table, and so does the preferences window; a new
// setting is one more row.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <span>

class TAppConfigurator;

struct TSetting
{
    enum Kind : std::uint8_t {
        Bool,
        Int,
        String,
        // A QStringList stored as one comma text (quoted where needed), kept
        // sorted without duplicates, case ignored (as SetExtList does).
        CommaList,
        // A QStringList of "name=value" lines forming a section of its own:
        // every line of the section is read whatever its key; writing erases
        // the section and stores the values as `key` + position from 0.
        SectionList,
    };
    // Folder settings missing from the file take an installation folder.
    enum FolderDefault : std::uint8_t {
        NoFolder,
        RegisteredFolder, // the folder found before the installations list is read
        CurrentFolder,    // the current installation after reading the list
    };

    Kind kind = Bool;
    QStringView section{};
    QStringView key{};
    // The field of the kind; the others stay null.
    bool TAppConfigurator::*boolField = nullptr;
    int TAppConfigurator::*intField = nullptr;
    QString TAppConfigurator::*stringField = nullptr;
    QStringList TAppConfigurator::*listField = nullptr;
    // Bool (0/1) and Int default.
    int defaultInt = 0;
    // String and CommaList default (the comma text).
    QStringView defaultText{};
    // Int: the range the preferences offer (equal bounds: no range). Reading
    // takes what the file holds, as it always did.
    int minimum = 0;
    int maximum = 0;
    FolderDefault folderDefault = NoFolder;
    // False for settings that are switched on by editing the file only.
    bool written = true;

    bool hasRange() const { return minimum < maximum; }
};

// Every row, in the order in which WriteIni stores them.
std::span<const TSetting> settingsTable();

// The row of a field; nullptr when the field is not stored in the table.
const TSetting *findSetting(QString TAppConfigurator::*field);
// The row stored under `section` and `key` (case ignored); nullptr when none.
const TSetting *findSetting(QStringView section, QStringView key);
