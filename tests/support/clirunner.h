// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a built program of this project (velnor-cli unless named) as a
// separate process, the way scripts do, and captures what it prints. Its settings stay away from the user's: HOME and
// XDG_CONFIG_HOME point into a temporary folder that lives as long as the
// runner, and so does the install journal (VELNOR_JOURNAL_DIR); VELNOR_MSTS_DIR
// is removed unless a test sets it.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

struct CliResult
{
    int code = -1; // -1 when the program did not finish or crashed
    QByteArray out, err;
};

class CliRunner
{
public:
    explicit CliRunner(const QString &name = QStringLiteral("velnor-cli"));

    static QString program(const QString &name = QStringLiteral("velnor-cli"));
    // False when the program was not built (the tests then skip).
    static bool available(const QString &name = QStringLiteral("velnor-cli"));

    // The temporary home folder, and a settings file in it for --ini.
    QString home() const { return m_home.path(); }
    QString iniFile() const;

    void setEnvironment(const QString &name, const QString &value);
    void setWorkingDirectory(const QString &dir) { m_workingDirectory = dir; }

    // Runs the program with args; waits at most 60 s. `childSetup` runs in
    // the child before the program starts (limits, signals).
    CliResult run(const QStringList &args, const std::function<void()> &childSetup = {}) const;

private:
    QString m_program;
    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
    QString m_workingDirectory;
};
