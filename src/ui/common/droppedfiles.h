// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The local files of a drop from the file manager, in the order given;
// other addresses are left out.

#include <QMimeData>
#include <QStringList>
#include <QUrl>

inline QStringList droppedLocalFiles(const QMimeData *mime)
{
    QStringList files;
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}
