// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/preferences/frmprefs.h"

#include "core/config/appconfigurator.h"
#include "core/config/settingstable.h"
#include "core/i18n/messages.h"
#include "core/platform/prompter.h"
#include "core/platform/shell.h"
#include "text/textformat.h"
#include "ui/common/dialogparts.h"
#include "ui/common/namedaction.h"
#include "ui/common/retranslator.h"
#include "ui/common/uiicons.h"
#include "ui/common/windowplace.h"
#include "ui/common/windowtexts.h"
#include "ui/managers/preferences/frmmask.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// key() builds keys such as "TfrmPrefs.<name>.<property>" from this name.
const QString Form = QStringLiteral("TfrmPrefs");
// The default size handed to WindowPlace; the smallest allowed size is 360 by 300.
constexpr int DesignedWidth = 820;
constexpr int DesignedHeight = 600;
// Lines of the multi-line text row.
constexpr int MultiLineRows = 3;

// Example: key(u"Inspector", "col0") gives "TfrmPrefs.Inspector.col0".
QString key(QStringView name, const char *property)
{
    return Form + u'.' + name.toString() + u'.' + QLatin1String(property);
}

QString caption(QStringView name)
{
    // When no text is found, the caption is the row or group name itself.
    return windowtexts::text(key(name, "text"), name.toString());
}

// The line edit of a text row (alone or beside its button).
QLineEdit *lineEditOf(QWidget *editor)
{
    // A text row with a button is a box that holds the line edit and the button, so the edit is
    // found inside it; a null editor gives null.
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        return edit;
    return editor ? editor->findChild<QLineEdit *>() : nullptr;
}

// A text box a few lines high: the inspector sizes its row by the editor's
// size hint.
class CompactTextEdit : public QPlainTextEdit
{
public:
    QSize sizeHint() const override
    {
        // Three line spacings plus 8 pixels high; the width stays the base class's.
        return QSize(QPlainTextEdit::sizeHint().width(),
                     fontMetrics().lineSpacing() * MultiLineRows + 8);
    }
};

} // namespace

// Order matters: build() creates the editors, load fills m_prefs, showValues() puts the values
// into the editors, and WindowPlace and readWindowState() restore the size, the splitter and the
// groups' expanded states.
TfrmPrefs::TfrmPrefs(QWidget *parent) : QDialog(parent)
{
    setObjectName(Form);
    setSizeGripEnabled(true);
    build();
    m_prefs.load(AppConfig);
    showValues();
    m_place = new WindowPlace(this, IniSections::prefsWindow(), QSize(DesignedWidth, DesignedHeight),
                              QSize(360, 300));
    readWindowState();
    Retranslator::translate(this, [this] { retranslate(); });
}

TfrmPrefs::~TfrmPrefs()
{
    // closeSteps() also runs on destruction, so the window state and the installations list are
    // saved even without done().
    closeSteps();
}

void TfrmPrefs::build()
{
    actExpand = newAction(this, "actExpand", uiicons::Expand);
    actCollapse = newAction(this, "actCollapse", uiicons::Collapse);
    connect(actExpand, &QAction::triggered, this, &TfrmPrefs::actExpandExecute);
    connect(actCollapse, &QAction::triggered, this, &TfrmPrefs::actCollapseExecute);
    tlbMain = new QToolBar(this);
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setIconSize(QSize(16, 16));
    tlbMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbMain->addAction(actExpand);
    tlbMain->addAction(actCollapse);

    Inspector = new QTreeWidget(this);
    Inspector->setObjectName(QStringLiteral("Inspector"));
    Inspector->setColumnCount(2);
    Inspector->setSelectionMode(QAbstractItemView::SingleSelection);
    // Values are edited only through the item widgets, never through the tree's own item editing.
    Inspector->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Inspector->setIndentation(14);
    Inspector->setAlternatingRowColors(false);
    // A caption too long for its column wraps where its row is tall enough
    // (the multi-line text row).
    Inspector->setWordWrap(true);
    Inspector->header()->setSectionsMovable(false);
    Inspector->header()->setStretchLastSection(true);
    Inspector->header()->setMinimumSectionSize(60);
    // The default caption-column width; readWindowState() replaces it with the saved one.
    Inspector->setColumnWidth(0, DesignedSplitter);

    frmMask = new TfrmMask(this);

    // Rows are at least 18 pixels tall, otherwise the font height plus 8.
    const int rowHeight = qMax(18, fontMetrics().height() + 8);
    QFont groupFont = font();
    groupFont.setBold(true);
    // Group rows are shaded slightly darker than the alternate base color.
    const QBrush groupBrush(palette().color(QPalette::AlternateBase).darker(104));

    // One top-level item per group, in prefGroups() order, so an index into m_groupItems is a
    // group index; rows' group field and the expandKey loops rely on this.
    for (std::size_t g = 0; g < prefGroups().size(); ++g) {
        auto *item = new QTreeWidgetItem(Inspector);
        item->setFirstColumnSpanned(true);
        item->setFont(0, groupFont);
        item->setBackground(0, groupBrush);
        item->setSizeHint(0, QSize(-1, rowHeight));
        m_groupItems.append(item);
    }

    // A row with parentRow goes under that row's item, which must already be built; otherwise
    // under its named subgroup, created under the row's group on first use; otherwise directly
    // under its group.
    const auto rows = prefRows();
    m_editors.resize(rows.size());
    m_buttons.resize(rows.size());
    m_rowItems.resize(rows.size());
    // subGroupNames and m_subGroupItems grow in step, so a name's index is also its item's index;
    // retranslate() repeats the same first-seen order.
    QList<QStringView> subGroupNames;
    for (int i = 0; i < int(rows.size()); ++i) {
        const TPrefRow &row = rows[i];
        QTreeWidgetItem *parentItem = m_groupItems.at(row.group);
        if (row.parentRow >= 0) {
            parentItem = m_rowItems.at(row.parentRow);
        } else if (!row.subGroup.isEmpty()) {
            const qsizetype at = subGroupNames.indexOf(row.subGroup);
            if (at >= 0) {
                parentItem = m_subGroupItems.at(at);
            } else {
                auto *sub = new QTreeWidgetItem(parentItem);
                sub->setFirstColumnSpanned(true);
                sub->setFont(0, groupFont);
                sub->setSizeHint(0, QSize(-1, rowHeight));
                subGroupNames.append(row.subGroup);
                m_subGroupItems.append(sub);
                parentItem = sub;
            }
        }
        auto *item = new QTreeWidgetItem(parentItem);
        // The size hint is set on the value column, where the editor widget sits.
        item->setSizeHint(1, QSize(-1, rowHeight));
        m_rowItems[i] = item;

        QWidget *editor = nullptr;
        switch (row.kind) {
        case TPrefKind::Check: {
            auto *check = new QCheckBox;
            // A toggle stores the value and then refreshes the rows that hang under this one.
            connect(check, &QCheckBox::toggled, this, [this, i](bool on) {
                m_prefs.setValue(i, on);
                followSubRows(i);
            });
            editor = check;
            break;
        }
        case TPrefKind::Spin: {
            auto *spin = new QSpinBox;
            spin->setFrame(false);
            // The range is set only when the setting has one; otherwise QSpinBox keeps its default
            // of 0 to 99.
            if (const TSetting *s = row.setting(); s && s->hasRange())
                spin->setRange(s->minimum, s->maximum);
            spin->setSingleStep(1);
            connect(spin, &QSpinBox::valueChanged, this, [this, i](int v) { m_prefs.setValue(i, v); });
            editor = spin;
            break;
        }
        case TPrefKind::List: {
            auto *combo = new QComboBox;
            combo->setFrame(false);
            // row.lines empty items; retranslate() gives them their texts.
            for (int n = 0; n < row.lines; ++n)
                combo->addItem(QString());
            connect(combo, &QComboBox::currentIndexChanged, this,
                    [this, i](int v) { m_prefs.setValue(i, v); });
            editor = combo;
            break;
        }
        case TPrefKind::MultiLineText: {
            auto *text = new CompactTextEdit;
            text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            text->setTabChangesFocus(true);
            connect(text, &QPlainTextEdit::textChanged, this,
                    [this, i, text] { m_prefs.setValue(i, text->toPlainText()); });
            // This row is made tall enough for the three-line editor.
            item->setSizeHint(1, QSize(-1, fontMetrics().lineSpacing() * MultiLineRows + 8));
            editor = text;
            break;
        }
        case TPrefKind::Text:
        case TPrefKind::Folder: {
            auto *edit = new QLineEdit;
            edit->setFrame(false);
            // Folder rows are read-only, drawn in the disabled text color on the window
            // background, and have no textChanged connection.
            if (row.kind == TPrefKind::Folder) {
                edit->setReadOnly(true);
                QPalette p = edit->palette();
                p.setColor(QPalette::Text, p.color(QPalette::Disabled, QPalette::Text));
                p.setColor(QPalette::Base, p.color(QPalette::Window));
                edit->setPalette(p);
            } else {
                connect(edit, &QLineEdit::textChanged, this,
                        [this, i](const QString &t) { m_prefs.setValue(i, t); });
            }
            // Link rows are drawn underlined in blue.
            if (row.link) {
                QFont f = edit->font();
                f.setUnderline(true);
                edit->setFont(f);
                QPalette p = edit->palette();
                p.setColor(QPalette::Text, Qt::blue);
                edit->setPalette(p);
            }
            editor = edit;
            // A row with a button becomes a box holding the edit and a square "..." button as wide
            // as the row is tall; the button's object name selects its hint key in retranslate().
            if (row.button != TPrefButton::None) {
                auto *box = new QWidget;
                auto *layout = new QHBoxLayout(box);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->setSpacing(0);
                auto *button = new QToolButton(box);
                button->setObjectName(row.button == TPrefButton::Mask           ? QStringLiteral("cmdMask")
                                      : row.button == TPrefButton::BrowseFolder ? QStringLiteral("cmdBrowse")
                                                                                : QStringLiteral("cmdOpen"));
                button->setText(QStringLiteral("..."));
                button->setFixedWidth(rowHeight);
                layout->addWidget(edit, 1);
                layout->addWidget(button);
                connect(button, &QToolButton::clicked, this, [this, i] { rowButtonClick(i); });
                // m_buttons holds a button only for such rows; the other entries stay null.
                m_buttons[i] = button;
                editor = box;
            }
            break;
        }
        case TPrefKind::Installations: {
            auto *combo = new QComboBox;
            combo->setFrame(false);
            // Editable with NoInsert: typed text adds no item, and closeSteps() reads the current
            // text together with the items.
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            editor = combo;
            break;
        }
        }
        // Not the row's own name: that key is its caption, and the window's
        // texts would give a check box the caption a second time.
        editor->setObjectName(QStringLiteral("val") + row.name.toString());
        // The editor paints its own background, so the tree row does not show through it.
        editor->setAutoFillBackground(true);
        Inspector->setItemWidget(item, 1, editor);
        m_editors[i] = editor;
    }
    // Everything is expanded first; readWindowState() then collapses the groups saved as
    // collapsed.
    Inspector->expandAll();

    cmdOK = dialogparts::newOkButton(this);
    cmdCancel = dialogparts::newButton(this, "cmdCancel", QString());
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPrefs::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->setSpacing(4);
    layout->addWidget(tlbMain);
    layout->addWidget(Inspector, 1);
    layout->addLayout(dialogparts::buttonRow({}, {cmdOK, cmdCancel}));
}

QComboBox *TfrmPrefs::installationsList() const
{
    // The editor of the row named MSTSPaths, or null if that editor is not a combo box.
    return qobject_cast<QComboBox *>(editor(findPrefRow(u"MSTSPaths")));
}

void TfrmPrefs::showValues()
{
    const auto rows = prefRows();
    for (int i = 0; i < int(rows.size()); ++i) {
        QWidget *e = m_editors.at(i);
        // Blocked signals keep the shown values from being written back to m_prefs and from
        // running followSubRows row by row; that runs once for every row at the end.
        const QSignalBlocker block(e);
        const QVariant v = m_prefs.value(i);
        switch (rows[i].kind) {
        case TPrefKind::Check: static_cast<QCheckBox *>(e)->setChecked(v.toBool()); break;
        case TPrefKind::Spin: static_cast<QSpinBox *>(e)->setValue(v.toInt()); break;
        case TPrefKind::List: static_cast<QComboBox *>(e)->setCurrentIndex(v.toInt()); break;
        case TPrefKind::MultiLineText: static_cast<QPlainTextEdit *>(e)->setPlainText(v.toString()); break;
        case TPrefKind::Text:
        case TPrefKind::Folder:
            if (QLineEdit *edit = lineEditOf(e)) {
                // The blocker on a box does not reach the line edit inside it, so the edit is
                // blocked separately.
                const QSignalBlocker blockEdit(edit);
                edit->setText(v.toString());
                // Cursor at 0, so a long text shows from its start.
                edit->setCursorPosition(0);
            }
            break;
        case TPrefKind::Installations: {
            auto *combo = static_cast<QComboBox *>(e);
            combo->clear();
            combo->addItems(m_prefs.installations);
            combo->setCurrentIndex(m_prefs.selectedInstallation);
            break;
        }
        }
    }
    // Only after all values are set do the sub rows of each row take their checked and enabled
    // states.
    for (int i = 0; i < int(rows.size()); ++i)
        followSubRows(i);
}

// Each row whose parentRow is parentRow is treated as a check box: its check mark is taken from
// m_prefs, and it and its tree item are enabled as m_prefs.enabled says.
void TfrmPrefs::followSubRows(int parentRow)
{
    const auto rows = prefRows();
    for (int i = 0; i < int(rows.size()); ++i) {
        if (rows[i].parentRow != parentRow)
            continue;
        auto *check = static_cast<QCheckBox *>(m_editors.at(i));
        const QSignalBlocker block(check);
        check->setChecked(m_prefs.value(i).toBool());
        const bool on = m_prefs.enabled(i);
        check->setEnabled(on);
        m_rowItems.at(i)->setDisabled(!on);
    }
}

// Example: if the row's bottom is at global y 500, the popup is 240 tall and the buttons start at
// 700, then 740 > 700, so the popup goes above the row at row top minus 240.
QPoint TfrmPrefs::maskPlace(int row) const
{
    // Right edge at the inspector's right edge, top just under the row; above
    // the row when under it the list would cover OK and Cancel.
    const QRect rowRect = Inspector->visualItemRect(m_rowItems.at(row));
    const int under = Inspector->viewport()->mapToGlobal(QPoint(0, rowRect.bottom() + 1)).y();
    const int above = Inspector->viewport()->mapToGlobal(QPoint(0, rowRect.top())).y() - frmMask->height();
    const int buttonsTop = cmdOK->mapToGlobal(QPoint(0, 0)).y();
    const int right = Inspector->mapToGlobal(QPoint(Inspector->width(), 0)).x();
    return QPoint(right - frmMask->width(), under + frmMask->height() > buttonsTop ? above : under);
}

void TfrmPrefs::readWindowState()
{
    const TIniFile ini = AppConfig.Ini();
    const QString &section = IniSections::prefsWindow();
    Inspector->setColumnWidth(
        0, ini.readInteger(section, QStringLiteral("splitterpos"), DesignedSplitter));
    const auto groups = prefGroups();
    for (int g = 0; g < int(groups.size()); ++g) {
        // Only groups with an expandKey are restored; the rest stay expanded.
        if (!groups[g].expandKey.isEmpty())
            m_groupItems.at(g)->setExpanded(ini.readBool(section, groups[g].expandKey.toString(), true));
    }
}

void TfrmPrefs::retranslate()
{
    windowtexts::translateWindow(this, Form);
    Inspector->setHeaderLabels({windowtexts::text(key(u"Inspector", "col0"), QStringLiteral("Setting")),
                                windowtexts::text(key(u"Inspector", "col1"), QStringLiteral("Value"))});
    const auto groups = prefGroups();
    for (int g = 0; g < int(groups.size()); ++g)
        m_groupItems.at(g)->setText(0, caption(groups[g].name));
    const auto rows = prefRows();
    // The same first-seen order as build(), so size() is the index of the next new subgroup's
    // item.
    QList<QStringView> subGroupNames;
    for (int i = 0; i < int(rows.size()); ++i) {
        const TPrefRow &row = rows[i];
        m_rowItems.at(i)->setText(0, caption(row.name));
        // The tooltip shows the whole caption when its column cuts it off.
        m_rowItems.at(i)->setToolTip(0, caption(row.name));
        if (!row.subGroup.isEmpty() && !subGroupNames.contains(row.subGroup)) {
            m_subGroupItems.at(subGroupNames.size())->setText(0, caption(row.subGroup));
            subGroupNames.append(row.subGroup);
        }
        if (row.kind == TPrefKind::List) {
            auto *combo = static_cast<QComboBox *>(m_editors.at(i));
            for (int n = 0; n < row.lines; ++n)
                combo->setItemText(n, windowtexts::text(key(row.name, "item") + QString::number(n)));
        }
        if (QAbstractButton *b = m_buttons.at(i))
            b->setToolTip(windowtexts::text(Form + u'.' + b->objectName() + QStringLiteral(".hint")));
    }
}

void TfrmPrefs::actExpandExecute()
{
    Inspector->expandAll();
}

void TfrmPrefs::actCollapseExecute()
{
    // Only top-level groups are collapsed; subgroups keep their own state.
    for (QTreeWidgetItem *g : std::as_const(m_groupItems))
        g->setExpanded(false);
    Inspector->scrollToTop();
}

void TfrmPrefs::cmdOKClick()
{
    // The values are stored and the ini file is written; a failed write shows an error with the
    // file's path, and the window closes either way.
    m_prefs.store(AppConfig);
    if (!AppConfig.WriteIni())
        prompter()->message(PromptIcon::Error, fmt(sPrefsWriteFailed, AppConfig.IniFile));
    accept();
}

void TfrmPrefs::rowButtonClick(int row)
{
    const auto rows = prefRows();
    if (row < 0 || row >= int(rows.size()))
        return;
    const TPrefRow &r = rows[row];
    QLineEdit *edit = lineEditOf(m_editors.at(row));
    if (!edit)
        return;
    switch (r.button) {
    case TPrefButton::None:
        break;
    case TPrefButton::Mask: {
        // Drops the connections from an earlier Mask click, so the chosen text reaches only this
        // row's edit.
        frmMask->disconnect(this);
        frmMask->SetSource(r.maskList);
        frmMask->setFieldText(edit->text());
        // Setting the edit's text fires textChanged, which stores the value in m_prefs for Text
        // rows.
        connect(frmMask, &TfrmMask::fieldTextChosen, this, [edit](const QString &text) {
            edit->setText(text);
        });
        // The popup is placed before it is shown.
        frmMask->move(maskPlace(row));
        frmMask->show();
        break;
    }
    case TPrefButton::BrowseFolder: {
        QString dir;
        // The dialog starts at the current text; cancelling leaves the edit unchanged.
        if (BrowseForFolder(sDirArch, edit->text(), dir))
            edit->setText(dir);
        break;
    }
    case TPrefButton::OpenFolder:
        // An empty path is not opened.
        if (!edit->text().isEmpty())
            shell()->openPath(edit->text());
        break;
    }
}

void TfrmPrefs::done(int result)
{
    // State is saved before closing, for OK and Cancel alike.
    closeSteps();
    QDialog::done(result);
}

void TfrmPrefs::closeSteps()
{
    // The window's place, the splitter and the groups' expanded states.
    m_place->save();
    TIniFile ini = AppConfig.Ini();
    const QString &section = IniSections::prefsWindow();
    // The splitter width and the expanded states are written between beginUpdate and endUpdate.
    ini.beginUpdate();
    ini.writeInteger(section, QStringLiteral("splitterpos"), Inspector->columnWidth(0));
    const auto groups = prefGroups();
    for (int g = 0; g < int(groups.size()); ++g) {
        if (!groups[g].expandKey.isEmpty())
            ini.writeBool(section, groups[g].expandKey.toString(), m_groupItems.at(g)->isExpanded());
    }
    ini.endUpdate();

    // The installations list, whichever button closed the window.
    const QComboBox *list = installationsList();
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->itemText(i));
    // The combo's items, its current index and its current text, so an edited entry is counted,
    // are rebuilt into the installations and applied to the configuration.
    applyInstallations(AppConfig, rebuildInstallations(lines, list->currentIndex(), list->currentText()));
}
