// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/stocklist/frmpsask.h"

#include "core/config/appconfigurator.h"
#include "core/config/inifile.h"
#include "core/i18n/tsimodule.h"
#include "ui/common/sharedcolors.h"
#include "core/platform/prompter.h"
#include "ui/common/retranslator.h"
#include "ui/common/waitcursor.h"
#include "ui/common/windowplace.h"
#include "ui/common/windowtexts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Form is the window's object name and the prefix of its translation keys; the two keys below name
// values in the tsCopyWindow settings section.
const QString Form = QStringLiteral("TfrmPSAsk");
const QString FormatKey = QStringLiteral("format");
const QString OrphansKey = QStringLiteral("orphans");

// A text-only button bound to the action, so its text and enabled state follow the action. It
// expands sideways so the Up and Down buttons share the row.
QToolButton *actionButton(QAction *action, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}
} // namespace

TfrmPSAsk::TfrmPSAsk(TVNDatabase &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(Form);
    cboLang = new QComboBox(this);
    cboLang->setObjectName(QStringLiteral("cboLang"));
    lvwElem = new QListWidget(this);
    lvwElem->setObjectName(QStringLiteral("lvwElem"));
    lvwElem->setSelectionMode(QAbstractItemView::SingleSelection);
    cboFormat = new QComboBox(this);
    cboFormat->setObjectName(QStringLiteral("cboFormat"));
    // Three empty items whose texts come from retranslate. The item index is cast to
    // TStockListForm in options() and stored as the format setting.
    cboFormat->addItems({QString(), QString(), QString()});
    chkBad = new QCheckBox(this);
    chkBad->setObjectName(QStringLiteral("chkBad"));

    actUp = new QAction(this);
    actUp->setObjectName(QStringLiteral("actUp"));
    // Ctrl+Up and Ctrl+Down are added to the dialog itself, so the shortcuts belong to the whole
    // window.
    actUp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    actDown = new QAction(this);
    actDown->setObjectName(QStringLiteral("actDown"));
    actDown->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    // actOK has no shortcut and is not added to the window; its enabled state decides whether OK
    // can be pressed.
    actOK = new QAction(this);
    actOK->setObjectName(QStringLiteral("actOK"));
    addActions({actUp, actDown});
    connect(actUp, &QAction::triggered, this, [this] { move(-1); });
    connect(actDown, &QAction::triggered, this, [this] { move(1); });

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *ok = m_buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("btnOK"));
    m_buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    // The OK button mirrors actOK's enabled state, and pressing it triggers actOK, which calls
    // accept, so the button and the action share one path.
    connect(actOK, &QAction::changed, ok, [this, ok] { ok->setEnabled(actOK->isEnabled()); });
    connect(m_buttons, &QDialogButtonBox::accepted, actOK, &QAction::trigger);
    connect(actOK, &QAction::triggered, this, &TfrmPSAsk::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *lblLang = new QLabel(this);
    lblLang->setObjectName(QStringLiteral("lblLang"));
    lblLang->setBuddy(cboLang);
    auto *lblElem = new QLabel(this);
    lblElem->setObjectName(QStringLiteral("lblElem"));
    lblElem->setBuddy(lvwElem);
    auto *lblFormat = new QLabel(this);
    lblFormat->setObjectName(QStringLiteral("lblFormat"));
    lblFormat->setBuddy(cboFormat);

    auto *moves = new QHBoxLayout;
    moves->addWidget(actionButton(actUp, this));
    moves->addWidget(actionButton(actDown, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblLang);
    layout->addWidget(cboLang);
    layout->addWidget(lblElem);
    layout->addWidget(lvwElem, 1);
    layout->addLayout(moves);
    layout->addWidget(lblFormat);
    layout->addWidget(cboFormat);
    layout->addWidget(chkBad);
    layout->addWidget(m_buttons);

    // Inclusion follows the row's check box (space, or a click on the box).
    connect(lvwElem, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        // m_filling suppresses this handler while fill, move and paintRow change items, because
        // setting a check state or a background also emits itemChanged.
        if (m_filling)
            return;
        const int row = lvwElem->row(item);
        // m_columns is kept in list order, so the item's row is its index there.
        m_columns[row].FIs_slct = item->checkState() == Qt::Checked;
        paintRow(row);
        updateActions();
    });
    // Up and Down need both a current row and a selected item, so a change of either recomputes
    // the actions.
    connect(lvwElem, &QListWidget::currentRowChanged, this, [this] { updateActions(); });
    connect(lvwElem, &QListWidget::itemSelectionChanged, this, [this] { updateActions(); });

    const TIniFile ini = AppConfig.Ini();
    // A stored format outside 0..2 falls back to 0.
    const int format = ini.readInteger(IniSections::tsCopyWindow(), FormatKey, 0);
    cboFormat->setCurrentIndex(format >= 0 && format <= 2 ? format : 0);
    chkBad->setChecked(ini.readBool(IniSections::tsCopyWindow(), OrphansKey, false));
    m_place = new WindowPlace(this, IniSections::tsCopyWindow(), QSize(340, 420), QSize(260, 320));

    // fill queries the database; an EDBError it throws is not caught here and leaves the
    // constructor.
    Retranslator::translate(this, [this] { retranslate(); });
    fill();
}

TfrmPSAsk::~TfrmPSAsk()
{
    // Runs whether the dialog closed with OK or Cancel. It saves the place, and writes the format
    // and only-missing flag in one batch between beginUpdate and endUpdate.
    m_place->save();
    TIniFile ini(AppConfig.IniFile);
    ini.beginUpdate();
    ini.writeInteger(IniSections::tsCopyWindow(), FormatKey, cboFormat->currentIndex());
    ini.writeBool(IniSections::tsCopyWindow(), OrphansKey, chkBad->isChecked());
    ini.endUpdate();
}

void TfrmPSAsk::retranslate()
{
    windowtexts::translateWindow(this, Form);
    // The fallback texts apply only where the translation left a text empty.
    if (windowTitle().isEmpty())
        setWindowTitle(QStringLiteral("Параметры копирования"));
    // Three texts in the order of cboFormat's items; item 1's key is "TfrmPSAsk.cboFormat.item1".
    static const char *const formats[] = {"в строку (классический)", "списком", "запрос к БД"};
    for (int i = 0; i < 3; ++i)
        cboFormat->setItemText(i, windowtexts::text(Form + QStringLiteral(".cboFormat.item")
                                                        + QString::number(i),
                                                    QString::fromUtf8(formats[i])));
    if (chkBad->text().isEmpty())
        chkBad->setText(QStringLiteral("Только несуществующие файлы"));
    for (auto [action, fallback] : {std::pair{actUp, "Выше"}, std::pair{actDown, "Ниже"},
                                    std::pair{actOK, "OK"}})
        if (action->text().isEmpty())
            action->setText(QString::fromUtf8(fallback));
    // The OK button carries its own text, so it is copied from actOK after actOK's text is
    // settled.
    m_buttons->button(QDialogButtonBox::Ok)->setText(actOK->text());
    m_buttons->button(QDialogButtonBox::Cancel)
        ->setText(windowtexts::text(Form + QStringLiteral(".btnCancel.text"),
                                    QStringLiteral("Отмена")));
}

void TfrmPSAsk::fill()
{
    // The flag stays set for the whole fill, so the initial check states are not written back into
    // m_columns.
    m_filling = true;
    cboLang->clear();
    lvwElem->clear();
    m_columns.clear();
    TDBLangList languages;
    m_db.GetLanguages(languages);
    for (const TDBLangStruct &l : std::as_const(languages))
        cboLang->addItem(l.FLang, l.FId);
    m_db.GetColumnList(m_columns);
    for (const TDBTSStruct &c : std::as_const(m_columns)) {
        auto *item = new QListWidgetItem(c.FDescr, lvwElem);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(c.FIs_slct ? Qt::Checked : Qt::Unchecked);
    }
    for (int row = 0; row < lvwElem->count(); ++row)
        paintRow(row);
    // The list in the interface's language unless the user picks another.
    const TTsiModule *module = TTsiModule::instance();
    // With no module, id 0 is looked for. If the active language is not listed, the first one is
    // chosen, and an empty box stays at -1.
    const int active = cboLang->findData(module ? module->activeLanguage() : 0);
    cboLang->setCurrentIndex(active >= 0 ? active : (cboLang->count() > 0 ? 0 : -1));
    m_filling = false;
    // Runs after the flag is cleared; with no included column, OK starts disabled.
    updateActions();
}

void TfrmPSAsk::paintRow(int row)
{
    // Included columns light green, the others cream.
    const QColor colour = m_columns.at(row).FIs_slct ? QColor::fromRgb(clMarkedRow)
                                                      : QColor::fromRgb(clCreamRow);
    // Saves and restores the flag, so a call made during fill leaves it set when it returns.
    const bool filling = m_filling;
    m_filling = true; // a colour change is no inclusion change
    lvwElem->item(row)->setBackground(colour);
    m_filling = filling;
}

void TfrmPSAsk::move(int delta)
{
    const int row = lvwElem->currentRow();
    const int other = row + delta;
    // Nothing moves when there is no current row or the neighbour would fall outside the list.
    if (row < 0 || other < 0 || other >= lvwElem->count())
        return;
    // The moved row's order changes by delta, its former neighbour's the other way.
    m_columns[row].FOrder += delta;
    m_columns[other].FOrder -= delta;
    m_columns.swapItemsAt(row, other);
    m_filling = true;
    // The item is moved rather than rebuilt, so its check state and colour go with it, and
    // m_filling hides the itemChanged that results.
    QListWidgetItem *item = lvwElem->takeItem(row);
    lvwElem->insertItem(other, item);
    m_filling = false;
    // The current row follows the moved item, so repeated Ctrl+Down keeps moving the same column.
    lvwElem->setCurrentRow(other);
    lvwElem->setFocus();
    updateActions();
}

void TfrmPSAsk::updateActions()
{
    const int row = lvwElem->currentRow();
    // A current row counts only when its item is also selected.
    const bool selected = row >= 0 && lvwElem->item(row)->isSelected();
    actUp->setEnabled(selected && row > 0);
    actDown->setEnabled(selected && row < lvwElem->count() - 1);
    // OK requires at least one included column.
    actOK->setEnabled(std::any_of(m_columns.begin(), m_columns.end(),
                                  [](const TDBTSStruct &c) { return c.FIs_slct; }));
}

TStockListOptions TfrmPSAsk::options() const
{
    TStockListOptions o;
    // With no language chosen, the invalid data converts to 0.
    o.language = cboLang->currentData().toInt();
    o.onlyMissing = chkBad->isChecked();
    o.form = TStockListForm(cboFormat->currentIndex());
    return o;
}

void TfrmPSAsk::accept()
{
    // accept can also be called without going through actOK, so the rule that at least one column
    // is included is checked again here.
    if (!actOK->isEnabled())
        return;
    // The wait cursor covers only the save. On EDBError the message is shown and the dialog stays
    // open; only a successful save closes it.
    try {
        const WaitCursor wait;
        m_db.SaveColumnList(m_columns);
    } catch (const EDBError &e) {
        prompter()->message(PromptIcon::Error, e.message());
        return;
    }
    QDialog::accept();
}
