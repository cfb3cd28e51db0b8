// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/atomicsave.h"

#include <QSaveFile>

bool saveFileAtomically(const QString &fileName, QByteArrayView data, QString *errorText)
{
    QSaveFile file(fileName);
    auto fail = [&](const QString &reason) {
        if (errorText)
            *errorText = reason;
        file.cancelWriting();
        return false;
    };
    // Unbuffered: a buffered write is only tried at commit, and a write the
    // system cut short there is committed as a shorter file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    // A short write (full disk, file size limit) is a failure, not a shorter file.
    const qint64 written = file.write(data.data(), data.size());
    if (written != data.size()) {
        return fail(written < 0 ? file.errorString()
                                : QStringLiteral("only %1 of %2 bytes written")
                                      .arg(written)
                                      .arg(data.size()));
    }
    if (!file.commit()) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    if (errorText)
        errorText->clear();
    return true;
}
