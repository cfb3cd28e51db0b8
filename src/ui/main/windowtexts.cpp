/*
 * Looks up window texts and applies them to a window's widgets. Each lookup asks the localization
 * module first and treats an empty answer, or the key handed back unchanged, as missing. A missing
 * text is then taken from a per-language table, which is read from an extra file on the first
 * lookup that needs it. translateWindow() builds keys of the form "Form.objectName.text" and
 * ".hint" for every named child and sets titles, texts, tooltips and tab titles. Without a module
 * instance every lookup fails: text() returns its fallback, and translateWindow() leaves the
 * window as it is.
 */
#include "ui/main/windowtexts.h"

#include "core/tsimodule.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

#include <array>

namespace windowtexts {

namespace {

// Window texts not yet merged into Localization.sil live in
// Localization.windows.sil (same format), beside it or in the source tree's
// data folder. Read once.
const std::array<QHash<QString, QString>, TTsiModule::LanguageCount> &extraTexts()
{
    // A function-local static, so the lambda runs once, on the first call that needs it. If no
    // module exists at that moment, only the data-folder candidate is tried, and the result stays
    // for the whole run.
    static const auto texts = [] {
        std::array<QHash<QString, QString>, TTsiModule::LanguageCount> result;
        QStringList candidates;
        if (const TTsiModule *module = TTsiModule::instance())
            candidates << QFileInfo(module->fileName()).dir().filePath(QStringLiteral("Localization.windows.sil"));
#ifdef VELNOR_DATA_DIR
        candidates << QStringLiteral(VELNOR_DATA_DIR "/Localization.windows.sil");
#endif
        QFile file;
        // The first candidate that opens wins, so a file beside the module's own file takes
        // precedence over the source tree's copy.
        for (const QString &c : std::as_const(candidates)) {
            file.setFileName(c);
            if (file.open(QIODevice::ReadOnly))
                break;
        }
        // No file: every language's table stays empty, and lookups fall through to their
        // fallbacks.
        if (!file.isOpen())
            return result;
        const QStringList names = TTsiModule::languageNames();
        // Stays -1 until a known section header is read, so key lines above the first header are
        // ignored.
        int language = -1;
        const QString text = QString::fromUtf8(file.readAll());
        for (QString line : text.split(u'\n')) {
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith(u';'))
                continue;
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                // "[ english ]" becomes "ENGLISH" and is looked up in languageNames(). An unknown
                // name gives -1, which skips its lines until the next known header.
                language = int(names.indexOf(line.mid(1, line.size() - 2).trimmed().toUpper()));
                continue;
            }
            const int eq = int(line.indexOf(u'='));
            // No '=' (-1) or an empty key (0) skips the line. The key ends at the first '=', so a
            // value may itself contain '='.
            if (eq <= 0 || language < 0 || language >= TTsiModule::LanguageCount)
                continue;
            QString value = line.mid(eq + 1).trimmed();
            // Quotes are stripped only in pairs. For example, "\"Save\"" becomes Save, while a
            // lone quote stays.
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                value = value.mid(1, value.size() - 2);
            QString decoded;
            for (int i = 0; i < value.size(); ++i) {
                const QChar c = value.at(i);
                if (c == u'\\' && i + 1 < value.size()) {
                    const QChar n = value.at(i + 1);
                    if (n == u'n') { decoded += u'\n'; ++i; continue; }
                    if (n == u'r') { decoded += u'\r'; ++i; continue; }
                    if (n == u't') { decoded += u'\t'; ++i; continue; }
                    if (n == u'\\') { decoded += u'\\'; ++i; continue; }
                }
                decoded += c;
            }
            // QHash::insert replaces, so a key repeated within one language keeps its last value.
            result[language].insert(line.left(eq).trimmed(), decoded);
        }
        return result;
    }();
    return texts;
}

// The module yields the key itself for a key without a text.
bool lookup(const QString &key, QString *out)
{
    const TTsiModule *module = TTsiModule::instance();
    if (!module)
        return false;
    QString t = module->text(key);
    // A module answer counts as missing when it is empty or is the key itself. For example, a
    // text("TfrmAct.cmdOK.text") that returns that same string sends the lookup to the extra
    // table.
    if (t.isEmpty() || t == key) {
        // The table is indexed by position in languageNames(), and activeLanguage() is mapped onto
        // that index by subtracting one. Any result outside the tables means no text.
        const int language = module->activeLanguage() - 1;
        if (language < 0 || language >= TTsiModule::LanguageCount)
            return false;
        t = extraTexts()[language].value(key);
        // An empty value in the extra file counts as missing too, so the caller keeps its fallback
        // or its current text.
        if (t.isEmpty())
            return false;
    }
    *out = t;
    return true;
}

} // namespace

QString text(const QString &key, const QString &fallback)
{
    QString t;
    return lookup(key, &t) ? t : fallback;
}

// Sets only what a key is found for; anything without a text keeps its current title, text or
// tooltip.
void translateWindow(QWidget *window, const QString &form)
{
    if (!window)
        return;
    QString t;
    const QString prefix = form + u'.';
    // The title key repeats the form name, for example "TfrmArchAsk.TfrmArchAsk.caption".
    if (lookup(prefix + form + QLatin1String(".caption"), &t))
        window->setWindowTitle(t);

    // findChildren() searches recursively, so nested widgets and the actions owned by the window
    // are covered too.
    const QList<QObject *> objects = window->findChildren<QObject *>();
    for (QObject *o : objects) {
        const QString name = o->objectName();
        // Unnamed objects cannot form a key, and Qt's internal "qt_" children are left alone.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QString base = prefix + name;
        if (auto *a = qobject_cast<QAction *>(o)) {
            if (lookup(base + QLatin1String(".text"), &t))
                a->setText(t);
            // One hint serves an action both as its tooltip and as its status-bar text.
            if (lookup(base + QLatin1String(".hint"), &t)) {
                a->setToolTip(t);
                a->setStatusTip(t);
            }
            continue;
        }
        if (auto *m = qobject_cast<QMenu *>(o)) {
            if (lookup(base + QLatin1String(".text"), &t))
                m->setTitle(t);
            // Menus take only a title; the continue means a ".hint" key is never applied to a
            // menu.
            continue;
        }
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            continue;
        if (lookup(base + QLatin1String(".text"), &t)) {
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                b->setText(t);
            else if (auto *l = qobject_cast<QLabel *>(w))
                l->setText(t);
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                g->setTitle(t);
            // A tab page: its title lives in the tab widget.
            if (QWidget *parent = w->parentWidget()) {
                // A QTabWidget keeps its pages inside an internal stacked widget, so the tab
                // widget is the page's grandparent, not its parent.
                if (auto *tabs = qobject_cast<QTabWidget *>(parent->parentWidget())) {
                    const int index = tabs->indexOf(w);
                    if (index >= 0)
                        tabs->setTabText(index, t);
                }
            }
        }
        // Any named widget can take a hint, tab pages included, whether or not it had a text.
        if (lookup(base + QLatin1String(".hint"), &t))
            w->setToolTip(t);
    }
}

} // namespace windowtexts
