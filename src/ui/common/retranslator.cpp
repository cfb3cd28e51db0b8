// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/retranslator.h"

#include "core/i18n/tsimodule.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

// A child of the window, so it is deleted with it. It filters only that window's events.
Retranslator::Retranslator(QWidget *window, std::function<void()> retranslate)
    : QObject(window), m_retranslate(std::move(retranslate))
{
    window->installEventFilter(this);
}

void Retranslator::attach(QWidget *window, std::function<void()> retranslate)
{
    new Retranslator(window, std::move(retranslate));
}

void Retranslator::followLanguage(QObject *context)
{
    TTsiModule *module = TTsiModule::instance();
    // Without a localization module nothing is connected.
    if (!module)
        return;
    QObject::connect(module, &TTsiModule::languageChanged, context, [] {
        // Sent directly to each top-level widget. The Retranslator filters attached to those
        // windows see it before the window does.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            QEvent e(QEvent::LanguageChange);
            QCoreApplication::sendEvent(w, &e);
        }
    });
}

bool Retranslator::eventFilter(QObject *watched, QEvent *event)
{
    // Only the event for the window this helper belongs to runs the function.
    if (event->type() == QEvent::LanguageChange && watched == parent())
        m_retranslate();
    // The event goes on to the window, so Qt's own handling of the language change still happens.
    return QObject::eventFilter(watched, event);
}
