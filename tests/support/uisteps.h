// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Steps the window tests take in the main window as a user would: focusing a
// file-list row, finding a node of the structure view and checking an activity
// through the chooser.

#include "ui/main/filelistmodel.h"
#include "ui/main/frmmain.h"
#include "ui/main/structuremodel.h"
#include "ui/main/velnorapp.h"
#include "ui/managers/chooser/frmact.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QTableView>
#include <QtTest>

#include <functional>

inline void focusRow(TfrmMain &w, int row, bool addToSelection = false)
{
    const QModelIndex idx = w.listModel()->index(row, 1);
    w.pgcMain->VSTList->selectionModel()->setCurrentIndex(
        idx, (addToSelection ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect)
                 | QItemSelectionModel::Rows);
}

// Shows the chooser, waits until it has read the routes, chooses `file` of
// `route` and returns whether the main window then shows an activity.
inline bool checkThroughChooser(TVelnorSession &s, const QString &route, const QString &file)
{
    TfrmAct *c = s.chooser();
    if (!c->isVisible())
        s.mainWindow()->actCAct->trigger();
    if (!QTest::qWaitFor([c] { return !c->busy() && c->cboRoute->count() > 0; }, 5000))
        return false;
    c->cboRoute->setCurrentIndex(c->cboRoute->findText(route));
    const QList<const TActData *> shown = c->shownActivities();
    for (int i = 0; i < shown.size(); ++i) {
        if (shown.at(i)->FileName == file) {
            c->grdAct->setCurrentIndex(c->grdAct->model()->index(i, 0));
            c->actUpd->trigger();
            return s.mainWindow()->activityOpen();
        }
    }
    return false;
}

// The first node in pre-order for which pred holds, or an invalid index.
inline QModelIndex findNode(TStructModel *m, const std::function<bool(const QModelIndex &)> &pred,
                            const QModelIndex &parent = {})
{
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex i = m->index(r, 0, parent);
        if (pred(i))
            return i;
        if (const QModelIndex found = findNode(m, pred, i); found.isValid())
            return found;
    }
    return {};
}
