// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/debuglog.h"

#include "text/textcodec.h"

#include <QFile>

namespace {
// A function-local static is built on its first call, so the name exists before any caller sets or
// reads it.
QString &logFileName()
{
    static QString name;
    return name;
}
} // namespace

void SetLogFileName(const QString &fileName)
{
    logFileName() = fileName;
}

QString LogFileName()
{
    return logFileName();
}

bool AppendLogLine(const QString &line)
{
    const QString &name = logFileName();
    if (name.isEmpty())
        return false;
    const QByteArray bytes = EncodeAnsi(line + QLatin1String("\r\n"));
    // The file is opened anew for each line and closed when `file` goes out of scope, so no handle
    // is held between calls.
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return file.write(bytes) == bytes.size();
}
