// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/clirunner.h"

#include <QFileInfo>
#include <QProcess>

CliRunner::CliRunner(const QString &name)
    : m_program(program(name)), m_environment(QProcessEnvironment::systemEnvironment())
{
    // HOME and XDG_CONFIG_HOME both point to m_home, so the child writes its settings into the
    // temporary folder, which goes away with the runner.
    m_environment.insert(QStringLiteral("HOME"), m_home.path());
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
    // Removed here so the user's own value never reaches the child; a test that needs it sets it
    // again through setEnvironment, which changes the same environment that every later run()
    // uses.
    m_environment.remove(QStringLiteral("VELNOR_MSTS_DIR"));
    m_environment.insert(QStringLiteral("VELNOR_JOURNAL_DIR"), m_home.path() + QStringLiteral("/installs"));
}

QString CliRunner::program(const QString &name)
{
    return QStringLiteral(VELNOR_BIN_DIR "/") + name;
}

bool CliRunner::available(const QString &name)
{
    return QFileInfo(program(name)).isExecutable();
}

QString CliRunner::iniFile() const
{
    return m_home.filePath(QStringLiteral("velnor.ini"));
}

void CliRunner::setEnvironment(const QString &name, const QString &value)
{
    m_environment.insert(name, value);
}

CliResult CliRunner::run(const QStringList &args, const std::function<void()> &childSetup) const
{
    QProcess p;
    if (childSetup)
        p.setChildProcessModifier(childSetup);
    p.setProcessEnvironment(m_environment);
    if (!m_workingDirectory.isEmpty())
        p.setWorkingDirectory(m_workingDirectory);
    p.start(m_program, args);
    // A timeout and a crash both give code -1, yet whatever the program printed up to then is
    // still returned for the test's failure message.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {-1, p.readAllStandardOutput(), p.readAllStandardError()};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}
