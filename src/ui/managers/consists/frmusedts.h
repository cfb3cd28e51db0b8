// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TfrmUsedTS: the tool window with the rolling stock of the consist focused in
// the consist manager (its source). Created once by the main window and kept
// to the end; it only changes its source and its rows. Missing files are
// painted light red; a header click sorts; typing finds a file name's start.
// While it has a source it snaps to that window's sides.

#include "activity/consists/usedts.h"
#include "core/platform/sortstate.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QTableView;
class WindowPlace;

class TfrmUsedTS : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmUsedTS(QWidget *parent = nullptr);
    ~TfrmUsedTS() override;

    // The window that feeds it and whose action shows it (checked while
    // shown); null for none.
    void setSource(QWidget *source, QAction *toggle);
    QWidget *source() const { return m_source; }
    // Empties the list; when `consist` is not empty, fills it with the
    // rolling stock that consist names.
    void showConsist(const QString &consist, const QString &mstsDir);
    const TUsedTSList &items() const { return m_items; }
    QTableView *grid() const { return m_grid; }
    // A header click (with rows present): sorts by `column`, flipping its direction.
    void sortBy(int column);

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void retranslate();
    void resetRows();

    TUsedTSList m_items;
    QString m_consist; // the file name the title shows
    QPointer<QWidget> m_source;
    QPointer<QAction> m_toggle;
    SortState m_sort{3};
    QTableView *m_grid = nullptr;
    class Model;
    Model *m_model = nullptr;
    WindowPlace *m_place = nullptr;
};
