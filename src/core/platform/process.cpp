// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/process.h"

#include "core/i18n/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <atomic>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {
// Atomic so that one thread can set it while another thread's wait loop in RunAndWait() reads it.
std::atomic_bool s_terminating{false};
} // namespace

void SetApplicationTerminating(bool on)
{
    s_terminating = on;
}

bool ApplicationTerminating()
{
    return s_terminating;
}

// With `output` null, the child's streams go to this process's own. Otherwise they are merged and
// collected into *output. The call is true only when the child started, was not stopped, exited
// normally and returned 0.
bool RunAndWait(const QString &program, const QStringList &arguments, const QString &dir,
                const std::function<bool()> &stop, QByteArray *output)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(dir.isEmpty() ? QDir::currentPath() : dir);
    process.setProcessChannelMode(output ? QProcess::MergedChannels
                                         : QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
#ifdef Q_OS_WIN
    // The archiver shows its progress in a console window of its own.
    const std::wstring title = sArchiving.toStdWString();
    // The title string must outlive start(), which is why it is captured by reference from this
    // scope.
    process.setCreateProcessArgumentsModifier(
        [&title](QProcess::CreateProcessArguments *args) {
            args->flags |= CREATE_NEW_CONSOLE;
            args->flags &= ~DWORD(CREATE_NO_WINDOW);
            args->startupInfo->dwFlags &= ~DWORD(STARTF_USESTDHANDLES);
            args->startupInfo->lpTitle = const_cast<wchar_t *>(title.c_str());
        });
#endif
    process.start();
    if (!process.waitForStarted(-1))
        return false;

    bool killed = false;
    // Appends whatever has arrived so far. It is called on every poll and once more after the
    // loop.
    const auto collect = [&] {
        if (output)
            *output += process.readAllStandardOutput();
    };
    // Polls every 100 ms and handles events for up to 50 ms between polls. Without a `stop`
    // callback, the global terminating flag decides.
    while (!process.waitForFinished(100)) {
        collect();
        if (process.state() == QProcess::NotRunning)
            break;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (stop ? stop() : ApplicationTerminating()) {
            killed = true;
            // Waits without limit after the kill, so the child has ended before this returns
            // false.
            process.kill();
            process.waitForFinished(-1);
            break;
        }
    }
    collect();
    return !killed && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
