// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/registry.h"

#include "core/config/inifile.h"

#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace {
// A function-local static, so the override exists before its first use whatever the order of
// start-up. It is one value for the whole process, shared by every TRegistry. Empty means the
// default file, and on Windows it also means the real registry is used.
QString &substituteOverride()
{
    static QString file;
    return file;
}

#ifdef Q_OS_WIN
// The simulator is a 32-bit program: its key lives in the 32-bit view of the
// registry on 64-bit Windows, while a 64-bit archiver registers in the native
// view. Both views are looked at, the native one first.
QString machineKey(const QString &key)
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\") + key;
}

// A key counts as present only when it holds at least one value or subkey. An existing but empty
// key therefore reads as missing here.
bool keyExists(const QString &key, QSettings::Format format)
{
    QSettings s(machineKey(key), format);
    return !s.childKeys().isEmpty() || !s.childGroups().isEmpty();
}
#endif
} // namespace

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

QString TRegistry::substituteFile()
{
    if (!substituteOverride().isEmpty())
        return substituteOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/registry.ini");
}

void TRegistry::setSubstituteFile(const QString &fileName)
{
    substituteOverride() = fileName;
}

// Nothing is created here: `canCreate` only lets a missing key through as open. The key or section
// appears only when a value is written.
bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    // Closing first means a failed open leaves no earlier key open.
    CloseKey();
    if (key.isEmpty())
        return false;
#ifdef Q_OS_WIN
    // Setting a substitute file on Windows bypasses the registry, so the INI path below is used
    // there too.
    if (substituteOverride().isEmpty()) {
        const bool exists = keyExists(key, QSettings::NativeFormat) ||
                            keyExists(key, QSettings::Registry32Format);
        if (!exists && !canCreate)
            return false;
        m_key = key;
        m_open = true;
        return true;
    }
#endif
    if (!canCreate && !TIniFile(substituteFile()).sectionExists(key))
        return false;
    m_key = key;
    m_open = true;
    return true;
}

void TRegistry::CloseKey()
{
    m_key.clear();
    m_open = false;
}

bool TRegistry::ValueExists(const QString &name) const
{
    if (!m_open)
        return false;
#ifdef Q_OS_WIN
    if (substituteOverride().isEmpty()) {
        // Native view first, then the 32-bit view; either one holding the value is enough.
        return QSettings(machineKey(m_key), QSettings::NativeFormat).contains(name) ||
               QSettings(machineKey(m_key), QSettings::Registry32Format).contains(name);
    }
#endif
    return TIniFile(substituteFile()).valueExists(m_key, name);
}

QString TRegistry::ReadString(const QString &name) const
{
    if (!m_open)
        return QString();
#ifdef Q_OS_WIN
    if (substituteOverride().isEmpty()) {
        QSettings native(machineKey(m_key), QSettings::NativeFormat);
        // This is checked with contains() rather than an empty result, so an empty string in the
        // native view still wins over a value in the 32-bit view.
        if (native.contains(name))
            return native.value(name).toString();
        return QSettings(machineKey(m_key), QSettings::Registry32Format).value(name).toString();
    }
#endif
    return TIniFile(substituteFile()).readString(m_key, name);
}

bool TRegistry::WriteString(const QString &name, const QString &value)
{
    if (!m_open)
        return false;
#ifdef Q_OS_WIN
    if (substituteOverride().isEmpty()) {
        // Writes always go to the 32-bit view, whichever view a read found the key in.
        QSettings s(machineKey(m_key), QSettings::Registry32Format);
        s.setValue(name, value);
        // Without sync() the write could be deferred, and status() would not yet reflect a
        // failure.
        s.sync();
        return s.status() == QSettings::NoError;
    }
#endif
    return TIniFile(substituteFile()).writeString(m_key, name, value);
}

// Returns the folder, not the program: a hit at "C:\Tools\WinRAR.exe" gives "C:/Tools", because
// QFileInfo uses forward slashes.
QString archiverFolderOnPath()
{
#ifdef Q_OS_WIN
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("WinRAR.exe"));
#else
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("rar"));
#endif
    return exe.isEmpty() ? QString() : QFileInfo(exe).absolutePath();
}

QString sevenZipOnPath()
{
    // The first name found wins, so 7zz is taken even when 7z is also on PATH.
    for (const QString &name : {QStringLiteral("7zz"), QStringLiteral("7z"), QStringLiteral("7za")}) {
        if (const QString exe = QStandardPaths::findExecutable(name); !exe.isEmpty())
            return exe;
    }
    return QString();
}
