// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of commands and rows. A command takes the desktop theme's icon
// when the theme has one and otherwise a small picture drawn here, so the
// program looks complete on a bare system as well.

#include <QHash>
#include <QIcon>

#include <functional>

namespace uiicons {

enum Id {
    Open,
    CheckActivity,
    ActivityStat,
    ConsistStat,
    OnlineLookup,
    Refresh,
    CopyList,
    OpenFolder,
    Folder, // a closed folder
    OpenFile,
    Expand,
    Collapse,
    CopyTree,
    Format,
    Save,
    Wrap,
    Zoom,
    Scheme,
    Legend,
    About,
    Exit,
    Present, // a file that exists
    Absent,  // a file that is missing
    Unparsed, // a file that exists but does not parse
    Activity,
    Language,
    TimeTable, // a timetable: its command and its rows
    WorkTable, // a work table: its command and its rows
    Print,
    Preferences,
    DeleteActivity, // an activity sheet struck out
    Package,        // an activity package (a box)
    Install,        // a package going in (the box with an arrow)
    RollingStock,   // the rolling-stock folders (a car)
};

// Never null: falls back to a drawn picture.
QIcon icon(Id id);

// The icon of `key` in `cache`, made by `make` the first time it is asked
// for (icons are drawn once per run).
QIcon cached(QHash<int, QIcon> &cache, int key, const std::function<QIcon()> &make);

} // namespace uiicons
