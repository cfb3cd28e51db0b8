// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/guishell.h"

#include "core/platform/pathresolver.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#ifdef VELNOR_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#endif

bool GuiShell::openPath(const QString &path)
{
    const QString onDisk = resolvePath(path);
    if (onDisk.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(onDisk).absoluteFilePath()));
}

bool GuiShell::revealInFileManager(const QString &path)
{
    const QString onDisk = resolvePath(path);
    if (onDisk.isEmpty())
        return false;
    const QString absolute = QFileInfo(onDisk).absoluteFilePath();
#ifdef VELNOR_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"),
            QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(absolute).toString()} << QString();
        const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
    }
#endif
    // No file manager that can select: open the folder itself.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(absolute).absolutePath()));
}

bool GuiShell::openUrl(const QString &url)
{
    // The address is built already encoded (the online lookup percent-encodes
    // its values), so it is taken as it stands.
    const QUrl u = QUrl::fromEncoded(url.toUtf8(), QUrl::StrictMode);
    if (!u.isValid())
        return false;
    return QDesktopServices::openUrl(u);
}
