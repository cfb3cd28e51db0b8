// SPDX-License-Identifier: GPL-3.0-or-later
// Names from packages and files reach the terminal with their control
// characters made visible; JSON keeps the exact values.

#include "packages/apkwriter.h"
#include "clitest.h"
#include "support/packagefixtures.h"
#include "support/tempinstallation.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// A label used in failure messages, the raw name, and its expected text form.
struct NameCase
{
    const char *what;
    QString name;  // as in the package or on disk
    QString shown; // as the text output shows it
};

// Built once and shared by both tests. Its order matches the order of the entries and of the
// sorted file names checked below.
const std::vector<NameCase> &nameCases()
{
    static const std::vector<NameCase> cases{
        {"ESC sequence", QStringLiteral("a\x1b[2J\x1b]0;t\x07z"), QStringLiteral("a\\x1b[2J\\x1b]0;t\\x07z")},
        {"CR", QStringLiteral("ok\rfake"), QStringLiteral("ok\\x0dfake")},
        {"BEL", QStringLiteral("b\x07"), QStringLiteral("b\\x07")},
        {"tab", QStringLiteral("t\tab"), QStringLiteral("t\\x09ab")},
        {"line feed", QStringLiteral("l\nf"), QStringLiteral("l\\x0af")},
        {"DEL", QStringLiteral("d\x7f"), QStringLiteral("d\\x7f")},
        {"C1 CSI", QString::fromUtf16(u"c\u009b2J"), QStringLiteral("c\\u009b2J")},
        {"bidi override", QString::fromUtf16(u"r\u202egpj.exe"), QStringLiteral("r\\u202egpj.exe")},
        {"bidi isolate", QString::fromUtf16(u"i\u2066x\u2069"), QStringLiteral("i\\u2066x\\u2069")},
        {"Cyrillic", QStringLiteral("Поезд №1"), QStringLiteral("Поезд №1")},
    };
    return cases;
}

// No byte of a terminal control: C0 but tab and line feed, DEL, C1, the
// bidirectional marks.
void expectNoRawControls(const QByteArray &output)
{
    // The output is decoded as UTF-8, and each UTF-16 unit is checked.
    const QString text = QString::fromUtf8(output);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Tab and line feed are allowed because the text output uses them as field and line
        // separators. Every other C0 control, DEL through the C1 range, and the two bidirectional
        // blocks are rejected.
        const bool control = (u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7f && u <= 0x9f) ||
                             (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069);
        EXPECT_FALSE(control) << "U+" << std::hex << int(u) << " in " << output.toStdString();
    }
}

} // namespace

using TerminalText = CliTest;

TEST_F(TerminalText, ApkInfoShowsControlsOfEntryNames)
{
    TempInstallation install;
    TActivityPackage package;
    package.RouteName = QStringLiteral("Route\x1b[31m");
    package.RouteDir = QStringLiteral("LESNAYA");
    package.RouteID = QStringLiteral("lesnaya");
    package.RouteTrackSerial = -1;
    for (const NameCase &c : nameCases())
        package.Files.append(apkEntry(QStringLiteral("ROUTES\\LESNAYA\\") + c.name, "x"));
    const QString file = install.dir().path() + QStringLiteral("/names.apk");
    ASSERT_TRUE(SaveActivityPackage(package, file));
    const QStringList common{QStringLiteral("apk"), QStringLiteral("info"), QStringLiteral("--ini"),
                             cli.iniFile(), file};

    // Names with C0 controls or DEL are refused entries besides (exit 1),
    // listed all the same.
    CliResult r = cli.run(common);
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    expectNoRawControls(r.out);
    expectNoRawControls(r.err);
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n');
    // The route name's escape sequence is shown too. Entry lines start at the fifth line, one per
    // case in the same order.
    EXPECT_EQ(lines.value(0), QStringLiteral("RouteName\tRoute\\x1b[31m"));
    for (size_t i = 0; i < nameCases().size(); ++i) {
        const NameCase &c = nameCases()[i];
        EXPECT_EQ(lines.value(4 + qsizetype(i)), QStringLiteral("1\tROUTES\\LESNAYA\\") + c.shown)
            << c.what;
    }

    // JSON: the same values read back, and nothing raw on the way.
    r = cli.run(common + QStringList{QStringLiteral("--json")});
    EXPECT_EQ(r.code, 1);
    expectNoRawControls(r.out);
    // The JSON escapes controls inside its strings, so no raw byte reaches stdout, yet the parsed
    // values equal the original names exactly.
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o.value(QStringLiteral("RouteName")).toString(), package.RouteName);
    const QJsonArray entries = o.value(QStringLiteral("entries")).toArray();
    ASSERT_EQ(entries.size(), qsizetype(nameCases().size()));
    for (size_t i = 0; i < nameCases().size(); ++i)
        EXPECT_EQ(entries.at(qsizetype(i)).toObject().value(QStringLiteral("FileRelName")).toString(),
                  QStringLiteral("ROUTES\\LESNAYA\\") + nameCases()[i].name)
            << nameCases()[i].what;
}

TEST_F(TerminalText, ConsistsShowsControlsOfFileNames)
{
    TempInstallation msts;
    const QString folder = msts.filePath(QStringLiteral("TRAINS/CONSISTS/"));
    QStringList shown;
    for (const NameCase &c : nameCases()) {
        // One name per case, sorted as the list sorts them.
        const QString name = QStringLiteral("zz%1_").arg(shown.size()) + c.name + QStringLiteral(".con");
        // Each file is a copy of an existing consist, so the listing reads it as a normal one.
        ASSERT_TRUE(QFile::copy(folder + QStringLiteral("les_empty_run.con"), folder + name)) << c.what;
        shown << QStringLiteral("zz%1_").arg(shown.size()) + c.shown + QStringLiteral(".con");
    }
    CliResult r = cli.run({QStringLiteral("consists"), QStringLiteral("--no-stats"), QStringLiteral("--ini"),
                           cli.iniFile(), QStringLiteral("--msts"), msts.path()});
    expectNoRawControls(r.out);
    expectNoRawControls(r.err);
    QStringList names;
    for (const QString &line : QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        ASSERT_EQ(fields.size(), 4) << line.toStdString(); // number, name, size, broken mark
        // Only the added files are collected. The sample consists in the same folder are ignored.
        if (fields.at(1).startsWith(QLatin1String("zz")))
            names << fields.at(1);
    }
    EXPECT_EQ(names, shown);
}
