// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/historycaption.h"

#include <algorithm>

QString shortenHistoryCaption(const QString &path, const std::function<int(const QString &)> &width,
                              int limit)
{
    const qsizetype lastSep = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    // The separator the path uses, for the ellipsis folders.
    const QChar sep = lastSep >= 0 ? path.at(lastSep) : QChar(u'\\');
    const QString ellipsis = QStringLiteral("...") + sep;
    // For "C:\a\b\x.apk", drive is "C:", folder is "\a\b\" and file is "x.apk".
    QString drive = path.size() >= 2 && path.at(1) == u':' ? path.left(2) : QString();
    QString folder = path.mid(drive.size(), lastSep + 1 - drive.size());
    // For "C:x.apk", lastSep is -1, so the length above is negative. Clearing keeps the folder
    // part empty.
    if (lastSep < drive.size())
        folder.clear();
    const QString file = path.mid(std::max<qsizetype>(lastSep + 1, drive.size()));

    // For "C:\a\b\x.apk", successive passes give "C:\...\b\x.apk", then "C:\...\x.apk", then
    // "...\x.apk", then "x.apk". The loop stops once nothing but the file is left, even if that is
    // still too wide.
    while (width(drive + folder + file) > limit && (!drive.isEmpty() || !folder.isEmpty())) {
        if (folder == sep + ellipsis) {
            drive.clear();
            folder = ellipsis;
        } else if (folder.isEmpty()) {
            drive.clear();
        } else {
            const QString lead = folder.startsWith(sep) ? QString(sep) : QString();
            QString rest = folder.mid(lead.size());
            if (rest.startsWith(ellipsis))
                rest.remove(0, ellipsis.size());
            const qsizetype cut = rest.indexOf(sep);
            if (rest.isEmpty() || cut < 0)
                folder.clear();
            else
                folder = lead + ellipsis + rest.mid(cut + 1);
        }
    }
    return drive + folder + file;
}
