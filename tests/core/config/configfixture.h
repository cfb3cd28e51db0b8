// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private world for the configuration: a program folder with the two shipped
// files, a user config folder (XDG_CONFIG_HOME) holding registry.ini, a PATH
// without an archiver, an MSTS folder, the English message texts and a
// scripted prompter. Nothing of the real user's configuration is touched.

#include "core/config/appconfigurator.h"
#include "support/scriptedprompter.h"
#include "core/config/registry.h"
#include "core/i18n/tsimodule.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

class ConfigFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        root = m_tmp.path();
        m_savedPath = qgetenv("PATH");
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
        qputenv("PATH", QFile::encodeName(root + QStringLiteral("/bin")));
        qunsetenv("VELNOR_MSTS_DIR");
        QCoreApplication::setApplicationName(QStringLiteral("velnor"));
        QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
        TRegistry::setSubstituteFile(QString());

        AppConfig.Reset();
        programDir = root + QStringLiteral("/prog");
        QDir().mkpath(programDir);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"),
                                programDir + QStringLiteral("/Localization.sil")));
        touch(programDir + QStringLiteral("/VNDB.db"));
        AppConfig.ProgramDir = programDir;
        msts = root + QStringLiteral("/MSTS");
        QDir().mkpath(msts);

        m_tsi = std::make_unique<TTsiModule>(programDir + QStringLiteral("/Localization.sil"));
        m_tsi->setActiveLanguage(TTsiModule::ENGLISH);
        m_scope = std::make_unique<PrompterScope>(&prompts);
    }

    void TearDown() override
    {
        m_scope.reset();
        m_tsi.reset();
        AppConfig.Reset();
        qputenv("PATH", m_savedPath);
        if (m_savedConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_savedConfig);
        qunsetenv("VELNOR_MSTS_DIR");
    }

    static void touch(const QString &path, const QByteArray &bytes = QByteArray())
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The simulator's folder as the registry (substitute) holds it.
    static void registerMsts(const QString &dir)
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QString::fromUtf16(RegKeyMSTS), true));
        ASSERT_TRUE(reg.WriteString(QString::fromUtf16(RegValuePath), dir));
    }

    // A "rar" program on PATH.
    void putArchiverOnPath()
    {
        const QString exe = root + QStringLiteral("/bin/rar");
        touch(exe, "#!/bin/sh\n");
        QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner | QFile::ExeUser);
    }

    // The settings file of the fixture, set into AppConfig.
    QString useIni(const QByteArray &content = QByteArray())
    {
        const QString ini = root + QStringLiteral("/settings.ini");
        if (!content.isNull())
            touch(ini, content);
        AppConfig.Init(ini);
        return ini;
    }

    QString root;
    QString programDir;
    QString msts;
    ScriptedPrompter prompts;

private:
    QTemporaryDir m_tmp;
    QByteArray m_savedPath;
    QByteArray m_savedConfig;
    std::unique_ptr<TTsiModule> m_tsi;
    std::unique_ptr<PrompterScope> m_scope;
};
