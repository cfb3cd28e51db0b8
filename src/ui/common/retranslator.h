// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Retranslation, the same for every window: a window hands over its own
// retranslate function once (after setting its texts the first time); it runs
// on each QEvent::LanguageChange the window gets. followLanguage() makes a change of
// the active language send that event to every top-level window.

#include <QObject>

#include <functional>

class QWidget;

class Retranslator : public QObject
{
public:
    // Runs `retranslate` on every language change of `window`. The helper is
    // a child of the window and goes with it.
    static void attach(QWidget *window, std::function<void()> retranslate);
    // Runs `retranslate` now, for the window's first texts, and attaches it.
    static void translate(QWidget *window, const std::function<void()> &retranslate)
    {
        retranslate();
        attach(window, retranslate);
    }
    // Once per program (the main window does it): a change of the active
    // language of TTsiModule retranslates every top-level window. `context`
    // ends the connection when it is destroyed.
    static void followLanguage(QObject *context);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Retranslator(QWidget *window, std::function<void()> retranslate);

    std::function<void()> m_retranslate;
};
