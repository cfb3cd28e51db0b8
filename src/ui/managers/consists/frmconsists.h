// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TfrmConsists: the consist manager. Lists every consist of the installation
// (TConsistList) with its size and, when statInConMan is on, its statistics;
// broken consists are painted light red. Deletes the chosen consists, moves
// the unused ones, opens or reveals a consist and feeds the used-rolling-stock
// window with the focused consist. Shown modally by the main window.

#include "operations/consists/consistlist.h"

#include "ui/common/managerframe.h"

#include <QPointer>

#include <functional>

class QAction;
class TfrmUsedTS;

class TfrmConsists : public ManagerFrame
{
    Q_OBJECT
public:
    // `usedTS` is the used-rolling-stock window (not owned; may be null).
    // `showStat` shows a consist's statistics (the main window's information
    // window).
    TfrmConsists(TfrmUsedTS *usedTS, std::function<void(const TConsistStat &)> showStat,
                 QWidget *parent = nullptr);
    ~TfrmConsists() override;

    const TConsistList &list() const { return m_list; }
    QString statusText() const;

    void actRefrExecute() override;
    void actStatExecute();
    void actOpenDirExecute() override;
    void actOpenFileExecute();
    void actDelExecute() override;
    void actShowBrokenExecute();
    void actUsedTSExecute();
    void actOrphanedExecute();

    QAction *actStat = nullptr;
    QAction *actOpenFile = nullptr;
    QAction *actShowBroken = nullptr;
    QAction *actUsedTS = nullptr;
    QAction *actOrphaned = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createActions();
    void retranslate();
    void resetRows() override;
    bool listEmpty() const override;
    bool sortList(int column) override;
    void updateActions();
    void selectionChanged() override;
    // The focused consist, or null.
    const TConsistData *focused() const;
    QString consistsDir() const;

    TConsistList m_list;
    QPointer<TfrmUsedTS> m_usedTS;
    std::function<void(const TConsistStat &)> m_showStat;
    class Model;
    Model *m_model = nullptr;
};
