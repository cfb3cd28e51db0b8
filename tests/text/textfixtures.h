// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers shared by the text-layer tests.

#include "text/simisaparser.h"
#include "text/trmtreenonview.h"

#include <QString>

#include <memory>

namespace textfixtures {

// The 30-character header MSTS writes for a text file.
inline QString header()
{
    return QStringLiteral("SIMISA@@@@@@@@@@JINX0a0t______");
}

// The node paths of a tree, one per line ending with "\n" (readable in
// failure output, unlike CR LF).
inline QString paths(const TrmTreeNonView &tree)
{
    QString s = tree.PathListText();
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// Text with "|" standing for CR LF, so that table rows stay on one line.
inline QString lines(const char *text)
{
    QString s = QString::fromUtf8(text);
    s.replace(u'|', QStringLiteral("\r\n"));
    return s;
}

} // namespace textfixtures
