// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/usage/frmusers.h"

#include "core/config/appconfigurator.h"
#include "core/msts/mstspaths.h"
#include "ui/common/dialogparts.h"
#include "ui/common/listgrid.h"
#include "ui/common/namedaction.h"
#include "ui/common/prefixsearchview.h"
#include "ui/common/retranslator.h"
#include "ui/common/usagebuild.h"
#include "ui/common/windowtexts.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
// Key for this window's texts and title, and the prefix of the column-header keys that
// retranslate() looks up.
const QString Form = QStringLiteral("TfrmUsers");
} // namespace

// Rows are appended in the order of `activities`, so a row number is also an index into
// m_activities; actCheckExecute() depends on that.
TfrmUsers::TfrmUsers(const QString &subject, const QStringList &activities,
                     std::function<void(const QString &)> checkActivity, QWidget *parent)
    : QDialog(parent), m_subject(subject), m_activities(activities),
      m_checkActivity(std::move(checkActivity))
{
    windowtexts::setUpDialog(this, Form, QSize(560, 360));
    actCheck = newAction(this, "actCheck", uiicons::CheckActivity, QKeySequence(Qt::Key_Return));
    // setShortcuts() replaces the single shortcut given above with both Return and the keypad's
    // Enter.
    actCheck->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // The action is added to the dialog itself so its shortcuts work wherever focus is inside the
    // dialog, not only in the grid's context menu.
    addAction(actCheck);
    connect(actCheck, &QAction::triggered, this, &TfrmUsers::actCheckExecute);

    // Two columns: the activity's file name, with its full native path as the tooltip, and the
    // route name taken from the path.
    m_model = new QStandardItemModel(0, 2, this);
    for (const QString &activity : activities) {
        auto *name = new QStandardItem(uiicons::icon(uiicons::Activity), QFileInfo(activity).fileName());
        name->setToolTip(QDir::toNativeSeparators(activity));
        m_model->appendRow({name, new QStandardItem(RouteNameOfPath(activity))});
    }
    m_grid = new PrefixSearchView(0, this);
    m_grid->setObjectName(QStringLiteral("lstUsers"));
    m_grid->setModel(m_model);
    setUpGrid(m_grid, {actCheck}, {.selection = QAbstractItemView::SingleSelection});
    m_grid->setColumnWidth(0, 260);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { actCheckExecute(); });
    // The first row starts as current so Enter works at once; an empty list leaves no current row.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));

    QPushButton *ok = dialogparts::newOkButton(this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(dialogparts::buttonRow({}, {ok}));
    // retranslate() supplies the title and the column headers, which the constructor leaves unset.
    Retranslator::translate(this, [this] { retranslate(); });
}

void TfrmUsers::retranslate()
{
    windowtexts::translateWindow(this, Form);
    windowtexts::setTitleFor(this, Form, m_subject);
    m_model->setHorizontalHeaderLabels(
        {windowtexts::text(Form + QStringLiteral(".lstUsers.col0"), QStringLiteral("Activity")),
         windowtexts::text(Form + QStringLiteral(".lstUsers.col1"), QStringLiteral("Route"))});
}

// Does nothing without a valid current row or without a callback; the current row's number picks
// the path from m_activities.
void TfrmUsers::actCheckExecute()
{
    const QModelIndex current = m_grid->currentIndex();
    if (current.isValid() && current.row() < m_activities.size() && m_checkActivity)
        m_checkActivity(m_activities.at(current.row()));
}

// The dialog is titled with the last part of `path` and shown modally. A null index or a cancelled
// wait returns before any window appears.
void showActivitiesUsing(QWidget *parent, StatusArea *status, const QString &path, bool folder,
                         const std::function<void(const QString &)> &checkActivity)
{
    const std::shared_ptr<const TUsageIndex> index = UsageBuild::instance().await(AppConfig.MSTSDir, status);
    if (!index || index->cancelled())
        return;
    TfrmUsers dlg(QFileInfo(path).fileName(),
                  folder ? index->activitiesUsingFolder(path) : index->activitiesUsing(path),
                  checkActivity, parent);
    dlg.exec();
}
