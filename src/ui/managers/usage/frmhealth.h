// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TfrmHealth: the installation's health. Every activity of the current
// installation with its route, the files it needs, how many are missing and
// why it could not be read; sorted by a header click, narrowed to the
// activities with problems, searched by typing, copied as text. The rows
// come from the shared usage index (usagebuild.h): while it is built they
// appear as they are walked, with progress and a stop link, and the window
// stays usable. Double-click or Enter hands the activity to `checkActivity`
// (the main window checks it as if chosen in the chooser).

#include "operations/checks/installationcheck.h"

#include "core/platform/sortstate.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>

class PrefixSearchView;
class QAction;
class StatusArea;
class TUsageIndex;
class WindowPlace;

class TfrmHealth : public QDialog
{
    Q_OBJECT
public:
    TfrmHealth(std::function<void(const QString &activity)> checkActivity, QWidget *parent = nullptr);
    ~TfrmHealth() override;

    enum Column { hcNumber, hcActivity, hcRoute, hcFiles, hcMissing, hcError, ColumnCount };

    PrefixSearchView *grid() const { return m_grid; }
    StatusArea *statusArea() const { return m_status; }
    // The shown activities, in row order.
    QList<const TActivityCheckResult *> shownActivities() const;
    bool filling() const { return m_filling; }
    // The shown rows as tab-separated text with a title line, each line
    // ended by CR LF (what "copy" puts on the clipboard).
    QString copyText() const;

    // Walks the installation again (the index is built anew).
    void actRefrExecute();
    void actCheckExecute();
    void actCopyExecute();
    void actProblemsExecute();
    void sortBy(int column);

    QAction *actRefr = nullptr;
    QAction *actCheck = nullptr;
    QAction *actCopy = nullptr;
    QAction *actProblems = nullptr;
    QAction *actClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void retranslate();
    void fill();
    void takeWalked();
    void ready(const std::shared_ptr<const TUsageIndex> &index);
    void rebuildShown();
    bool passes(const TActivityCheckResult &r) const;
    void updateActions();
    QString statusText() const;

    std::function<void(const QString &)> m_checkActivity;
    QList<TActivityCheckResult> m_all;
    QList<int> m_shown; // positions in m_all
    SortState m_sort{ColumnCount};
    bool m_filling = false;
    PrefixSearchView *m_grid = nullptr;
    StatusArea *m_status = nullptr;
    WindowPlace *m_place = nullptr;
    class Model;
    Model *m_model = nullptr;
};
