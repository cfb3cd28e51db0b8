/*
 * Process-wide helpers: a termination flag that running work polls, running an external program to
 * its end while the event loop keeps turning, choosing a folder through the prompter, a
 * single-instance lock file, and the diagnostic log. The lock and the log file name are
 * function-local statics that keep their state until replaced or released. RunAndWait reads the
 * termination flag only when it is given no stop callback.
 */
#include "core/platform/pasfuncs.h"

#include "core/i18n/messages.h"
#include "core/platform/prompter.h"
#include "text/textcodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>

#include <atomic>
#include <memory>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {
// Atomic, so a flag set on one thread is seen by RunAndWait's loop on another.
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

bool RunAndWait(const QString &program, const QStringList &arguments, const QString &dir,
                const std::function<bool()> &stop)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(dir.isEmpty() ? QDir::currentPath() : dir);
    // The child's output and input pass straight through this process's own channels; nothing is
    // captured or returned.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
#ifdef Q_OS_WIN
    // The archiver shows its progress in a console window of its own.
    const std::wstring title = sArchiving.toStdWString();
    // This runs during start(), while `title` still lives. It gives the archiver a new visible
    // console without inherited standard handles, titled sArchiving.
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
    // Polls every 100 ms. Between polls, up to 50 ms of events are processed when an application
    // object exists, and then `stop`, or the termination flag, decides whether to kill the child.
    while (!process.waitForFinished(100)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (stop ? stop() : ApplicationTerminating()) {
            killed = true;
            process.kill();
            // Waits after the kill, so the child has ended before the result is taken.
            process.waitForFinished(-1);
            break;
        }
    }
    // Success needs a child that was not killed, ended normally and returned exit code 0.
    return !killed && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool BrowseForFolder(const QString &title, const QString &initialDir, QString &dir)
{
    dir = prompter()->chooseFolder(title, initialDir);
    return !dir.isEmpty();
}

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
    // Every '/' is also made '_', so the name cannot point into a subfolder of the lock folder.
    QString fileName = BackslashToUnderscore(name);
    fileName.replace(u'/', u'_');
    auto lock = std::make_unique<QLockFile>(folder + u'/' + fileName + QLatin1String(".lock"));
    // A lock left behind by a crashed run is taken over (QLockFile checks the
    // process that wrote it).
    const bool created = lock->tryLock(0);
    // A failed attempt also drops any lock taken by an earlier call.
    instanceLock() = created ? std::move(lock) : nullptr;
    return created;
}

void ReleaseSingleInstance()
{
    // Destroying the QLockFile unlocks it, so another instance can then start.
    instanceLock().reset();
}

namespace {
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
    // CR LF is appended before encoding, so each call writes one whole line in the 8-bit code
    // page.
    const QByteArray bytes = EncodeAnsi(line + QLatin1String("\r\n"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return file.write(bytes) == bytes.size();
}
