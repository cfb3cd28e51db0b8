// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/qttranslations.h"

#include "core/i18n/tsimodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Answers Qt's key names (context "QShortcut") that have a text in the
// localization file; everything else goes on to Qt's own translation.
class KeyNameTranslator : public QTranslator
{
public:
    KeyNameTranslator(TTsiModule *module, QObject *parent) : QTranslator(parent), m_module(module) {}

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QShortcut") != 0 || sourceText == nullptr)
            return QString();
        const QString key = QStringLiteral("TfrmMain.Key%1.text").arg(QLatin1String(sourceText));
        const QString text = m_module->text(key);
        return text == key ? QString() : text;
    }
    bool isEmpty() const override { return false; }

private:
    TTsiModule *m_module;
};

} // namespace

QtTranslations::QtTranslations(TTsiModule *module, QObject *parent)
    : QObject(parent), m_translator(new QTranslator(this)), m_keyNames(new KeyNameTranslator(module, this))
{
    apply(module->activeLanguage());
    // Connected before the windows follow the language, so they retranslate
    // with Qt's texts already switched.
    connect(module, &TTsiModule::languageChanged, this,
            [this, module] { apply(module->activeLanguage()); });
}

QtTranslations::~QtTranslations()
{
    QCoreApplication::removeTranslator(m_keyNames);
    if (m_installed)
        QCoreApplication::removeTranslator(m_translator);
}

QString QtTranslations::fileFor(int language)
{
    if (language != TTsiModule::RUSSIAN)
        return QString();
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        .filePath(QStringLiteral("qtbase_ru.qm"));
}

void QtTranslations::apply(int language)
{
    if (m_installed) {
        QCoreApplication::removeTranslator(m_translator);
        m_installed = false;
    }
    const QString file = fileFor(language);
    if (!file.isEmpty() && m_translator->load(file))
        m_installed = QCoreApplication::installTranslator(m_translator);
    // The last installed is asked first: the key names go over Qt's.
    QCoreApplication::removeTranslator(m_keyNames);
    QCoreApplication::installTranslator(m_keyNames);
}
