// SPDX-License-Identifier: GPL-3.0-or-later
// What the commands answer, one case a row: the exit code and the words that
// must (or must not) be on stdout and stderr, each case on a fresh copy of the
// sample installation. The cases are answers that once were wrong.

#include "clitest.h"
#include "support/tempinstallation.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Texts = std::vector<const char *>;

// One command line and what it must answer. An empty Texts list checks nothing.
struct OutcomeCase
{
    const char *name;
    Texts args; // {msts} and {base} stand for the copy and the folder above it
    // The expected exit code. As the cases use it, 0 is success, 1 is trouble found in the data,
    // and 2 is a refused or malformed command.
    int code;
    // Substrings that stdout and stderr must contain or must lack, matched literally and
    // case-sensitively.
    Texts outHas, outLacks, errHas, errLacks;
    const char *kept = nullptr; // a file (below {msts}) that must still be there
};

// Replaces both placeholders in every argument. For example, "{msts}/ROUTES" with msts "/t/m"
// becomes "/t/m/ROUTES". Arguments without placeholders pass through unchanged.
QStringList filled(const Texts &args, const QString &msts, const QString &base)
{
    QStringList result;
    for (const char *a : args)
        result << QString::fromUtf8(a)
                      .replace(QLatin1String("{msts}"), msts)
                      .replace(QLatin1String("{base}"), base);
    return result;
}

// les_complete.act as `name`, its player service named `service`.
void addActivityWithService(const TempInstallation &install, const char *name, const char *service)
{
    const QString act =
        install.filePath(QStringLiteral("ROUTES/LESNAYA/ACTIVITIES/les_complete.act"));
    QFile in(act);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The sample activity is read as UTF-16LE, so the replacement below works on its text rather
    // than on raw bytes.
    QString text = QStringDecoder(QStringDecoder::Utf16LE)(in.readAll());
    in.close();
    // Every occurrence is replaced, and the rest of the definition line stays as it was. If the
    // pattern is absent, the copy is identical to les_complete.act.
    text.replace(QLatin1String("Player_Service_Definition ( les_pass_morning"),
                 QLatin1String("Player_Service_Definition ( ") + QLatin1String(service));
    QFile out(install.filePath(QStringLiteral("ROUTES/LESNAYA/ACTIVITIES/") + QLatin1String(name)));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The text is written back as UTF-16LE with a byte order mark, the encoding it was read in.
    out.write(QStringEncoder(QStringEncoder::Utf16LE, QStringConverter::Flag::WriteBom)(text));
    out.close();
}

// Two activities whose player service lies beside the installation (a copy of
// les_pass_morning.srv): one reaches it through "..", the other through a link
// in SERVICES.
void addActivityReachingOutside(const TempInstallation &install)
{
    // outside.srv goes into install.dir(), the folder the cases call {base}, so it lies beside the
    // installation and not inside it.
    const QString outside = install.dir().filePath(QStringLiteral("outside.srv"));
    ASSERT_TRUE(QFile::copy(
        install.filePath(QStringLiteral("ROUTES/LESNAYA/SERVICES/les_pass_morning.srv")), outside));
    // The quoted name climbs four levels. Counted from ROUTES/LESNAYA/SERVICES, that reaches the
    // folder that holds outside.srv.
    addActivityWithService(install, "les_outside.act", "\"../../../../outside\"");
    addActivityWithService(install, "les_linked.act", "les_linked");
    // The link's name inside SERVICES looks local, but its target is the outside copy. A failed
    // link fails the test.
    ASSERT_TRUE(QFile::link(outside,
                            install.filePath(QStringLiteral("ROUTES/LESNAYA/SERVICES/les_linked.srv"))));
}

} // namespace

using CommandOutcomes = CliTest;

TEST_F(CommandOutcomes, EachCaseAnswersWhatHappened)
{
    // These are kept as placeholders because each case runs on its own fresh copy, whose path is
    // only known inside the loop.
    const char *const lesComplete = "{msts}/ROUTES/LESNAYA/ACTIVITIES/les_complete.act";
    const char *const lesOutside = "{msts}/ROUTES/LESNAYA/ACTIVITIES/les_outside.act";
    const char *const lesLinked = "{msts}/ROUTES/LESNAYA/ACTIVITIES/les_linked.act";
    // Each backup and apk create refusal exits 2 and names the offending .srv file. Each is
    // checked once through ".." and once through the link.
    const QList<OutcomeCase> cases = {
        // A dry run asks nothing and lists what the real run would delete;
        // the sample's unreadable activity makes what it uses unknown (exit 1).
        {"delete-activity dry run",
         {"delete-activity", "--dry-run", "--saves", lesComplete},
         1,
         {"les_complete.act", "les_complete_12032011_073015.sav"},
         {},
         {"hb_broken.act"},
         {"Delete the activity"},
         "ROUTES/LESNAYA/ACTIVITIES/les_complete.act"},
        {"timetable of a service the activity lacks",
         {"timetable", lesComplete, "NO_SUCH_SERVICE"},
         1,
         {},
         {},
         {"no service \"NO_SUCH_SERVICE\""},
         {"has no timetable"}},
        {"stock --db-lang out of range",
         {"stock", "--db-lang", "7", lesComplete},
         2,
         {},
         {},
         {"--db-lang takes a number from 1 to 2"}},
        {"consist --zoom out of range",
         {"consist", "--png", "{base}/x.png", "--zoom", "16", "hb_pickup"},
         2,
         {},
         {},
         {"--zoom takes a number from 1 to 15"}},
        {"consists marks the broken ones",
         {"consists"},
         1,
         {"les_missing_stock.con\t", "\tbroken\n"}},
        {"consist figures as the window shows them",
         {"consist", "hb_pickup"},
         0,
         {"km/h", " m\t", " t\t"},
         {"0000000"}},
        {"consist JSON rounded to 6 decimals",
         {"consist", "--json", "les_freight_2te10"},
         0,
         {},
         {"0000000", "9999999"}},
        {"backup refuses a file reached through ..",
         {"backup", "--to", "{base}/backups", lesOutside},
         2,
         {},
         {},
         {"outside.srv: not inside the installation"}},
        {"apk create refuses it the same way",
         {"apk", "create", "-o", "{base}/out.apk", lesOutside},
         2,
         {},
         {},
         {"outside.srv: not inside the installation"}},
        {"backup refuses a file whose link leads outside",
         {"backup", "--to", "{base}/backups", lesLinked},
         2,
         {},
         {},
         {"les_linked.srv: not inside the installation"}},
        {"apk create refuses it the same way",
         {"apk", "create", "-o", "{base}/out.apk", lesLinked},
         2,
         {},
         {},
         {"les_linked.srv: not inside the installation"}},
    };
    for (const OutcomeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh copy, so a deletion or a partial write cannot reach the next
        // case. Both outside-reaching activities are added to every copy.
        TempInstallation install;
        addActivityReachingOutside(install);
        const QString base = install.dir().path();
        // --lang en goes after the case's own arguments so that the English messages in the table
        // match.
        const CliResult r = run(filled(c.args, install.path(), base) +
                                    QStringList{QStringLiteral("--lang"), QStringLiteral("en")},
                                install.path());
        // On a wrong code the failure shows stderr, where the refusals and usage errors appear.
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        const QString out = QString::fromUtf8(r.out), err = QString::fromUtf8(r.err);
        for (const char *s : c.outHas)
            EXPECT_TRUE(out.contains(QString::fromUtf8(s))) << s << " not in\n"
                                                            << out.toStdString();
        for (const char *s : c.outLacks)
            EXPECT_FALSE(out.contains(QString::fromUtf8(s))) << s << " in\n" << out.toStdString();
        for (const char *s : c.errHas)
            EXPECT_TRUE(err.contains(QString::fromUtf8(s))) << s << " not in\n"
                                                            << err.toStdString();
        for (const char *s : c.errLacks)
            EXPECT_FALSE(err.contains(QString::fromUtf8(s))) << s << " in\n" << err.toStdString();
        // Here this checks that the dry run left the activity file in place.
        if (c.kept)
            EXPECT_TRUE(QFile::exists(install.filePath(QString::fromUtf8(c.kept))));
        // No case may leave a backups folder or out.apk behind, refused cases included. The
        // refusal must therefore come before anything is written.
        EXPECT_FALSE(QDir(base + QStringLiteral("/backups")).exists());
        EXPECT_FALSE(QFile::exists(base + QStringLiteral("/out.apk")));
    }
}

// A dry run writes nothing, so no entry is "installed"; the JSON names the
// action as the text does.
TEST_F(CommandOutcomes, ApkDryRunInstallsNothing)
{
    TempInstallation install;
    const QString base = install.dir().path();
    const QString package = base + QStringLiteral("/les.apk");
    const QString act =
        install.filePath(QStringLiteral("ROUTES/LESNAYA/ACTIVITIES/les_complete.act"));
    // The package is built from the sample activity first, and the install below then reads it.
    ASSERT_EQ(
        run({QStringLiteral("apk"), QStringLiteral("create"), QStringLiteral("-o"), package, act},
            install.path())
            .code,
        0);
    const QString target = base + QStringLiteral("/target");
    // The target exists but is empty, so any file the dry run wrote would show in the final check.
    ASSERT_TRUE(QDir().mkpath(target));
    const CliResult r = run({QStringLiteral("apk"), QStringLiteral("install"),
                             QStringLiteral("--dry-run"), QStringLiteral("--json"),
                             QStringLiteral("--yes"), QStringLiteral("--into"), target, package});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("\"installed\": true"));
    EXPECT_TRUE(r.out.contains("\"action\": \"would-install\""));
    EXPECT_TRUE(QDir(target).isEmpty());
}

// --move onto a file says the system's reason; a settings file that cannot be
// written leaves a warning that the folder was not remembered.
TEST_F(CommandOutcomes, MoveSaysWhyAndWhetherTheFolderWasRemembered)
{
    TempInstallation install;
    const QString base = install.dir().path();
    // An empty regular file, used first as the --move destination and then as the folder the
    // settings file would have to live in.
    QFile file(base + QStringLiteral("/afile"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // --move comes last so that the path appended below becomes its value.
    const QStringList move{QStringLiteral("unused-consists"), QStringLiteral("--yes"),
                           QStringLiteral("--msts"),          install.path(),
                           QStringLiteral("--lang"),          QStringLiteral("en"),
                           QStringLiteral("--move")};
    // The destination folder cannot be created because a file already has its name. The message
    // must carry the system's reason, and nothing may be reported as moved.
    CliResult r = cli.run(move + QStringList{file.fileName(), QStringLiteral("--ini"), cli.iniFile()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("could not be created: Not a directory")) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("moved\t"));

    // This time the move succeeds, but the ini path lies under a regular file and cannot be
    // written. The run still exits 0 and only warns.
    r = cli.run(move + QStringList{base + QStringLiteral("/dest"), QStringLiteral("--ini"),
                                   file.fileName() + QStringLiteral("/velnor.ini")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("the folder could not be remembered")) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("moved\t"));
}
