// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A read-only view of a file's or a report's text: lines never wrap, both
// scroll bars always show, and the text is set in the system's fixed-pitch
// font (`families` first, where given) of `pointSize`.

#include <QStringList>

class QPlainTextEdit;
class QWidget;

QPlainTextEdit *newTextView(QWidget *parent, const QString &name, int pointSize,
                            const QStringList &families = {});
