// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/markactions.h"

#include "ui/common/namedaction.h"

#include <QMenu>

void MarkActions::create(QObject *parent, const std::function<void(MarkOperation)> &run)
{
    // The outer lambda takes `run` by reference, which is fine because it is used only inside
    // create(). Each connection copies `run`, so it outlives the caller's function object.
    const auto add = [&](const char *name, MarkOperation operation) {
        QAction *a = newAction(parent, name);
        // With `parent` as the context, the connection ends when `parent` is destroyed.
        QObject::connect(a, &QAction::triggered, parent, [run, operation] { run(operation); });
        return a;
    };
    actChkAll = add("actChkAll", MarkOperation::MarkAll);
    actUnchkAll = add("actUnchkAll", MarkOperation::UnmarkAll);
    actInvert = add("actInvert", MarkOperation::InvertAll);
    actChkSel = add("actChkSel", MarkOperation::MarkSelected);
    actUnchkSel = add("actUnchkSel", MarkOperation::UnmarkSelected);
}

void MarkActions::setEnabled(bool on) const
{
    for (QAction *a : all())
        a->setEnabled(on);
}

void MarkActions::addSection(QMenu *menu) const
{
    // Separators on both sides set the five commands apart from the rest of the menu.
    menu->addSeparator();
    menu->addActions(all());
    menu->addSeparator();
}
