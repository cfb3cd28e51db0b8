// SPDX-License-Identifier: GPL-3.0-or-later
// The INI reader and writer: matching without regard to case, value forms,
// immediate writes that keep the rest of the file, and failed writes.

#include "core/config/inifile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Checks TIniFile against files the fixture writes into a fresh temporary folder. Each test writes
// test.ini with file(), opens it through one or more TIniFile objects, and compares either the
// values read or the raw bytes that contents() returns. Reads must match sections and keys
// regardless of case and surrounding blanks. Integer, bool and float reads fall back to the given
// default on text that does not parse. Each write goes straight to disk and keeps the comments,
// spelling and line endings of untouched lines. A second reader on the same path sees those writes
// at once, except while beginUpdate gathers them until endUpdate.
class IniFileTest : public ::testing::Test
{
protected:
    // Writes content to test.ini in the temporary folder and returns its path. Every call reuses
    // that one name, so a second call in a test replaces the first file. The QFile closes when it
    // leaves scope, which flushes the bytes before the path goes to TIniFile.
    QString file(const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral("test.ini"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // Returns the raw bytes so that tests can compare line endings and spacing exactly. A file
    // that cannot be opened, such as one never created, gives an empty array instead of failing
    // the test.
    QByteArray contents(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // One temporary folder per test, removed with the fixture, so files from one test never reach
    // another.
    QTemporaryDir dir;
};

} // namespace

TEST_F(IniFileTest, ReadsIgnoringCaseAndBlanks)
{
    // The file mixes LF and CRLF endings and pads its section and key names with blanks. It has a
    // value holding '=', a key repeated in a different case, and a comment line before any
    // section.
    const TIniFile ini(file("; comment=1\n"
                            "  [ General ]  \r\n"
                            "  Name = some value  \r\n"
                            "path=C:\\Games\\MSTS\r\n"
                            "name=second\r\n"
                            "eq=a=b\r\n"
                            "; skip=1\r\n"
                            "[other]\n"
                            "name=other\n"));
    // Names are trimmed and matched ignoring case, so '  [ General ]  ' answers to GENERAL and '
    // Name = some value  ' answers to NAME, and the value is trimmed too.
    EXPECT_EQ(ini.readString(QStringLiteral("GENERAL"), QStringLiteral("NAME")),
              QStringLiteral("some value")); // the first of two keys wins
    EXPECT_EQ(ini.readString(QStringLiteral("general"), QStringLiteral("path")),
              QStringLiteral("C:\\Games\\MSTS"));
    // Only the first '=' splits the key from the value, so eq=a=b reads as a=b.
    EXPECT_EQ(ini.readString(QStringLiteral("general"), QStringLiteral("eq")),
              QStringLiteral("a=b"));
    EXPECT_EQ(ini.readString(QStringLiteral("Other"), QStringLiteral("Name")),
              QStringLiteral("other"));
    // A line starting with ';' is a comment, not a key, so asking for the key '; skip' gets the
    // default.
    EXPECT_EQ(
        ini.readString(QStringLiteral("general"), QStringLiteral("; skip"), QStringLiteral("d")),
        QStringLiteral("d"));
    EXPECT_EQ(
        ini.readString(QStringLiteral("missing"), QStringLiteral("name"), QStringLiteral("d")),
        QStringLiteral("d"));
    // Section names come back trimmed, in file order, spelled as the file spells them.
    EXPECT_EQ(ini.readSections(),
              (QStringList{QStringLiteral("General"), QStringLiteral("other")}));

    // A file that does not exist reads as empty, so every read gives its default, and reading must
    // not create the file.
    const TIniFile none(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(none.readInteger(QStringLiteral("a"), QStringLiteral("b"), 7), 7);
    EXPECT_FALSE(QFile::exists(none.fileName()));
}

TEST_F(IniFileTest, ValueForms)
{
    struct Case
    {
        const char *value;
        int integer;  // read with default 42
        bool boolean; // read with default true
    };
    // readInteger accepts only an optional sign followed by decimal digits that fit an int. '+5'
    // gives 5, while '1.5', '12abc', '0x10' and '99999999999' give the default 42. readBool is
    // false only for 0, true for any other integer, and the default true for anything that is not
    // an integer.
    const Case cases[] = {
        {"12", 12, true},   {"-3", -3, true},          {"0", 0, false},   {"+5", 5, true},
        {"", 42, true},     {"abc", 42, true},         {"1.5", 42, true}, {"12abc", 42, true},
        {"0x10", 42, true}, {"99999999999", 42, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        // Each row rewrites the same test.ini and opens a new TIniFile on it.
        const TIniFile ini(file(QByteArray("[s]\nk=") + c.value + '\n'));
        EXPECT_EQ(ini.readInteger(QStringLiteral("s"), QStringLiteral("k"), 42), c.integer);
        EXPECT_EQ(ini.readBool(QStringLiteral("s"), QStringLiteral("k"), true), c.boolean);
    }
    TIniFile ini(file("[s]\nzoom=8.5\nbad=x\n"));
    EXPECT_DOUBLE_EQ(ini.readFloat(QStringLiteral("s"), QStringLiteral("zoom"), 1.0), 8.5);
    // A float that does not parse falls back to the default given with the call.
    EXPECT_DOUBLE_EQ(ini.readFloat(QStringLiteral("s"), QStringLiteral("bad"), 8.0), 8.0);
    // writeFloat replaces the existing zoom line in place. writeBool then adds the new key on,
    // stored as 1, after the section's last line.
    ASSERT_TRUE(ini.writeFloat(QStringLiteral("s"), QStringLiteral("zoom"), 12.25));
    ASSERT_TRUE(ini.writeBool(QStringLiteral("s"), QStringLiteral("on"), true));
    // The LF endings and the untouched bad=x line are kept.
    EXPECT_EQ(contents(ini.fileName()), QByteArray("[s]\nzoom=12.25\nbad=x\non=1\n"));
}

TEST_F(IniFileTest, WritesAtOnceAndKeepTheRest)
{
    // Starts from a CRLF file that has a leading comment, a blank line between sections and
    // mixed-case names.
    const QString path = file("; settings\r\n[Window]\r\nX=1\r\n\r\n[general]\r\nlang=1\r\n");
    // A writer and a separate reader on the same path. The reader must see each write without
    // being reopened.
    TIniFile writer(path);
    const TIniFile reader(path);

    // [Window] and X match WINDOW and x, so the existing line becomes X=5 and no second key is
    // added.
    ASSERT_TRUE(writer.writeInteger(QStringLiteral("WINDOW"), QStringLiteral("x"), 5));
    EXPECT_EQ(reader.readInteger(QStringLiteral("window"), QStringLiteral("x"), 0), 5);
    ASSERT_TRUE(
        writer.writeString(QStringLiteral("window"), QStringLiteral("y"), QStringLiteral("6")));
    // The new section is appended after a blank line. The CR LF inside the value becomes a space,
    // so the value stays on one line.
    ASSERT_TRUE(writer.writeString(QStringLiteral("new"), QStringLiteral("k"),
                                   QStringLiteral("two\r\nlines")));
    // Existing spelling and line breaks stay; new keys join their section.
    EXPECT_EQ(contents(path), QByteArray("; settings\r\n[Window]\r\nX=5\r\ny=6\r\n\r\n[general]\r\n"
                                         "lang=1\r\n\r\n[new]\r\nk=two lines\r\n"));

    // Gathered writes replace the file once, at the end.
    writer.beginUpdate();
    writer.eraseSection(QStringLiteral("Window"));
    writer.deleteKey(QStringLiteral("general"), QStringLiteral("LANG"));
    writer.writeString(QStringLiteral("general"), QStringLiteral("a"), QStringLiteral("b"));
    // The gathered changes have not reached the file yet, so the reader still finds the section.
    EXPECT_TRUE(reader.sectionExists(QStringLiteral("window")));
    // endUpdate writes everything at once. The whole [Window] section goes, together with its
    // trailing blank line. LANG removes lang ignoring case, and a=b takes its place in [general].
    ASSERT_TRUE(writer.endUpdate());
    EXPECT_EQ(contents(path),
              QByteArray("; settings\r\n[general]\r\na=b\r\n\r\n[new]\r\nk=two lines\r\n"));

    // Created, with its folder, by the first write.
    TIniFile fresh(dir.filePath(QStringLiteral("sub/dir/fresh.ini")));
    // The first write creates the missing sub/dir folders as well as the file, and false is stored
    // as 0.
    ASSERT_TRUE(fresh.writeBool(QStringLiteral("s"), QStringLiteral("k"), false));
    EXPECT_EQ(fresh.readString(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("0"));
}

TEST_F(IniFileTest, FailedWritesLeaveTheFileAlone)
{
    // A file standing where the folder should be: the write cannot happen.
    file("not a folder");
    // test.ini is now a plain file, so a path that treats it as a folder can never be created.
    TIniFile blocked(dir.filePath(QStringLiteral("test.ini/settings.ini")));
    EXPECT_FALSE(
        blocked.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v")));
    // A failed write returns false and leaves a message in errorString.
    EXPECT_FALSE(blocked.errorString().isEmpty());
    EXPECT_EQ(contents(dir.filePath(QStringLiteral("test.ini"))), QByteArray("not a folder"));

    // Older files in the 8-bit code page keep their text through a write.
    const QString path = file("[s]\nname=\xcf\xf3\xf2\xfc\n"); // "Путь" in windows-1251
    TIniFile ini(path);
    // Adding a key rewrites the whole file, so the untouched name line must read back as the same
    // text afterwards.
    ASSERT_TRUE(ini.writeString(QStringLiteral("s"), QStringLiteral("other"), QStringLiteral("x")));
    EXPECT_EQ(ini.readString(QStringLiteral("s"), QStringLiteral("name")), QStringLiteral("Путь"));
}
