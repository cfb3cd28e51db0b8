// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (the standard buttons, the file and folder choosers, the
// print dialog) in the interface's language: follows the localization
// module's active language and installs Qt's translation for it from Qt's
// translations folder (qtbase_ru.qm for Russian; English needs none).
// Key names Qt's translation leaves in English ("Return" in a menu's shortcut
// column) come from the localization file, "TfrmMain.Key<Name>.text".
//
// Failures: a missing or unreadable translation file leaves Qt's English
// texts; loaded() says whether one is in use.

#include <QObject>
#include <QString>

class QTranslator;
class TTsiModule;

class QtTranslations : public QObject
{
    Q_OBJECT
public:
    // Applies the module's current language at once and every change after.
    explicit QtTranslations(TTsiModule *module, QObject *parent = nullptr);
    ~QtTranslations() override;

    // The file Qt's translation for `language` is read from; empty for a
    // language Qt speaks itself.
    static QString fileFor(int language);
    bool loaded() const { return m_installed; }

private:
    void apply(int language);

    QTranslator *m_translator;
    QTranslator *m_keyNames;
    bool m_installed = false;
};
