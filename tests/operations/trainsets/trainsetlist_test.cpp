// SPDX-License-Identifier: GPL-3.0-or-later
// The rolling-stock manager's list without its window: what is shown, sorted
// and copied; deleting folders; one backup per folder with "apply to all",
// cancelling, and folders that cannot be archived.

#include "operations/backup/standinarchiver.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/platform/prompter.h"
#include "core/platform/shell.h"
#include "operations/trainsets/trainsetlist.h"
#include "support/english.h"
#include "support/scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates any missing parent folders first, so one call can build a nested tree; the ASSERT only
// returns from this helper, so a failed open does not stop the caller's SetUp.
void writeFile(const QString &path, qint64 bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, 'x'));
}

class TrainsetListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Messages are compared with the English texts (sTrainsetDeleted, sArchFailed and so on),
        // so the language must be set before anything is shown.
        useEnglish();
        msts = dir.filePath(QStringLiteral("msts"));
        const QString ts = msts + QStringLiteral("/TRAINS/TRAINSET/");
        // Loco holds 100 + 50 + 10 = 160 bytes in three files, one .eng and one .wag (upper-case
        // extension included), which the size and count cells below expect.
        writeFile(ts + QStringLiteral("Loco/loco.eng"), 100);
        writeFile(ts + QStringLiteral("Loco/tender.WAG"), 50);
        writeFile(ts + QStringLiteral("Loco/SOUND/horn.sms"), 10);
        writeFile(ts + QStringLiteral("Wagons/box.wag"), 30);
        // Stock only in a subfolder: counted, but the folder has none of its own.
        writeFile(ts + QStringLiteral("Archive/OLD/old.eng"), 20);
        QDir().mkpath(ts + QStringLiteral("Empty"));
        // The prompter and shell are process-wide; TearDown clears both before these members are
        // destroyed, so no later test reaches a dead object.
        setPrompter(&prompter);
        setShell(&shellLog);
    }
    void TearDown() override
    {
        setShell(nullptr);
        setPrompter(nullptr);
    }
    TTrainsetNameLookup names() const
    {
        return [](const QString &file) {
            // Only the file "loco" has a display name; its colon and slash are there to show how
            // the archive name is cleaned later.
            return file == QLatin1String("loco") ? QStringLiteral("ЧС2: 001/a") : QString();
        };
    }
    QStringList shownNames(const TTrainsetList &list) const
    {
        QStringList out;
        for (const TTrainsetData *d : list.shown())
            out << d->Name;
        return out;
    }
    // Filters the recorded prompts by icon, so tests can tell a success note from a warning.
    QStringList messages(PromptIcon icon) const
    {
        QStringList out;
        for (const auto &m : prompter.messages)
            if (m.icon == icon)
                out << m.text;
        return out;
    }

    QTemporaryDir dir;
    QString msts;
    ScriptedPrompter prompter;
    ScriptedShell shellLog;
};

TEST_F(TrainsetListTest, ShownSortedAndCopied)
{
    TTrainsetList list;
    list.refresh(msts, names());
    // Four folders: Loco, Wagons, Archive and Empty; the enumeration is kept to check that a
    // refresh restores this order.
    ASSERT_EQ(list.all().size(), 4u);
    QStringList enumeration;
    for (const auto &d : list.all())
        enumeration << d->Name;

    // Hidden unless "show all": the folder with stock only below it, the empty one.
    QStringList shown = shownNames(list);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Loco"), QStringLiteral("Wagons")}));
    const TTrainsetData *archive = nullptr;
    const TTrainsetData *loco = nullptr;
    const TTrainsetData *empty = nullptr;
    for (const auto &d : list.all()) {
        if (d->Name == QLatin1String("Archive"))
            archive = d.get();
        if (d->Name == QLatin1String("Loco"))
            loco = d.get();
        if (d->Name == QLatin1String("Empty"))
            empty = d.get();
    }
    ASSERT_TRUE(archive && loco && empty);
    // Archive has no stock files of its own, yet its engine count is 1 because the file in OLD
    // below it is counted.
    EXPECT_FALSE(archive->AnyFile);
    EXPECT_EQ(trainsetColumnText(*archive, tcEngFiles, 0), QStringLiteral("1"));
    EXPECT_EQ(loco->MapText, QStringLiteral("ЧС2: 001/a"));
    EXPECT_EQ(loco->Size, 160);
    struct Cell
    {
        const TTrainsetData *row;
        int column;
        // Each cell is rendered for row index 2; for example tcSize gives 160 / 1024 ≈ 0.16, shown
        // as "0.2 KB", and zero counts give empty text.
        QString text;
    } cells[] = {
        {loco, tcNumber, QStringLiteral("3")}, // the row given, counted from 1
        {loco, tcTotalFiles, QStringLiteral("3")},
        {loco, tcEngFiles, QStringLiteral("1")},
        {loco, tcWagFiles, QStringLiteral("1")},
        {loco, tcSize, QStringLiteral("0.2 KB")}, // under 1 MB: in KB, with the unit
        {empty, tcTotalFiles, QString()}, // zero shows as an empty cell
        {empty, tcEngFiles, QString()},
        {empty, tcWagFiles, QString()},
    };
    for (const Cell &c : cells)
        EXPECT_EQ(trainsetColumnText(*c.row, c.column, 2), c.text) << c.column;

    // A sort survives toggling "show all"; a refresh goes back to the file system's order.
    list.setShowAll(true);
    // The first sortBy on a column returns true and the second returns false; after both, the
    // names come out in descending order.
    EXPECT_TRUE(list.sortBy(tcName));
    EXPECT_FALSE(list.sortBy(tcName));
    const QStringList descending = {QStringLiteral("Wagons"), QStringLiteral("Loco"),
                                    QStringLiteral("Empty"), QStringLiteral("Archive")};
    EXPECT_EQ(shownNames(list), descending);
    list.setShowAll(false);
    EXPECT_EQ(shownNames(list), (QStringList{QStringLiteral("Wagons"), QStringLiteral("Loco")}));
    // Sorting by the number column leaves the order unchanged, and the refresh below drops any
    // sort.
    list.sortBy(tcNumber); // "№" does not sort
    list.refresh(msts, names());
    QStringList again;
    for (const auto &d : list.all())
        again << d->Name;
    EXPECT_EQ(again, enumeration);

    // The copied list holds the hidden folders too, marked "0".
    list.sortBy(tcName);
    // Each copied line is the shown flag, a tab, then the name with the display name after an em
    // dash; the single sortBy after the refresh gives ascending order.
    EXPECT_EQ(list.copyText(), QStringLiteral("0\tArchive\r\n0\tEmpty\r\n"
                                              "1\tLoco \u2014 ЧС2: 001/a\r\n1\tWagons\r\n"));
}

TEST_F(TrainsetListTest, DeletingAsksAndSaysOnlyWhatIsTrue)
{
    // With file operations on, the scripted shell really removes the folders, so the QDir checks
    // see the result.
    shellLog.performFileOperations = true;
    const QString ts = msts + QStringLiteral("/TRAINS/TRAINSET/");
    const QStringList both = {QStringLiteral("Loco"), QStringLiteral("Wagons")};

    // Declining means nothing is asked of the shell and no folder is touched, while the
    // confirmation text is still recorded.
    prompter.answers = {PromptAnswer::No};
    EXPECT_FALSE(DeleteTrainsets(msts, both, false).asked);
    EXPECT_TRUE(QDir(ts + QStringLiteral("Loco")).exists());
    EXPECT_EQ(prompter.messages.back().text, fmt(sTrainsetDel, QStringLiteral(" ")));

    prompter.answers = {PromptAnswer::Yes};
    const TTrainsetDeleteResult gone = DeleteTrainsets(msts, both, true);
    EXPECT_TRUE(gone.asked);
    EXPECT_TRUE(gone.shell.ok());
    EXPECT_FALSE(QDir(ts + QStringLiteral("Loco")).exists());
    EXPECT_FALSE(QDir(ts + QStringLiteral("Wagons")).exists());
    // Deletion goes to the trash, as the shell log shows, and exactly one success note follows.
    EXPECT_TRUE(shellLog.log.contains(QStringLiteral("trash: ") + ts + QStringLiteral("Loco")));
    EXPECT_EQ(messages(PromptIcon::Information), QStringList{sTrainsetDeleted});

    // A folder that vanished meanwhile is reported, and success is not claimed.
    prompter.messages.clear();
    prompter.answers = {PromptAnswer::Yes};
    // Loco is already gone, so Empty is removed but the shell reports failure; the user then gets
    // one warning and no success note.
    const TTrainsetDeleteResult partly =
        DeleteTrainsets(msts, {QStringLiteral("Empty"), QStringLiteral("Loco")}, false);
    EXPECT_FALSE(partly.shell.ok());
    EXPECT_FALSE(QDir(ts + QStringLiteral("Empty")).exists());
    EXPECT_TRUE(messages(PromptIcon::Information).isEmpty());
    EXPECT_EQ(messages(PromptIcon::Warning).size(), 1);
}

class TrainsetBackupTest : public TrainsetListTest
{
protected:
    void SetUp() override
    {
        TrainsetListTest::SetUp();
        config.Reset();
        config.ProgramDir = dir.filePath(QStringLiteral("program"));
        QDir().mkpath(config.ProgramDir);
        // With this format, the folder "Loco" and its display name give "Loco ЧС2  001 a.rar",
        // with the colon and slash turned into blanks.
        config.BackupFormatPS = QStringLiteral("%tsdir% %tsname%");
        // Scheme 4 nests each archive under the target as folder name, then date, as the checks
        // below expect.
        config.BackupDirDeepPS = 4;
        // This path appears as the "Path=" line of the archive comment.
        config.extractDirPS = QStringLiteral("C:\\MSTS");
        // Empty is left out, so rows holds three folders in enumeration order.
        list.refresh(msts, names());
        for (const auto &d : list.all())
            if (d->Name != QLatin1String("Empty"))
                rows << *d;
    }
    // Answers in turn; no value cancels.
    TTrainsetBackupAsk answering(QList<std::optional<TTrainsetBackupChoice>> answers)
    {
        // Mutable because each call consumes the copied answers; the asked log marks with "+"
        // calls made while more than one folder is being backed up.
        return [this, answers](const TTrainsetData &row, bool multiple) mutable {
            asked << row.Name + (multiple ? QStringLiteral("+") : QString());
            // Running out of answers yields no value, which BackupTrainsets treats as cancel.
            if (answers.isEmpty())
                return std::optional<TTrainsetBackupChoice>();
            return answers.takeFirst();
        };
    }
    // A fixed clock makes the date folder always "2012.03.07".
    QDateTime at() const { return QDateTime(QDate(2012, 3, 7), QTime(10, 0)); }

    TAppConfigurator config;
    TTrainsetList list;
    QList<TTrainsetData> rows;
    QStringList asked;
    QTemporaryDir target;
};

TEST_F(TrainsetBackupTest, ApplyToAllAsksOnceAndPacksEveryFolderAlike)
{
    StandInArchiver rar(QStringLiteral("rar"));
    QList<int> after;
    // One answer with "apply to all" set serves all three folders; the progress callback gets each
    // index 0, 1, 2 in turn.
    const TTrainsetBackupReport report = BackupTrainsets(
        TArchiver(TArchiver::Rar, rar.program(QStringLiteral("rar"))), msts, rows,
        answering({TTrainsetBackupChoice{target.path(), QStringLiteral("Same"), true}}), config,
        [&after](int i) { after << i; }, [this] { return at(); });
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().endsWith(u'+'));
    EXPECT_FALSE(report.cancelled);
    EXPECT_EQ(after, (QList<int>{0, 1, 2}));
    const QList<QStringList> calls = rar.calls();
    ASSERT_EQ(calls.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString name = rows.at(i).Name;
        // The archiver runs in the MSTS folder with the relative path TRAINS/TRAINSET/<name> as
        // its last argument.
        EXPECT_EQ(calls.at(i).first(), QStringLiteral("cwd=") + msts);
        EXPECT_EQ(calls.at(i).last(), QStringLiteral("arg=TRAINS/TRAINSET/") + name);
        // Scheme 4: the folder, then the date.
        const QString archive = report.outcomes.at(i).archive;
        EXPECT_TRUE(archive.startsWith(target.path() + u'/' + name + QStringLiteral("/2012.03.07/")))
            << archive.toStdString();
        EXPECT_TRUE(QFile::exists(archive));
    }
    // The display name's colon and slash become blanks in the archive's name.
    for (const TBackupOutcome &o : report.outcomes) {
        if (o.archive.contains(QLatin1String("/Loco/"))) {
            EXPECT_TRUE(o.archive.endsWith(QStringLiteral("/Loco ЧС2  001 a.rar")));
        }
    }
    // The comment written into the archive holds the extract path, then the choice's text "Same"
    // in braces, lines ending in CR LF.
    EXPECT_EQ(rar.comment(), QByteArray("Path=C:\\MSTS\r\nText\r\n{\r\nSame\r\n}\r\n"));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(TrainsetBackupTest, FailuresSkipTheirFolderAndCancelStopsTheRest)
{
    StandInArchiver rar(QStringLiteral("rar"));
    const TArchiver archiver(TArchiver::Rar, rar.program(QStringLiteral("rar")));
    // No folder for the first, a good one for the second, cancel at the third.
    TTrainsetBackupReport report = BackupTrainsets(
        archiver, msts, rows,
        answering({TTrainsetBackupChoice{QStringLiteral("  "), QString(), false},
                   TTrainsetBackupChoice{target.path(), QString(), false}}),
        config, {}, [this] { return at(); });
    EXPECT_EQ(asked.size(), 3);
    EXPECT_TRUE(report.cancelled);
    ASSERT_EQ(report.outcomes.size(), 2);
    EXPECT_EQ(report.outcomes.at(0).status, TBackupOutcome::NoFolder);
    EXPECT_EQ(report.outcomes.at(1).status, TBackupOutcome::Ok);
    EXPECT_EQ(rar.calls().size(), 1);
    EXPECT_EQ(messages(PromptIcon::Warning), QStringList{sTrainsetSelDir});

    // The archiver's error is said for each folder, and the next one is tried.
    struct Case
    {
        TArchiver archiver;
        QString message;
    } cases[] = {
        {archiver, fmt(sArchFailed, QString())},
        {TArchiver(), sArchCannotFindRar},
    };
    rar.failWith(3);
    for (const Case &c : cases) {
        prompter.messages.clear();
        report = BackupTrainsets(c.archiver, msts, rows,
                                 answering({TTrainsetBackupChoice{target.path(), QString(), true}}),
                                 config, {}, [this] { return at(); });
        ASSERT_EQ(report.outcomes.size(), 3);
        ASSERT_EQ(prompter.messages.size(), 3u);
        for (const auto &m : prompter.messages)
            EXPECT_TRUE(m.text.startsWith(c.message.left(20))) << m.text.toStdString();
    }

    // Stopped (the window or the program closes): nothing more starts, nothing is said.
    prompter.messages.clear();
    report = BackupTrainsets(archiver, msts, rows,
                             answering({TTrainsetBackupChoice{target.path(), QString(), true}}),
                             config, {}, {}, [] { return true; });
    EXPECT_TRUE(report.outcomes.isEmpty());
    EXPECT_TRUE(prompter.messages.empty());
}

} // namespace
