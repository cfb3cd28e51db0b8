// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The localization module: loads Localization.sil, holds the active language
// and, after every load and language change, copies the text of every message
// key into its variable (core/messages.h), rebuilds the text tables
// (core/texttables.h) and hands the parser its status texts. Windows translate
// their own texts with text("TfrmMain.actOpen.text") and do so again when
// languageChanged() is emitted.
//
// Localization.sil (documented at the top of the file itself): UTF-8 text, a
// section per language ("[RUSSIAN]", "[ENGLISH]"), "key=value" lines, escapes
// \n \r \t \\ in values, ";" comment lines. Blanks around a value are dropped
// unless the value is enclosed in double quotes (the outer pair is removed). A
// key may be given for one platform only as "key@windows" or "key@unix"; such an
// entry wins over the plain key on that platform.
//
// Failures: a missing or unreadable file loads nothing (every key then yields
// its own name); lines the loader cannot use are skipped and listed in
// warnings(). Nothing here throws or ends the program: the start-up check of
// the configuration reports a missing file.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class TTsiModule : public QObject
{
    Q_OBJECT
public:
    enum Language { RUSSIAN = 1, ENGLISH = 2 };
    static constexpr int LanguageCount = 2;

    // DatamoduleCreate: loads `fileName` (Localization.sil in the program's
    // folder when empty), fills the variables in language 1 and rebuilds the
    // tables. The newest module is the one instance() returns.
    explicit TTsiModule(const QString &fileName = QString(), QObject *parent = nullptr);
    // DataModuleDestroy: stores the active language in the configuration
    // (AppConfig.ActiveLanguage).
    ~TTsiModule() override;

    static TTsiModule *instance();
    // Localization.sil in the program's folder (AppConfig.ProgramDir, else the
    // folder of the running program).
    static QString defaultFileName();
    // "RUSSIAN", "ENGLISH": the language names in the order of their numbers.
    static QStringList languageNames();

    // ReloadData: reads the file again if it exists; false (and the texts
    // stay as they were) when it does not or cannot be read. Call
    // UpdateStrings afterwards, or use reload() which does both.
    bool ReloadData();
    bool reload();
    // Loads another file (for tests and tools), then refreshes everything.
    bool load(const QString &fileName);
    QString fileName() const { return m_fileName; }
    bool isLoaded() const { return m_loaded; }
    // Problems found while loading, one line each ("line 12: ...").
    QStringList warnings() const { return m_warnings; }

    int activeLanguage() const { return m_active; }
    // Switches to language 1 or 2: refreshes the variables and tables and
    // emits languageChanged(). Another number is refused (returns false);
    // the current language changes nothing and emits nothing.
    bool setActiveLanguage(int language);

    // Copies the text of every key in the active language into its variable,
    // then rebuilds the text tables and hands the parser its status and
    // file-error texts (SetSIMISAStatusTexts, SetSIMISAFileErrorTexts).
    void UpdateStrings();

    // The text of a key in the active language, or in `language`; a key
    // without a text yields the key itself.
    QString text(const QString &key) const;
    QString text(const QString &key, int language) const;
    bool hasText(const QString &key, int language) const;
    // Every key the file gives for `language`, for checks.
    QStringList keys(int language) const;

signals:
    // After the variables and tables hold the new language.
    void languageChanged();

private:
    bool readFile(const QString &fileName);

    QString m_fileName;
    bool m_loaded = false;
    int m_active = RUSSIAN;
    std::array<QHash<QString, QString>, LanguageCount> m_texts;
    QStringList m_warnings;
};
