// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/stocklist/psfile.h"

#include <QStringList>

namespace {

// Maps each FileName through `name` and joins the results with ", " in list order; an empty list
// gives an empty string.
template <typename Name>
QString joinNames(const TPSFileList &files, Name name)
{
    QStringList names;
    names.reserve(files.size());
    for (const TPSFile &f : files)
        names.append(name(f.FileName));
    return names.join(QLatin1String(", "));
}

} // namespace

QString TPSFileList::GetCommaText() const
{
    return joinNames(*this, [](const QString &n) { return n; });
}

QString TPSFileList::GetQuotedCommaText(QChar quot) const
{
    const QString doubled = QString(quot) + quot;
    // `n` is taken by value so replace() changes only this copy; each `quot` inside is doubled
    // before the name is enclosed, which keeps the name inside one quoted string.
    return joinNames(*this, [&](QString n) -> QString {
        return quot + n.replace(quot, doubled) + quot;
    });
}
