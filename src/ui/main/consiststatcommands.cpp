// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/consiststatcommands.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/platform/prompter.h"
#include "operations/consists/consiststatistics.h"
#include "ui/common/namedaction.h"
#include "ui/main/activityview.h"
#include "ui/main/frmconinfo.h"
#include "ui/main/frmmain.h"
#include "ui/managers/consists/frmconsists.h"
#include "ui/managers/consists/frmusedts.h"

// Creates three actions under their object names. Consist statistics uses F4 and the consist
// manager uses F8; the player-consist command has no shortcut.
TConsistStatCommands::TConsistStatCommands(TfrmMain &window) : TMainCommands(window)
{
    actConStat = newAction(this, "actConStat", uiicons::ConsistStat, QKeySequence(Qt::Key_F4));
    actPlConStat = newAction(this, "actPlConStat", uiicons::ConsistStat);
    actConMan = newAction(this, "actConMan", uiicons::ConsistStat, QKeySequence(Qt::Key_F8));
    connect(actConStat, &QAction::triggered, this, &TConsistStatCommands::actConStatExecute);
    connect(actPlConStat, &QAction::triggered, this, &TConsistStatCommands::actPlConStatExecute);
    connect(actConMan, &QAction::triggered, this, &TConsistStatCommands::actConManExecute);
}

void TConsistStatCommands::updateActions()
{
    const TActivityView *view = m_window.pgcMain;
    const TElementInfo *focused = view->focusedElement();
    // The && stops the check early, so `focused` is read only when focusedPresent() reports the
    // focused file as present.
    actConStat->setEnabled(view->focusedPresent() && focused->ElType == etConsist);
    actPlConStat->setEnabled(m_window.activityOpen());
}

// Shows the statistics in a modal dialog. The consist manager's callback also uses this method, so
// its statistics appear in the same kind of window.
void TConsistStatCommands::showConsistStat(const TConsistStat &stat)
{
    TfrmCONInfo dlg(&m_window);
    dlg.SetStat(stat);
    dlg.exec();
}

// `silent` is passed on through the options. The dialog opens only when the result says it should
// be shown.
void TConsistStatCommands::statisticsOf(const QString &fileName, bool silent)
{
    TConsistStatOptions options;
    options.silent = silent;
    const TConsistStatResult result = ConsistStatistics(AppConfig.MSTSDir, fileName, options);
    if (result.shown())
        showConsistStat(result.stat);
}

// On the list page the focused row's file is used. On the structure page, an element that is not
// static is read from its file, while a static consist is built from the activity file and the
// focused tree node.
void TConsistStatCommands::actConStatExecute()
{
    const TActivityView *view = m_window.pgcMain;
    if (view->listPageActive()) {
        if (const TElementInfo *el = view->focusedListElement())
            statisticsOf(el->FileName, false);
        return;
    }
    const TElementInfo *el = view->focusedTreeElement();
    if (!el)
        return;
    if (!el->Static) {
        statisticsOf(el->FileName, false);
        return;
    }
    // A static consist is only counted when the rolling-stock check is on. Without it, the command
    // shows a warning and stops.
    if (!AppConfig.checkTrainset) {
        prompter()->message(PromptIcon::Warning, sConStatNeedTrainset);
        return;
    }
    // The static consist's statistics are built from the open activity's file name and the focused
    // node. The node is dereferenced here, after focusedTreeElement returned an element.
    TConsistStatOptions options;
    options.ignoreParseErrors = AppConfig.errIgnore;
    const TConsistStatResult result = StaticConsistStatistics(
        m_window.walker()->ObjActivity()->FileName, *view->focusedTreeNode(), options);
    if (result.shown())
        showConsistStat(result.stat);
}

void TConsistStatCommands::actPlConStatExecute()
{
    // This is nullptr when no activity is open or the walker found no player consist; in either
    // case nothing is shown.
    const TElementInfo *consist =
        m_window.activityOpen() ? m_window.walker()->Stat().PlayerConsist : nullptr;
    if (consist)
        statisticsOf(consist->FileName, true);
}

void TConsistStatCommands::actConManExecute()
{
    // The used-rolling-stock window outlives each consist manager.
    if (!m_usedTS)
        m_usedTS = new TfrmUsedTS(&m_window);
    // The shared TfrmUsedTS window and a callback to showConsistStat are handed to the manager.
    // The second callback lets the manager ask the main window to check an activity file.
    TfrmConsists dlg(m_usedTS, [this](const TConsistStat &stat) { showConsistStat(stat); }, &m_window);
    dlg.setCheckActivity([this](const QString &activity) { m_window.checkActivityFile(activity); });
    dlg.exec();
}
