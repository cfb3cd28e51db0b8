// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/qttranslations.h"

#include "core/i18n/tsimodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

QtTranslations::QtTranslations(TTsiModule *module, QObject *parent)
    : QObject(parent), m_translator(new QTranslator(this))
{
    apply(module->activeLanguage());
    // Connected before the windows follow the language, so they retranslate
    // with Qt's texts already switched.
    connect(module, &TTsiModule::languageChanged, this,
            [this, module] { apply(module->activeLanguage()); });
}

QtTranslations::~QtTranslations()
{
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
}
