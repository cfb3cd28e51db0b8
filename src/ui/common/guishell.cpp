// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/guishell.h"

#include "core/i18n/messages.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#ifdef VELNOR_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#endif

namespace {

// A desktop without a handler or a browser fails silently otherwise.
bool saidWhenFailed(bool started, const QString &message)
{
    // Every method below reports through here, so a failed attempt shows one warning and the
    // caller still gets the result.
    if (!started)
        prompter()->message(PromptIcon::Warning, message);
    return started;
}

} // namespace

bool GuiShell::openPath(const QString &path)
{
    // An empty result from resolvePath counts as a failure without asking the desktop.
    const QString onDisk = resolvePath(path);
    const bool started =
        !onDisk.isEmpty()
        && QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(onDisk).absoluteFilePath()));
    // The warning names the path as the caller gave it, in native separators, not the resolved
    // one.
    return saidWhenFailed(started, fmt(sShellOpenFailed, QDir::toNativeSeparators(path)));
}

bool GuiShell::revealInFileManager(const QString &path)
{
    const QString onDisk = resolvePath(path);
    if (onDisk.isEmpty())
        return saidWhenFailed(false, fmt(sShellOpenFailed, QDir::toNativeSeparators(path)));
    const QString absolute = QFileInfo(onDisk).absoluteFilePath();
#ifdef VELNOR_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"),
            QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        // ShowItems takes a list of file URIs and a startup id, left empty here.
        call << QStringList{QUrl::fromLocalFile(absolute).toString()} << QString();
        // Waits at most 3000 ms; an error reply or a timeout is not a ReplyMessage and falls
        // through to opening the folder.
        const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
    }
#endif
    // No file manager that can select: open the folder itself.
    const QString folder = QFileInfo(absolute).absolutePath();
    // This warning names the folder, since that is what failed to open.
    return saidWhenFailed(QDesktopServices::openUrl(QUrl::fromLocalFile(folder)),
                          fmt(sShellOpenFailed, QDir::toNativeSeparators(folder)));
}

bool GuiShell::openUrl(const QString &url)
{
    // The address is built already encoded (the online lookup percent-encodes
    // its values), so it is taken as it stands.
    const QUrl u = QUrl::fromEncoded(url.toUtf8(), QUrl::StrictMode);
    // StrictMode leaves a malformed address invalid rather than repaired, and then no browser is
    // started.
    return saidWhenFailed(u.isValid() && QDesktopServices::openUrl(u), fmt(sShellUrlFailed, url));
}
