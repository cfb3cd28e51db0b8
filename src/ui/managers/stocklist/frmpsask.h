// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TfrmPSAsk: the options of the required-rolling-stock list, shown modally
// before the list is built. The language of the looked-up texts, the columns
// (included or not, and their order) as the database defines them, the form
// of the text and whether only missing files are listed. On OK the column
// choice and order are written back to the database; the place, the form and
// the only-missing flag are kept in section "tscopywindow" of the settings.
//
// The database is not owned and must outlive the window. Filling throws
// EDBError when a query fails; a failing save is shown and the window stays
// open.

#include "core/db/vndatabase.h"
#include "operations/stocklist/stocklistbuilder.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QListWidget;
class QListWidgetItem;
class WindowPlace;

class TfrmPSAsk : public QDialog
{
    Q_OBJECT
public:
    // Fills the language box and the column list from `db` (throws EDBError
    // when that fails).
    explicit TfrmPSAsk(TVNDatabase &db, QWidget *parent = nullptr);
    ~TfrmPSAsk() override;

    // The choices, valid after OK.
    TStockListOptions options() const;
    const TDBColumnList &columns() const { return m_columns; }

    QListWidget *columnList() const { return lvwElem; }
    QAction *upAction() const { return actUp; }
    QAction *downAction() const { return actDown; }
    QAction *okAction() const { return actOK; }

public slots:
    void accept() override;

private:
    void retranslate();
    void fill();
    void move(int delta);
    void updateActions();
    void paintRow(int row);

    TVNDatabase &m_db;
    TDBColumnList m_columns; // in list order
    QComboBox *cboLang = nullptr;
    QListWidget *lvwElem = nullptr;
    QComboBox *cboFormat = nullptr;
    QCheckBox *chkBad = nullptr;
    QAction *actUp = nullptr;
    QAction *actDown = nullptr;
    QAction *actOK = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    WindowPlace *m_place = nullptr;
    bool m_filling = false;
};
