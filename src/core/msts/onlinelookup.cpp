// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/msts/onlinelookup.h"

#include "core/msts/mstspaths.h"

#include <QUrl>

QString onlineLookupAddress(const QString &link, const QString &fileName)
{
    const QString &path = fileName;
    QString file = path;
    // The last '/' or '\' marks where the file name starts; with neither, slash is -1 and the
    // whole path is the file name ("A\B/c.eng" gives "c.eng").
    const int slash = int(qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')));
    if (slash >= 0)
        file = path.mid(slash + 1);
    const int dot = int(file.lastIndexOf(u'.'));
    // The extension excludes the dot; a name without a dot gives an empty extension.
    const QString ext = dot >= 0 ? file.mid(dot + 1) : QString();
    // Kept in the same order as placeholders, which the loop below pairs by index.
    const QString values[4] = {path, RemoveFileExt(file), ext, ParentFolderName(path)};
    static const QLatin1String placeholders[4] = {QLatin1String("%tsfne%"),
                                                  QLatin1String("%tsfnwe%"),
                                                  QLatin1String("%tsfe%"), QLatin1String("%tsdir%")};
    QString result = link;
    for (int i = 0; i < 4; ++i) {
        // toPercentEncoding leaves only letters, digits and "-._~" unescaped, so separators, '&',
        // '?' or '#' in a value cannot break up the link.
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(values[i]));
        result.replace(placeholders[i], encoded, Qt::CaseSensitive);
    }
    return result;
}
