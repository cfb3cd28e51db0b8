// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/windowtexts.h"

#include <QDialog>

#include "core/i18n/tsimodule.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

namespace windowtexts {

namespace {

// The module yields the key itself for a key without a text.
bool lookup(const QString &key, QString *out)
{
    // Without a loaded module no key has a text, and callers keep their fallback or the object's
    // current text.
    const TTsiModule *module = TTsiModule::instance();
    if (!module)
        return false;
    const QString t = module->text(key);
    // An empty text and the key echoed back both count as missing, so *out is written only on a
    // real hit.
    if (t.isEmpty() || t == key)
        return false;
    *out = t;
    return true;
}

} // namespace

QString text(const QString &key, const QString &fallback)
{
    QString t;
    return lookup(key, &t) ? t : fallback;
}

void translateWindow(QWidget *window, const QString &form)
{
    if (!window)
        return;
    QString t;
    const QString prefix = form + u'.';
    // The caption key repeats the form name. For form "TfrmMain" it is
    // "TfrmMain.TfrmMain.caption".
    if (lookup(prefix + form + QLatin1String(".caption"), &t))
        window->setWindowTitle(t);

    // The search is recursive, so it reaches nested controls as well as the actions and menus
    // owned anywhere below the window.
    const QList<QObject *> objects = window->findChildren<QObject *>();
    for (QObject *o : objects) {
        const QString name = o->objectName();
        // Unnamed objects have no key, and names starting with "qt_" belong to Qt's internal
        // children.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QString base = prefix + name;
        // Actions are checked first because a QAction is not a QWidget. A hint goes to both the
        // tool tip and the status tip.
        if (auto *a = qobject_cast<QAction *>(o)) {
            if (lookup(base + QLatin1String(".text"), &t))
                a->setText(t);
            if (lookup(base + QLatin1String(".hint"), &t)) {
                a->setToolTip(t);
                a->setStatusTip(t);
            }
            continue;
        }
        // A menu takes its text as its title. Menus get no hint, because the loop continues before
        // the widget branch.
        if (auto *m = qobject_cast<QMenu *>(o)) {
            if (lookup(base + QLatin1String(".text"), &t))
                m->setTitle(t);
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
                // A page added to a QTabWidget lives inside its internal stacked widget, so the
                // tab widget is the page's grandparent. indexOf returns -1 for any widget that is
                // not one of its pages.
                if (auto *tabs = qobject_cast<QTabWidget *>(parent->parentWidget())) {
                    const int index = tabs->indexOf(w);
                    if (index >= 0)
                        tabs->setTabText(index, t);
                }
            }
        }
        // The hint is read for every named widget, whether or not a text was found above.
        if (lookup(base + QLatin1String(".hint"), &t))
            w->setToolTip(t);
    }
}

void setUpDialog(QDialog *dialog, const QString &form, const QSize &size)
{
    dialog->setObjectName(form);
    // The default QSize() is invalid, so without a designed size the dialog keeps its current
    // size.
    if (size.isValid())
        dialog->resize(size);
    dialog->setSizeGripEnabled(true);
}

void setTitleFor(QWidget *window, const QString &form, const QString &subject)
{
    // When the language has no caption, the window's current title is kept as the caption.
    const QString caption = text(form + u'.' + form + QLatin1String(".caption"), window->windowTitle());
    // For example, caption "Timetable" and subject "x.srv" give "Timetable — x.srv".
    window->setWindowTitle(subject.isEmpty() ? caption : caption + QStringLiteral(" \u2014 ") + subject);
}

} // namespace windowtexts
