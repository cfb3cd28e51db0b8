// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file: a Windows-style INI text. "[section]" opens a section and
// each following "key=value" line holds one value. Sections and keys match
// without regard to case (the first occurrence wins); keys and values are
// trimmed; lines starting with ';' or '#' are comments. Strings are taken as
// they stand, integers in decimal (anything else gives the default), booleans
// as integers with any non-zero value true, written "1"/"0".
//
// There is no cache: every read reads the file and every write replaces it at
// once through saveFileAtomically (a failed write leaves the old file), so any
// number of readers and writers may use one file after another. Writes keep everything
// else of the file as it was (order, comments, the spelling of existing names).
// beginUpdate()/endUpdate() gather many writes into one replacement.
//
// The file is read as UTF-8 (a UTF-16 byte-order mark is honoured; bytes that
// are not UTF-8 are taken in the 8-bit code page, as older files were written)
// and written as UTF-8 without a byte-order mark. A missing file reads as empty
// and is created by the first write.

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class TIniFile
{
public:
    explicit TIniFile(const QString &fileName);
    ~TIniFile();
    TIniFile(const TIniFile &) = delete;
    TIniFile &operator=(const TIniFile &) = delete;

    const QString &fileName() const { return m_fileName; }

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    // Decimal text with a point; anything else gives the default.
    double readFloat(const QString &section, const QString &key, double defaultValue) const;

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    // Names of all sections, in file order.
    QStringList readSections() const;
    // The keys of a section, in file order.
    QStringList readSection(const QString &section) const;
    // Every "key=value" line of a section, in file order (keys as spelled).
    std::vector<std::pair<QString, QString>> readSectionValues(const QString &section) const;

    // Writes return false when the file could not be replaced; the old file
    // then stays as it was. Line breaks inside a value cannot be stored in the
    // format and are written as blanks.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);
    bool writeFloat(const QString &section, const QString &key, double value);
    bool deleteKey(const QString &section, const QString &key);
    bool eraseSection(const QString &section);

    // Between these, writes change a copy read at beginUpdate() and
    // endUpdate() replaces the file once. Calls nest; only the outermost
    // endUpdate() writes. It returns false when the file could not be written
    // (or a write inside failed).
    void beginUpdate();
    bool endUpdate();

    // The last error of a write (empty after a successful one).
    QString errorString() const { return m_error; }

private:
    struct Lines;
    std::unique_ptr<Lines> load() const;
    bool store(const Lines &lines);
    template<typename Fn> bool modify(Fn fn);

    QString m_fileName;
    QString m_error;
    int m_updateDepth = 0;
    bool m_updateFailed = false;
    std::unique_ptr<Lines> m_pending;
};

// The comma text of a list (the syntax-check extensions): items separated by
// commas and blanks; an item in double quotes may hold both, with "" for a
// quote inside. Empty items are dropped.
QStringList splitCommaText(const QString &text);
// The items joined by commas without blanks; an item holding a blank, a comma
// or a double quote is written in double quotes.
QString joinCommaText(const QStringList &items);
