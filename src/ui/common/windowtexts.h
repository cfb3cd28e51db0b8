// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window texts (captions, menu and command texts, hints, column titles) come
// from Localization.sil by key "Form.object.property", for example
// "TfrmMain.actOpen.text" or "TfrmMain.VSTList.col1". A window calls
// translateWindow() when it is built and again on every language change; the
// texts its code puts into controls at run time are its own business.
//
// Properties used:
//   Form.Form.caption      the window title
//   Form.obj.text          text of an action, menu, button, label, check box,
//                          group box, or the title of a tab page
//   Form.obj.hint          tool tip (and status tip) of an action or control
//   Form.obj.colN          title of column N of a list or tree
//   Form.obj.itemN         fixed item N of a combo box or list

#include <QSize>
#include <QString>
#include <QWidget>

class QDialog;

namespace windowtexts {

// The text of a key in the active language; `fallback` when the file has none.
QString text(const QString &key, const QString &fallback = QString());
inline QString text(const char *key, const QString &fallback = QString())
{
    return text(QLatin1String(key), fallback);
}

// Applies the texts of `form` to `window` and every named child object
// (actions, menus, buttons, labels, check boxes, group boxes, tab pages).
// Objects without a key keep their text.
void translateWindow(QWidget *window, const QString &form);
// The same for a window whose object name is its form.
inline void translateWindow(QWidget *window) { translateWindow(window, window->objectName()); }

// Sets the title of the window of `form` to its caption followed by what it
// shows ("Consist statistics — GP38.con"); the caption alone when `subject` is empty.
void setTitleFor(QWidget *window, const QString &form, const QString &subject);

// A small dialog's start: its object name is its form, it gets a size grip
// and, where given, its designed size.
void setUpDialog(QDialog *dialog, const QString &form, const QSize &size = {});

} // namespace windowtexts
