// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language menu: one checkable entry per language of the localization,
// the active one checked. Built when the window first shows (the languages
// are known then); choosing an entry, even the checked one, says chosen().

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;

class TLanguageMenu : public QObject
{
    Q_OBJECT
public:
    // Lives as long as `menu`.
    explicit TLanguageMenu(QMenu *menu);

    void build();
    // Checks the entry of `language` (1 RUSSIAN, 2 ENGLISH).
    void check(int language);
    QList<QAction *> actions() const { return m_actions; }

signals:
    void chosen(int language);

private:
    QMenu *m_menu;
    QActionGroup *m_group;
    QList<QAction *> m_actions;
};
