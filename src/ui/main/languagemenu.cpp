// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/languagemenu.h"

#include "core/i18n/tsimodule.h"

#include <QActionGroup>
#include <QMenu>

TLanguageMenu::TLanguageMenu(QMenu *menu)
    : QObject(menu), m_menu(menu), m_group(new QActionGroup(this))
{
    // Exclusive, so checking one entry unchecks the others.
    m_group->setExclusive(true);
}

void TLanguageMenu::build()
{
    // build() may run again: the old entries are deleted first, so entries are never doubled.
    qDeleteAll(m_actions);
    m_actions.clear();
    const TTsiModule *module = TTsiModule::instance();
    const QStringList names = TTsiModule::languageNames();
    for (int i = 0; i < names.size(); ++i) {
        // Each language named in itself, so that a user finds their own.
        const bool named = module && module->hasText(QStringLiteral("sLanguageSelfName"), i + 1);
        auto *a = new QAction(named ? module->text(QStringLiteral("sLanguageSelfName"), i + 1)
                                    : names.at(i),
                              m_menu);
        a->setCheckable(true);
        // Languages count from 1: the entry at index i stands for language i + 1, which is also
        // what chosen() sends.
        a->setData(i + 1);
        a->setChecked(module && module->activeLanguage() == i + 1);
        m_group->addAction(a);
        m_menu->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] {
            // The entry is checked again before the signal, so it stays checked even when it
            // already was.
            a->setChecked(true);
            emit chosen(a->data().toInt());
        });
        m_actions.append(a);
    }
}

void TLanguageMenu::check(int language)
{
    // A number that no entry carries leaves every entry unchecked.
    for (QAction *a : std::as_const(m_actions))
        a->setChecked(a->data().toInt() == language);
}
