// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/singleinstance.h"

#include "core/msts/mstspaths.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>

namespace {
std::unique_ptr<QLockFile> &instanceLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}
} // namespace

bool CheckSingleInstance(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    QString fileName = BackslashToUnderscore(name);
    fileName.replace(u'/', u'_');
    auto lock = std::make_unique<QLockFile>(folder + u'/' + fileName + QLatin1String(".lock"));
    // A lock left behind by a crashed run is taken over (QLockFile checks the
    // process that wrote it).
    const bool created = lock->tryLock(0);
    instanceLock() = created ? std::move(lock) : nullptr;
    return created;
}

void ReleaseSingleInstance()
{
    instanceLock().reset();
}
