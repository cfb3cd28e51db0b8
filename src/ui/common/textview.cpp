// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/textview.h"

#include <QFontDatabase>
#include <QPlainTextEdit>

QPlainTextEdit *newTextView(QWidget *parent, const QString &name, int pointSize,
                            const QStringList &families)
{
    auto *view = new QPlainTextEdit(parent);
    view->setObjectName(name);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The requested families come first and the system fixed font's own family comes last, so a
    // missing family still falls back to a fixed-pitch face. For example, {"X"} becomes {"X",
    // system family}.
    if (!families.isEmpty())
        fixed.setFamilies(families + QStringList{fixed.family()});
    fixed.setPointSize(pointSize);
    view->setFont(fixed);
    return view;
}
