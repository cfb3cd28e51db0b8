// SPDX-License-Identifier: GPL-3.0-or-later
// Whole folders of MSTS files: the bundled sample installation and, when it is
// present beside the project, the corpus of real files from public projects.

#include "text/simisaparser.h"
#include "text/simisawriter.h"

#include "textfixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

using namespace textfixtures;

namespace {

// Suffixes are compared after lower-casing, so a file named "X.ACT" is loaded like "x.act"; a file
// whose suffix is not listed here is never checked.
const QStringList kTextSuffixes = {
    QStringLiteral("act"), QStringLiteral("srv"), QStringLiteral("trf"), QStringLiteral("pat"),
    QStringLiteral("con"), QStringLiteral("eng"), QStringLiteral("wag"), QStringLiteral("sms"),
    QStringLiteral("sd"),  QStringLiteral("trk"), QStringLiteral("tdb"), QStringLiteral("tit"),
    QStringLiteral("rit"), QStringLiteral("cvf"), QStringLiteral("ref"), QStringLiteral("env"),
};

// Walks root and every folder below it, hidden files included, and keeps files whose suffix (the
// part after the last dot, lower-cased) is in kTextSuffixes. A root that does not exist gives an
// empty list.
QStringList textFiles(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (kTextSuffixes.contains(QFileInfo(f).suffix().toLower()))
            files << f;
    }
    // Sorting fixes the visiting order, so counts and traced failures come out the same on every
    // run and platform.
    files.sort();
    return files;
}

// Each file adds to files. Files that end with a tree add to parsed. Files whose first line lacks
// the signature add to withoutSignature. Files whose formatted text parses back to the same node
// paths add to roundTrips. Both tests require roundTrips to equal parsed.
struct Outcome
{
    int files = 0, parsed = 0, withoutSignature = 0, roundTrips = 0;
};

// Loads every file in both modes and checks what the header promises; every
// file that parses must come back unchanged from the writer.
Outcome checkFolder(const QString &root, const QSet<QString> &brokenOnPurpose)
{
    Outcome o;
    for (const QString &file : textFiles(root)) {
        // Every expectation failing inside this iteration is reported together with the file's
        // path.
        SCOPED_TRACE(file.toStdString());
        ++o.files;
        QString text;
        // The raw text is read on its own, so the test can judge the signature without relying on
        // the parser.
        EXPECT_TRUE(ReadSIMISAFileText(file, text));
        // Only the text before the first CR is searched. If there is no CR, indexOf gives -1 and
        // left(-1) returns the whole text, so the whole text is searched.
        const bool signedFile =
            text.left(text.indexOf(u'\r')).contains(SIMISASignature);

        // The file is loaded twice: once with default options and once check-only with the
        // signature check. Both loads must agree on the status and on the error position.
        TSIMISAParseMetadata st;
        std::unique_ptr<TrmTreeNonView> tree = LoadSIMISAFile(file, st);
        TSIMISAParseMetadata check;
        std::unique_ptr<TrmTreeNonView> checked = LoadSIMISAFile(
            file, check, SIMISALoadOption::CheckSignature | SIMISALoadOption::CheckOnly);
        EXPECT_EQ(st.Status, check.Status);
        EXPECT_EQ(st.LineNo, check.LineNo);
        EXPECT_EQ(st.ColNo, check.ColNo);

        // The path relative to root, with forward slashes, is what the brokenOnPurpose keys are
        // written as.
        const QString rel = QDir(root).relativeFilePath(file);
        if (brokenOnPurpose.contains(rel)) {
            EXPECT_NE(st.Status, psSuccessful);
            // A file that is broken on purpose must fail. It counts among files, but never among
            // parsed or round trips.
            continue;
        }
        if (!signedFile) {
            ++o.withoutSignature;
            // A signature that appears nowhere in the text must have been reported as
            // psSigNotFound. A signature found past the first line carries no expectation here.
            if (!text.contains(SIMISASignature)) {
                EXPECT_EQ(SIMISAStatusName(st.Status), SIMISAStatusName(psSigNotFound));
            }
            // The file is loaded again without any options, so the missing signature check no
            // longer stops it.
            tree = LoadSIMISAFile(file, st, {});
        }
        EXPECT_EQ(SIMISAStatusName(st.Status), SIMISAStatusName(psSuccessful));
        // After the status check a null tree has already been counted as a failure; skipping
        // avoids dereferencing it.
        if (!tree)
            continue;
        ++o.parsed;

        // Signed files keep their header, so that one without any block
        // still reads back as a (blank) body rather than as no text at all.
        QString formatted = signedFile ? tree->Data() : QString();
        // Formatting starts at the first root only when there is one. Otherwise formatted keeps
        // just the header, or stays empty for an unsigned file.
        if (tree->Items()->GetFirstNode())
            FormatSIMISATree(tree->Items()->GetFirstNode(), true, signedFile,
                             QStringLiteral("\t"), QStringLiteral("\r\n"), formatted);
        TSIMISAParseMetadata again;
        // The signature is checked only for signed files, because the formatted text of an
        // unsigned file has no header to find.
        auto back = ParseSIMISAText(formatted + QStringLiteral("\r\n"), again,
                                    signedFile ? SIMISALoadOption::CheckSignature
                                               : SIMISALoadOptions());
        EXPECT_EQ(again.Status, psSuccessful);
        // A null result or any difference in node paths counts as a failed round trip.
        if (back && paths(*back) == paths(*tree))
            ++o.roundTrips;
        else
            ADD_FAILURE() << "round trip differs";
    }
    return o;
}

// The five listed files must fail. More than 50 files must be found, and every file that parses
// must round-trip.
TEST(Corpus, SampleInstallation)
{
    const QSet<QString> broken = {
        QStringLiteral("ROUTES/LESNAYA/SERVICES/les_bad_syntax.srv"),
        QStringLiteral("ROUTES/Harbour Branch/ACTIVITIES/hb_broken.act"),
        QStringLiteral("TRAINS/CONSISTS/les_broken.con"),
        QStringLiteral("TRAINS/TRAINSET/HB_WAGONS/old_wagon.wag"),
        QStringLiteral("SOUND/silence.sms"),
    };
    const Outcome o = checkFolder(QStringLiteral(VELNOR_SAMPLES_DIR), broken);
    EXPECT_GT(o.files, 50);
    EXPECT_EQ(o.roundTrips, o.parsed);
}

TEST(Corpus, RealWorldFiles)
{
    const QString root = QStringLiteral(VELNOR_REALWORLD_DIR);
    // Without the corpus folder the test is skipped instead of failing.
    if (!QFileInfo(root).isDir())
        GTEST_SKIP() << "no corpus at " << root.toStdString();
    const Outcome o = checkFolder(root, {});
    // Requires at least 801 files, so a folder left mostly empty does not pass quietly.
    EXPECT_GT(o.files, 800);
    EXPECT_EQ(o.roundTrips, o.parsed);
    // Prints the counts for the reader; nothing is checked on them here.
    std::printf("%d files, %d parsed (%d without a signature line), %d round trips\n", o.files,
                o.parsed, o.withoutSignature, o.roundTrips);
}

} // namespace
