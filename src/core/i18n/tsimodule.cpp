// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/i18n/tsimodule.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/i18n/texttables.h"
#include "core/platform/apppaths.h"
#include "text/simisaparser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringDecoder>

namespace {

// Holds the newest module a constructor registered. QPointer turns null by itself if that object
// is deleted. The destructor clears it only while it still points at itself, so deleting an older
// module never unregisters a newer one.
QPointer<TTsiModule> g_instance;

#ifdef Q_OS_WIN
// Keys ending in this suffix apply on the running platform; keys with the other suffix are skipped
// while reading.
const QLatin1String platformSuffix("@windows");
#else
const QLatin1String platformSuffix("@unix");
#endif

QString unescape(QStringView v)
{
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c != u'\\' || i + 1 >= v.size()) {
            out += c;
            continue;
        }
        const QChar e = v[i + 1];
        if (e == u'n')
            out += u'\n';
        else if (e == u'r')
            out += u'\r';
        else if (e == u't')
            out += u'\t';
        else if (e == u'\\')
            out += u'\\';
        else {
            // Not an escape: keep it as written (a Windows path, say).
            out += c;
            // Skipping ++i here leaves the following character to be copied on the next pass.
            continue;
        }
        ++i;
    }
    return out;
}

} // namespace

TTsiModule::TTsiModule(const QString &fileName, QObject *parent)
    : QObject(parent), m_fileName(fileName.isEmpty() ? defaultFileName() : fileName)
{
    g_instance = this;
    // Neither call emits languageChanged(). If the file is missing, each variable receives its own
    // key name.
    ReloadData();
    UpdateStrings();
}

TTsiModule::~TTsiModule()
{
    AppConfig.ActiveLanguage = m_active;
    if (g_instance == this)
        g_instance = nullptr;
}

TTsiModule *TTsiModule::instance()
{
    return g_instance;
}

QString TTsiModule::defaultFileName()
{
    QString dir = AppConfig.ProgramDir;
    if (dir.isEmpty()) {
        dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                           : QDir::currentPath();
    }
    return apppaths::dataFile(dir, QStringLiteral("Localization.sil"));
}

QStringList TTsiModule::languageNames()
{
    return {QStringLiteral("RUSSIAN"), QStringLiteral("ENGLISH")};
}

// On failure m_texts is left as it was; only m_warnings is replaced.
bool TTsiModule::ReloadData()
{
    if (!QFileInfo::exists(m_fileName)) {
        m_warnings = {QStringLiteral("%1: no such file").arg(QDir::toNativeSeparators(m_fileName))};
        return false;
    }
    return readFile(m_fileName);
}

// languageChanged() is emitted even when loading failed, so windows retranslate with whatever
// texts remain.
bool TTsiModule::reload()
{
    const bool ok = ReloadData();
    UpdateStrings();
    emit languageChanged();
    return ok;
}

bool TTsiModule::load(const QString &fileName)
{
    m_fileName = fileName;
    return reload();
}

// Builds fresh per-language tables and swaps them in only at the end, so every early return keeps
// the previous texts.
bool TTsiModule::readFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_warnings = {QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), file.errorString())};
        return false;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString content = decoder(bytes);
    // A file with any invalid UTF-8 sequence is rejected whole rather than partly loaded.
    if (decoder.hasError()) {
        m_warnings = {QStringLiteral("%1: not a UTF-8 text; nothing loaded").arg(QDir::toNativeSeparators(fileName))};
        return false;
    }
    // Without this, a leading byte-order mark would become part of the first line.
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);

    // Platform entries are kept apart and merged last, so key@unix beats key whichever line comes
    // first in the section.
    std::array<QHash<QString, QString>, LanguageCount> texts;
    std::array<QHash<QString, QString>, LanguageCount> platformTexts;
    QStringList warnings;
    int section = -1;     // language index, -1 before any section
    bool skipping = false; // inside a section of an unknown language
    const QStringList languages = languageNames();
    const auto lines = QStringView(content).split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QStringView line = lines[n];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        auto warn = [&](const QString &what) {
            warnings.append(QStringLiteral("line %1: %2").arg(n + 1).arg(what));
        };
        if (trimmed.startsWith(u'[')) {
            // After a malformed header, lines are skipped until the next valid header so they
            // cannot land in the previous section.
            if (!trimmed.endsWith(u']')) {
                warn(QStringLiteral("unclosed section header"));
                section = -1;
                skipping = true;
                continue;
            }
            const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed().toString();
            section = -1;
            // Names compare case-insensitively. section holds the 0-based index, one less than the
            // Language number.
            for (int l = 0; l < LanguageCount; ++l) {
                if (name.compare(languages[l], Qt::CaseInsensitive) == 0)
                    section = l;
            }
            skipping = section < 0;
            if (skipping)
                warn(QStringLiteral("unknown language \"%1\"; its lines are skipped").arg(name));
            continue;
        }
        if (skipping)
            continue;
        // The first = splits the line, so a value may itself contain =.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) {
            warn(QStringLiteral("no \"=\" in the line"));
            continue;
        }
        QString key = line.left(eq).trimmed().toString();
        if (key.isEmpty()) {
            warn(QStringLiteral("no key before \"=\""));
            continue;
        }
        if (section < 0) {
            warn(QStringLiteral("\"%1\" comes before any language section").arg(key));
            continue;
        }
        // Blanks around the value go; quotes keep them ("Depart: ").
        QStringView raw = line.mid(eq + 1).trimmed();
        // Only a matching outer pair is removed, so a quoted value with blanks inside keeps them.
        // A value that is a single quote character is left as it is.
        if (raw.size() >= 2 && raw.startsWith(u'"') && raw.endsWith(u'"'))
            raw = raw.mid(1, raw.size() - 2);
        const QString value = unescape(raw);
        auto *target = &texts[section];
        // For sOk@unix the suffix is @unix. On Windows the entry is dropped without a warning; on
        // other systems the key is cut to sOk and goes into the platform table.
        if (const qsizetype at = key.indexOf(u'@'); at >= 0) {
            const QString suffix = key.mid(at);
            if (suffix != QLatin1String("@windows") && suffix != QLatin1String("@unix")) {
                warn(QStringLiteral("unknown platform in \"%1\"").arg(key));
                continue;
            }
            if (suffix != platformSuffix)
                continue; // meant for another platform
            key.truncate(at);
            target = &platformTexts[section];
        }
        // A duplicate is checked only within its own table, so a plain key next to its platform
        // variant never warns.
        if (target->contains(key))
            warn(QStringLiteral("\"%1\" given twice; the later text is used").arg(key));
        target->insert(key, value);
    }
    for (int l = 0; l < LanguageCount; ++l) {
        for (auto it = platformTexts[l].cbegin(); it != platformTexts[l].cend(); ++it)
            texts[l].insert(it.key(), it.value());
    }
    // m_loaded stays true once any file has loaded, even if a later load fails.
    m_texts = std::move(texts);
    m_warnings = warnings;
    m_loaded = true;
    return true;
}

bool TTsiModule::setActiveLanguage(int language)
{
    // Language numbers are 1-based, matching the Language enum.
    if (language < 1 || language > LanguageCount)
        return false;
    if (language == m_active)
        return true;
    m_active = language;
    UpdateStrings();
    emit languageChanged();
    return true;
}

void TTsiModule::UpdateStrings()
{
    // The variables must be filled first, because RebuildTextTables copies from them and the
    // parser texts come from the rebuilt tables.
    for (const TMessageKey &k : messageKeys())
        *k.variable = text(QLatin1String(k.name));
    RebuildTextTables();
    SetSIMISAStatusTexts(ParseStatusTexts);
    SetSIMISAFileErrorTexts(FileErrorTexts);
}

QString TTsiModule::text(const QString &key) const
{
    return text(key, m_active);
}

QString TTsiModule::text(const QString &key, int language) const
{
    // An out-of-range language also yields the key itself.
    if (language < 1 || language > LanguageCount)
        return key;
    const auto &table = m_texts[language - 1];
    const auto it = table.constFind(key);
    return it == table.cend() ? key : it.value();
}

bool TTsiModule::hasText(const QString &key, int language) const
{
    return language >= 1 && language <= LanguageCount && m_texts[language - 1].contains(key);
}

QStringList TTsiModule::keys(int language) const
{
    if (language < 1 || language > LanguageCount)
        return {};
    // QHash returns its keys in no defined order.
    return m_texts[language - 1].keys();
}
