// SPDX-License-Identifier: GPL-3.0-or-later
// The bundled sample installation is what its README says: every text file
// parses except the ones listed as broken on purpose (which fail the way the
// README says), files are stored in the encodings the README names and all
// others as the simulator stores them, and the saved games count as stated.
//
// The README is the one place that lists the broken and re-encoded files; the
// tests read those lists from it, so the page cannot drift from the files.

#include "text/simisaparser.h"
#include "text/textcodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString samplesDir = QStringLiteral(VELNOR_SAMPLES_DIR);

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QString readme()
{
    return QString::fromUtf8(readBytes(samplesDir + QStringLiteral("/README.md")));
}

// The lines of the README section "## <title>", up to the next "## " heading.
QStringList readmeSection(const QString &title)
{
    QStringList out;
    bool inside = false;
    for (const QString &line : readme().split(u'\n')) {
        if (line.startsWith(QLatin1String("## "))) {
            inside = line.mid(3).trimmed() == title;
            continue;
        }
        if (inside)
            out << line;
    }
    return out;
}

struct Broken
{
    QString status; // enumerator name, e.g. "psExtraRightPar"
    int line = 0;   // 0 when the README names no line
};

// "- `path` (psStatus, line N: what is wrong)" entries of "Broken on purpose".
QMap<QString, Broken> brokenOnPurpose()
{
    static const QRegularExpression entry(
        QStringLiteral("^- `([^`]+)` \\((ps\\w+)(?:, line (\\d+))?"));
    QMap<QString, Broken> out;
    for (const QString &line : readmeSection(QStringLiteral("Broken on purpose"))) {
        const QRegularExpressionMatch m = entry.match(line);
        if (m.hasMatch())
            out.insert(m.captured(1), {m.captured(2), m.captured(3).toInt()});
    }
    return out;
}

// "| `path` | encoding |" rows of "Other encodings".
QMap<QString, QString> otherEncodings()
{
    static const QRegularExpression row(QStringLiteral("^\\| `([^`]+)` \\| ([^|]+?) *\\|"));
    QMap<QString, QString> out;
    for (const QString &line : readmeSection(QStringLiteral("Other encodings"))) {
        const QRegularExpressionMatch m = row.match(line);
        if (m.hasMatch())
            out.insert(m.captured(1), m.captured(2));
    }
    return out;
}

// Every SIMISA text file of the sample, relative to its root: everything but
// the saved games (placeholder bytes and stray files) and the README.
QStringList textFiles()
{
    QStringList out;
    QDirIterator it(samplesDir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(samplesDir).relativeFilePath(it.next());
        if (!rel.startsWith(QLatin1String("SAVES/")) && rel != QLatin1String("README.md"))
            out << rel;
    }
    out.sort();
    return out;
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return !utf8.hasError();
}

bool hasCyrillic(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    }
    return false;
}

} // namespace

TEST(SampleFiles, ReadmeListsExistingFiles)
{
    const QMap<QString, Broken> broken = brokenOnPurpose();
    const QMap<QString, QString> encodings = otherEncodings();
    // The sample is there to show at least one of each kind of fault.
    EXPECT_GE(broken.size(), 5);
    EXPECT_GE(encodings.size(), 5);
    for (const QString &rel : broken.keys() + encodings.keys())
        EXPECT_TRUE(QFile::exists(samplesDir + u'/' + rel)) << rel.toStdString();
}

TEST(SampleFiles, EveryTextFileParsesExceptTheBrokenOnes)
{
    const QMap<QString, Broken> broken = brokenOnPurpose();
    ASSERT_FALSE(broken.isEmpty()) << "README.md has no \"Broken on purpose\" list";
    const QStringList files = textFiles();
    ASSERT_GT(files.size(), 100);
    for (const QString &rel : files) {
        TSIMISAParseMetadata status;
        std::unique_ptr<TrmTreeNonView> tree(
            LoadSIMISAFile(samplesDir + u'/' + rel, status));
        const auto it = broken.constFind(rel);
        if (it == broken.constEnd()) {
            EXPECT_EQ(SIMISAStatusName(status.Status), QStringLiteral("psSuccessful"))
                << rel.toStdString() << ": line " << status.LineNo << ", column " << status.ColNo;
            EXPECT_TRUE(tree && tree->Items()->Count() > 0) << rel.toStdString();
        } else {
            EXPECT_FALSE(tree) << rel.toStdString();
            EXPECT_EQ(SIMISAStatusName(status.Status), it->status) << rel.toStdString();
            if (it->line > 0) {
                EXPECT_EQ(status.LineNo, it->line) << rel.toStdString();
            }
        }
    }
}

TEST(SampleFiles, EncodingsAreAsDocumented)
{
    const QMap<QString, QString> documented = otherEncodings();
    const QMap<QString, Broken> broken = brokenOnPurpose();
    ASSERT_FALSE(documented.isEmpty()) << "README.md has no \"Other encodings\" table";
    // Every deliberate encoding is shown at least once.
    const QStringList kinds = documented.values();
    for (const char *kind : {"windows-1251 (8-bit, Russian text)", "UTF-8 with BOM",
                             "UTF-8 without BOM", "UTF-16BE"})
        EXPECT_TRUE(kinds.contains(QString::fromLatin1(kind))) << kind;

    for (const QString &rel : textFiles()) {
        const QByteArray bytes = readBytes(samplesDir + u'/' + rel);
        if (broken.contains(rel))
            continue; // they are there for other faults
        const QString kind = documented.value(rel, QStringLiteral("UTF-16LE"));
        const TMSTSEncoding enc = DetectMSTSEncoding(bytes);
        const QString text = DecodeMSTSBytes(bytes);
        SCOPED_TRACE(rel.toStdString() + " (" + kind.toStdString() + ")");
        if (kind == QLatin1String("UTF-16LE")) {
            EXPECT_EQ(enc, TMSTSEncoding::encUtf16LE);
            // The simulator writes CR LF line ends.
            EXPECT_EQ(text.count(u'\n'), text.count(QLatin1String("\r\n")));
        } else if (kind == QLatin1String("UTF-16BE")) {
            EXPECT_EQ(enc, TMSTSEncoding::encUtf16BE);
        } else if (kind == QLatin1String("UTF-8 with BOM")) {
            EXPECT_EQ(enc, TMSTSEncoding::encUtf8);
        } else if (kind == QLatin1String("UTF-8 without BOM")) {
            // Read as the UTF-8 it is, not as 8-bit text.
            EXPECT_EQ(enc, TMSTSEncoding::encUtf8NoBom);
            EXPECT_EQ(text, QString::fromUtf8(bytes));
            // Non-ASCII text that is valid UTF-8, so it is no 8-bit file by chance.
            EXPECT_TRUE(isValidUtf8(bytes));
            EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; }));
        } else if (kind.startsWith(QLatin1String("windows-1251"))) {
            EXPECT_EQ(enc, TMSTSEncoding::encAnsi);
            EXPECT_FALSE(isValidUtf8(bytes));
            QStringDecoder cp1251("windows-1251");
            ASSERT_TRUE(cp1251.isValid());
            EXPECT_TRUE(hasCyrillic(cp1251(bytes)));
        } else {
            ADD_FAILURE() << "unknown encoding in README.md";
        }
        if (enc != TMSTSEncoding::encAnsi) {
            EXPECT_TRUE(text.startsWith(SIMISASignature));
        }
    }
}

TEST(SampleFiles, SavedGamesAreAsCounted)
{
    // "N saved games in subfolders (M broken)."
    static const QRegularExpression summary(
        QStringLiteral("(\\d+) saved games in subfolders \\((\\d+) broken\\)"));
    const QRegularExpressionMatch stated = summary.match(readme());
    ASSERT_TRUE(stated.hasMatch()) << "README.md states no count of saved games";

    static const QRegularExpression saveName(
        QStringLiteral("^(.{1,12})_(\\d{2})(\\d{2})(\\d{4})_(\\d{2})(\\d{2})(\\d{2})(.*?)\\.(sav|rtf)$"),
        QRegularExpression::CaseInsensitiveOption);
    int saves = 0, broken = 0, others = 0, longNames = 0;
    QDir savesDir(samplesDir + QStringLiteral("/SAVES"));
    for (const QString &route : savesDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir dir(savesDir.filePath(route));
        const QString activities = samplesDir + QStringLiteral("/ROUTES/") + route + QStringLiteral("/ACTIVITIES");
        for (const QString &file : dir.entryList(QDir::Files)) {
            const QRegularExpressionMatch m = saveName.match(file);
            if (!m.hasMatch()) {
                ++others;
                continue;
            }
            ++saves;
            const QString activity = m.captured(1);
            const bool explore = activity.compare(QLatin1String("explore"), Qt::CaseInsensitive) == 0;
            const bool exists = explore
                || !QDir(activities).entryList({activity + QStringLiteral("*.act")}, QDir::Files).isEmpty();
            broken += exists ? 0 : 1;
            if (exists && !explore
                && QDir(activities).entryList({activity + QStringLiteral("*.act")}, QDir::Files).first().size() > 16)
                ++longNames;
        }
    }
    EXPECT_EQ(saves, stated.captured(1).toInt());
    EXPECT_EQ(broken, stated.captured(2).toInt());
    EXPECT_GT(others, 0) << "a file that is not a saved game lies beside them";
    EXPECT_GT(longNames, 0) << "a save of an activity whose name is longer than 12 characters";
}
