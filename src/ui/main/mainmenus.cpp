// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/mainmenus.h"

#include "ui/common/namedaction.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// The menus and the tool bar, by the object names of their entries: "-" a
// separator, "#name text" a section.
const char *const FileMenu[] = {"actOpen", "-", "mnuExit"};
// A section entry splits at its first blank: "#sepDB DB" gives a section titled "DB" with the
// object name "sepDB".
const char *const ToolsMenu[] = {
    "actCAct", "actActStat", "actDelAct", "#sepDB DB", "actCopyTrain", "actKvist",
    "#sepConsists Consists", "actConStat", "#sepServices Services", "actTimeTbl", "actWorkTbl",
    "#sepBackup Backup", "actBackup", "#sepAPK Distribution", "actMakeAPK", "-", "actDbgMenu",
    "-", "actPrefs"};
const char *const DebugMenu[] = {"actDbg", "actDbgMass", "-", "actRevert", "-", "actSynFile",
                                 "actSynDir", "-", "actUnicodeTest"};
const char *const PlayerMenu[] = {"actPlConStat", "-", "actPlTimeTbl", "actPlWorkTbl"};
const char *const UtilitiesMenu[] = {"actTrainset", "actConMan", "actUnAPK", "actSaves", "-",
                                     "actHealth"};
const char *const MainToolBar[] = {
    "actOpen", "-", "actCAct", "actActStat", "actDelAct", "-", "actCopyTrain", "actKvist", "-",
    "actConStat", "-", "actTimeTbl", "actWorkTbl", "-", "actBackup", "-", "actMakeAPK", "-",
    "actDbgMenu", "-", "actTrainset", "actConMan", "actUnAPK", "actSaves", "-", "actPrefs"};

// `to` must be a menu or a tool bar, since a separator goes to whichever cast succeeded; "#"
// entries occur only in menu tables, as a section needs the menu.
template<std::size_t N>
void addEntries(QWidget *to, const QObject &window, const char *const (&entries)[N])
{
    auto *menu = qobject_cast<QMenu *>(to);
    auto *bar = qobject_cast<QToolBar *>(to);
    for (const char *entry : entries) {
        const QString e = QLatin1String(entry);
        // Compares the whole entry with one character, so only an entry that is exactly "-" is a
        // separator.
        if (e == u'-') {
            menu ? menu->addSeparator() : bar->addSeparator();
        } else if (e.startsWith(u'#')) {
            // For "#sepDB DB" the blank is at 6: mid(1, 5) is "sepDB" and mid(7) is "DB".
            const qsizetype blank = e.indexOf(u' ');
            menu->addSection(e.mid(blank + 1))->setObjectName(e.mid(1, blank - 1));
        } else {
            // findChild searches the window's children recursively, so actions owned by command
            // sets that are children of the window are found too.
            to->addAction(window.findChild<QAction *>(e));
        }
    }
}

// The object name lets the menu be found by name among the window's children.
QMenu *addMenu(QMenuBar *bar, const char *name, const QString &title)
{
    QMenu *menu = bar->addMenu(title);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

// The debug submenu and actDbgMenu are made first, because ToolsMenu and MainToolBar name
// "actDbgMenu" and the lookup by name must already find it.
QMenu *buildMainMenus(QMainWindow &window)
{
    // The debug submenu, also a drop-down button of the tool bar.
    auto *debugMenu = new QMenu(&window);
    debugMenu->setObjectName(QStringLiteral("mnuDbg"));
    addEntries(debugMenu, window, DebugMenu);
    QAction *actDbgMenu = newAction(&window, "actDbgMenu", uiicons::Format);
    actDbgMenu->setMenu(debugMenu);

    QMenuBar *bar = window.menuBar();
    QMenu *mnuFile = addMenu(bar, "mnuFile", QStringLiteral("File"));
    addEntries(mnuFile, window, FileMenu);
    // The first File entry, actOpen, becomes the menu's default action.
    mnuFile->setDefaultAction(mnuFile->actions().constFirst());
    addEntries(addMenu(bar, "mnuTools", QStringLiteral("Tools")), window, ToolsMenu);
    addEntries(addMenu(bar, "mnuPlayer", QStringLiteral("Player")), window, PlayerMenu);
    addEntries(addMenu(bar, "mnuUtils", QStringLiteral("Utilities")), window, UtilitiesMenu);
    // Left empty here and returned to the caller, which fills it with the languages.
    QMenu *mnuLang = addMenu(bar, "mnuLang", QStringLiteral("Language"));
    // "About" is an entry of the menu bar itself, without a menu under it.
    bar->addAction(window.findChild<QAction *>(QStringLiteral("mnuAbout")));

    QToolBar *tlbMain = window.addToolBar(QStringLiteral("Main"));
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setMovable(false);
    // Small icons, as in every other window: the whole bar fits the designed width.
    tlbMain->setIconSize(QSize(16, 16));
    addEntries(tlbMain, window, MainToolBar);
    // InstantPopup makes a click on the button open the debug menu at once; the cast is checked
    // because the bar may give no tool button for the action.
    if (auto *button = qobject_cast<QToolButton *>(tlbMain->widgetForAction(actDbgMenu)))
        button->setPopupMode(QToolButton::InstantPopup);
    return mnuLang;
}
