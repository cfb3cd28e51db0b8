// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two machine-wide values the program reads from the Windows registry
// (HKEY_LOCAL_MACHINE): the simulator's folder and the archiver's folder.
// On Windows they come from the registry itself. Elsewhere a substitute file,
// "registry.ini" in the user's configuration folder, holds the same keys: one
// INI section per key path (backslashes as in the registry) and its values.
// TRegistry works on both in the same way: open a key, with or without
// creating it, then read or write its string values.

#include <QString>

class TRegistry
{
public:
    TRegistry();
    ~TRegistry();
    TRegistry(const TRegistry &) = delete;
    TRegistry &operator=(const TRegistry &) = delete;

    // Opens `key` (a path such as "SOFTWARE\Microsoft\..."); with `canCreate`
    // a missing key is created. False when the key does not exist (and may not
    // be created) or cannot be opened.
    bool OpenKey(const QString &key, bool canCreate);
    void CloseKey();
    bool ValueExists(const QString &name) const;
    // Empty when the value does not exist.
    QString ReadString(const QString &name) const;
    // False when the key is not open or the value could not be stored.
    bool WriteString(const QString &name, const QString &value);

    // The substitute file used where there is no registry:
    // QStandardPaths::AppConfigLocation + "/registry.ini" unless set.
    static QString substituteFile();
    // Tests and portable runs may point it elsewhere; empty restores the default.
    static void setSubstituteFile(const QString &fileName);

private:
    QString m_key; // open key, empty when none
    bool m_open = false;
};

// Key and value names of the two values.
inline constexpr char16_t RegKeyMSTS[] = u"SOFTWARE\\Microsoft\\Microsoft Games\\Train Simulator\\1.0";
inline constexpr char16_t RegKeyWinRar[] = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WinRAR.exe";
inline constexpr char16_t RegValuePath[] = u"Path";

// The environment variable that overrides the registered simulator folder
// (the bundled sample installation is run this way).
inline constexpr char MSTSDirEnvironmentVariable[] = "VELNOR_MSTS_DIR";

// The folder of the command-line archiver found on PATH ("rar", or "WinRAR.exe"
// on Windows), empty when there is none. The fallback where the registry holds
// no archiver folder.
QString archiverFolderOnPath();

// 7-Zip's command-line program on PATH (7zz, 7z or 7za, in that order), empty
// when there is none: the archiver where RAR is missing.
QString sevenZipOnPath();
