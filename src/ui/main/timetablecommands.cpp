// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/timetablecommands.h"

#include "activity/timetables/timetablebuilder.h"
#include "activity/walk/actwalker.h"
#include "ui/common/namedaction.h"
#include "ui/main/activityview.h"
#include "ui/main/frmmain.h"
#include "ui/tables/servicetables.h"

// Plain F5 and F6 build the tables of the focused service, Alt with them those of the player's
// service; the lambda's flag picks the work table.
TTimeTableCommands::TTimeTableCommands(TfrmMain &window) : TMainCommands(window)
{
    actTimeTbl = newAction(this, "actTimeTbl", uiicons::TimeTable, QKeySequence(Qt::Key_F5));
    actWorkTbl = newAction(this, "actWorkTbl", uiicons::WorkTable, QKeySequence(Qt::Key_F6));
    actPlTimeTbl = newAction(this, "actPlTimeTbl", uiicons::TimeTable, QKeySequence(Qt::ALT | Qt::Key_F5));
    actPlWorkTbl = newAction(this, "actPlWorkTbl", uiicons::WorkTable, QKeySequence(Qt::ALT | Qt::Key_F6));
    connect(actTimeTbl, &QAction::triggered, this, [this] { serviceTable(false); });
    connect(actWorkTbl, &QAction::triggered, this, [this] { serviceTable(true); });
    connect(actPlTimeTbl, &QAction::triggered, this, [this] { playerTable(false); });
    connect(actPlWorkTbl, &QAction::triggered, this, [this] { playerTable(true); });
}

// Defined here, where TTimeTableBuilder is a complete type, as destroying the unique_ptr requires.
TTimeTableCommands::~TTimeTableCommands() = default;

void TTimeTableCommands::updateActions()
{
    const TActivityView *view = m_window.pgcMain;
    const TElementInfo *focused = view->focusedElement();
    // focusedPresent() is tested first, so focused is dereferenced only when it is present.
    const bool service = view->focusedPresent() && focused->ElType == etService;
    actTimeTbl->setEnabled(service);
    actWorkTbl->setEnabled(service);
    const bool open = m_window.activityOpen();
    actPlTimeTbl->setEnabled(open);
    actPlWorkTbl->setEnabled(open);
}

void TTimeTableCommands::clear()
{
    // Before the first table is built there is no builder and nothing to clear.
    if (m_tables)
        m_tables->clearTrackItems();
}

TTimeTableBuilder &TTimeTableCommands::tables()
{
    // The builder is made at first use and kept; each call points it at the walker's current
    // activity data and statistics, or at null data when the walker has no activity element.
    if (!m_tables)
        m_tables = std::make_unique<TTimeTableBuilder>();
    const TActWalker *walker = m_window.walker();
    const TElementInfo *act = walker->ObjActivity();
    m_tables->setActivity(act ? act->FileData.get() : nullptr, &walker->Stat());
    return *m_tables;
}

void TTimeTableCommands::serviceTable(bool work)
{
    // The focused element counts only while an activity is open.
    const TElementInfo *el = m_window.activityOpen() ? m_window.pgcMain->focusedElement() : nullptr;
    if (!el)
        return;
    const TActStat &stat = m_window.walker()->Stat();
    if (work)
        showWorkTable(&m_window, tables().ServiceWorkTable(el->Name), el->Name, stat);
    else
        showTimeTable(&m_window, tables().ServiceTimeTable(el->Name), el->Name, stat);
}

void TTimeTableCommands::playerTable(bool work)
{
    if (!m_window.activityOpen())
        return;
    // The player's work table goes through the general service work table under the player's
    // service name; its time table has a builder method of its own.
    const QString name = tables().playerServiceName();
    const TActStat &stat = m_window.walker()->Stat();
    if (work)
        showWorkTable(&m_window, tables().ServiceWorkTable(name), name, stat);
    else
        showTimeTable(&m_window, tables().PlayerTimeTable(), name, stat);
}
