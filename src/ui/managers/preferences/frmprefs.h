// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preferences window: every setting as a row of a property inspector
// (caption left, editor right, a movable splitter between them) under
// expandable groups, laid out by prefRows(). It copies the values from
// AppConfig when created and back on OK, which also writes the settings file.
//
// Whatever closes it, the window's place, the splitter and the groups'
// expanded states go to section "prefswindow", and the installations list is
// rebuilt from the "MSTS folder" row (so Cancel changes it as well); the
// same happens again when the window is destroyed.

#include "operations/preferences/preferences.h"

#include <QDialog>
#include <QList>

class QAbstractButton;
class QAction;
class QComboBox;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TfrmMask;
class WindowPlace;

class TfrmPrefs : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPrefs(QWidget *parent = nullptr);
    ~TfrmPrefs() override;

    // The designed width of the caption column.
    static constexpr int DesignedSplitter = 400;

    // The editor of row `row` of prefRows(): QCheckBox, QLineEdit,
    // QPlainTextEdit, QSpinBox or QComboBox.
    QWidget *editor(int row) const { return m_editors.value(row); }
    QAbstractButton *rowButton(int row) const { return m_buttons.value(row); }
    QTreeWidgetItem *rowItem(int row) const { return m_rowItems.value(row); }
    QTreeWidgetItem *groupItem(int group) const { return m_groupItems.value(group); }
    const TPreferences &preferences() const { return m_prefs; }
    // The "MSTS folder" row: its lines, the selected one and the typed text.
    QComboBox *installationsList() const;

    QToolBar *tlbMain = nullptr;
    QAction *actExpand = nullptr;
    QAction *actCollapse = nullptr;
    QTreeWidget *Inspector = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    TfrmMask *frmMask = nullptr;

    void actExpandExecute();
    void actCollapseExecute();
    // Copies the rows into AppConfig, writes the settings and closes with OK.
    void cmdOKClick();
    // The row's button: the placeholder list, the folder chooser or opening
    // the folder.
    void rowButtonClick(int row);

    void done(int result) override;

private:
    void build();
    void retranslate();
    void showValues();
    void followSubRows(int parentRow);
    void readWindowState();
    void closeSteps();
    // Where the placeholder list of row `row` opens (global).
    QPoint maskPlace(int row) const;

    TPreferences m_prefs;
    QList<QWidget *> m_editors;
    QList<QAbstractButton *> m_buttons;
    QList<QTreeWidgetItem *> m_rowItems;
    QList<QTreeWidgetItem *> m_groupItems;
    QList<QTreeWidgetItem *> m_subGroupItems;
    WindowPlace *m_place = nullptr;
};
