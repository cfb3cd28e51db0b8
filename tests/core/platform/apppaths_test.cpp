// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program finds its data and keeps the user's files: beside a
// portable copy, or the installed data folder and the XDG base folders.

#include "core/platform/apppaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Sets an environment variable for one scope (unset: std::nullopt).
class EnvScope
{
public:
    EnvScope(const char *name, std::optional<QString> value) : m_name(name)
    {
        m_had = qEnvironmentVariableIsSet(name);
        m_old = qgetenv(name);
        if (value)
            qputenv(name, QFile::encodeName(*value));
        else
            qunsetenv(name);
    }
    ~EnvScope()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    EnvScope(const EnvScope &) = delete;
    EnvScope &operator=(const EnvScope &) = delete;

private:
    const char *m_name;
    bool m_had = false;
    QByteArray m_old;
};

} // namespace

TEST(AppPaths, DataFilesBesideTheProgramFirstThenTheInstalledFolder)
{
    QTemporaryDir tmp;
    const QString bin = tmp.filePath(QStringLiteral("usr/bin"));
    const QString share = tmp.filePath(QStringLiteral("usr/share/velnor"));
    QDir().mkpath(bin);
    EXPECT_EQ(apppaths::dataFolders(bin + u'/'), (QStringList{bin, share}));
    // Only a program folder named "bin" has an installed data folder.
    EXPECT_EQ(apppaths::dataFolders(tmp.path()), QStringList{tmp.path()});

    const QString name = QStringLiteral("VNDB.db");
    EXPECT_EQ(apppaths::dataFile(bin, name), bin + u'/' + name); // nowhere: named beside
    EXPECT_FALSE(apppaths::isInstalled(bin));
    touch(share + u'/' + name);
    EXPECT_EQ(apppaths::dataFile(bin, name), share + u'/' + name);
    touch(bin + u'/' + name);
    EXPECT_EQ(apppaths::dataFile(bin, name), bin + u'/' + name);

    // Installed: the localization file is in share/velnor and not beside.
    touch(share + QStringLiteral("/Localization.sil"));
    EXPECT_TRUE(apppaths::isInstalled(bin));
    touch(bin + QStringLiteral("/Localization.sil"));
    EXPECT_FALSE(apppaths::isInstalled(bin)); // a portable copy in a bin folder
}

TEST(AppPaths, UserBaseFoldersFollowXdg)
{
    QTemporaryDir home;
    const EnvScope homeScope("HOME", home.path());
    const struct
    {
        const char *name;
        std::optional<QString> value;
        QString config;
        QString state;
    } cases[] = {
        {"unset", std::nullopt, home.path() + QStringLiteral("/.config"),
         home.path() + QStringLiteral("/.local/state")},
        {"empty", QString(), home.path() + QStringLiteral("/.config"),
         home.path() + QStringLiteral("/.local/state")},
        {"relative: ignored", QStringLiteral("rel/dir"), home.path() + QStringLiteral("/.config"),
         home.path() + QStringLiteral("/.local/state")},
        {"absolute, cleaned", QStringLiteral("/x/y/../base/"), QStringLiteral("/x/base"),
         QStringLiteral("/x/base")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const EnvScope config("XDG_CONFIG_HOME", c.value);
        const EnvScope state("XDG_STATE_HOME", c.value);
        EXPECT_EQ(apppaths::userBaseFolder(apppaths::UserFolder::Config), c.config);
        EXPECT_EQ(apppaths::userBaseFolder(apppaths::UserFolder::State), c.state);
    }
}

TEST(AppPaths, UserFilesBesideAWritablePortableCopyElseInTheStateFolder)
{
    QTemporaryDir tmp;
    const EnvScope state("XDG_STATE_HOME", tmp.filePath(QStringLiteral("state")));
    const QString inState = tmp.filePath(QStringLiteral("state/velnor"));

    const QString portable = tmp.filePath(QStringLiteral("portable"));
    touch(portable + QStringLiteral("/Localization.sil"));
    EXPECT_EQ(apppaths::userFilesFolder(portable), portable);

    // Writable all the same (as /usr/bin is for root), an installed program
    // never writes beside itself.
    const QString bin = tmp.filePath(QStringLiteral("usr/bin"));
    QDir().mkpath(bin);
    touch(tmp.filePath(QStringLiteral("usr/share/velnor/Localization.sil")));
    EXPECT_EQ(apppaths::userFilesFolder(bin), inState);

    // A program folder that cannot take files.
    EXPECT_EQ(apppaths::userFilesFolder(tmp.filePath(QStringLiteral("gone"))), inState);
}
