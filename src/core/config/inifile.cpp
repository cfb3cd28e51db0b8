// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/inifile.h"

#include "text/atomicsave.h"
#include "text/textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The whole file as lines without their terminators, plus the line break to write them back with.
struct TIniFile::Lines
{
    QStringList text;
    // Taken from the file: "\r\n" if it occurs anywhere, else "\n" if that occurs, else the
    // platform default.
    QString newline;
    // The file exists but could not be read: writing would replace it with
    // what little is known, so writes refuse.
    bool unreadable = false;
};

namespace {

#ifdef Q_OS_WIN
const QLatin1String DefaultNewline("\r\n");
#else
const QLatin1String DefaultNewline("\n");
#endif

bool isComment(QStringView trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The section name of a header line, or a null string when it is no header.
QString headerName(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return QString();
    const qsizetype close = t.indexOf(u']');
    const QString name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    // A header with an empty name such as "[]" must still count as a header, so a null result
    // becomes an empty, non-null string; "[ General ] x" gives "General", and "[abc" without ']'
    // gives "abc".
    return name.isNull() ? QStringLiteral("") : name;
}

bool splitKeyLine(const QString &line, QString *key, QString *value)
{
    const QString t = line.trimmed();
    // Blank lines, comments and headers are never key lines, and a line without '=' is skipped as
    // well.
    if (t.isEmpty() || isComment(t) || t.startsWith(u'['))
        return false;
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return false;
    *key = t.left(eq).trimmed();
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Half-open line range [begin, end) of the body of the first section named
// `section`; begin is -1 when there is none. `header` receives the header's line.
void findSection(const QStringList &lines, const QString &section, qsizetype *header,
                 qsizetype *begin, qsizetype *end)
{
    *header = *begin = *end = -1;
    // Only the first section with the name counts: once it is found, the next header of any name
    // ends its body. For "[a]", "x=1", "[b]" and section "a", header is 0, begin 1 and end 2.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = headerName(lines.at(i));
        if (name.isNull())
            continue;
        if (*begin >= 0) {
            *end = i;
            return;
        }
        if (sameName(name, section)) {
            *header = i;
            *begin = i + 1;
        }
    }
    // The matching section is the last one, so its body runs to the end of the file.
    if (*begin >= 0)
        *end = lines.size();
}

qsizetype findKey(const QStringList &lines, qsizetype begin, qsizetype end, const QString &key,
                  QString *value)
{
    // The first matching key in the body wins; later duplicates are ignored.
    for (qsizetype i = begin; i < end; ++i) {
        QString k;
        if (splitKeyLine(lines.at(i), &k, value) && sameName(k, key))
            return i;
    }
    return -1;
}

QString oneLine(const QString &value)
{
    QString v = value;
    // "\r\n" is replaced first so that a Windows line break becomes one blank rather than two.
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v;
}

} // namespace

TIniFile::TIniFile(const QString &fileName) : m_fileName(fileName) {}

TIniFile::~TIniFile()
{
    // An update left open is written rather than lost.
    if (m_pending)
        store(*m_pending);
}

std::unique_ptr<TIniFile::Lines> TIniFile::load() const
{
    // During an update, reads and writes see the pending copy, so values written since beginUpdate
    // are already visible. A copy is returned so that a caller cannot change the pending lines.
    if (m_pending)
        return std::make_unique<Lines>(*m_pending);
    auto lines = std::make_unique<Lines>();
    lines->newline = DefaultNewline;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing file reads as empty and may be created by a write; a file that exists but
        // cannot be opened is marked so that no write replaces it.
        lines->unreadable = file.exists();
        return lines;
    }
    const QString text = DecodeMSTSBytes(file.readAll());
    if (text.contains(QLatin1String("\r\n")))
        lines->newline = QStringLiteral("\r\n");
    else if (text.contains(u'\n'))
        lines->newline = QStringLiteral("\n");
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The "\r\n" pairs are folded before lone '\r' characters, so each pair yields one line break
    // and not two.
    normal.replace(u'\r', u'\n');
    lines->text = normal.split(u'\n');
    // Splitting "a\nb\n" gives "a", "b", "", and the trailing empty element is dropped because
    // store adds a break after every line; an empty file thus gives no lines at all.
    if (!lines->text.isEmpty() && lines->text.constLast().isEmpty())
        lines->text.removeLast(); // the final line break
    return lines;
}

bool TIniFile::store(const Lines &lines)
{
    if (lines.unreadable) {
        m_error = QStringLiteral("cannot read ") + QDir::toNativeSeparators(m_fileName);
        return false;
    }
    QString text;
    for (const QString &line : lines.text)
        text += line + lines.newline;
    const QFileInfo info(m_fileName);
    // The settings file's folder is created when it is missing, for example the user's
    // configuration folder on a first run.
    if (!info.absoluteDir().exists() && !QDir().mkpath(info.absolutePath())) {
        m_error = QStringLiteral("cannot create the folder ") +
                  QDir::toNativeSeparators(info.absolutePath());
        return false;
    }
    return saveFileAtomically(m_fileName, text.toUtf8(), &m_error);
}

template<typename Fn>
bool TIniFile::modify(Fn fn)
{
    // Inside an update the change goes only to the pending copy and is reported as done; the file
    // is written at the outermost endUpdate.
    if (m_pending) {
        fn(*m_pending);
        return true;
    }
    // Outside an update, each write reads the file, changes it and replaces it at once.
    std::unique_ptr<Lines> lines = load();
    fn(*lines);
    const bool ok = store(*lines);
    return ok;
}

QString TIniFile::readString(const QString &section, const QString &key,
                             const QString &defaultValue) const
{
    const std::unique_ptr<Lines> lines = load();
    qsizetype header, begin, end;
    findSection(lines->text, section, &header, &begin, &end);
    if (begin < 0)
        return defaultValue;
    QString value;
    if (findKey(lines->text, begin, end, key, &value) < 0)
        return defaultValue;
    return value;
}

int TIniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    // A missing key gives a null string, so toInt fails and the default is returned; "12abc" gives
    // the default too.
    const int v = readString(section, key).toInt(&ok, 10);
    return ok ? v : defaultValue;
}

bool TIniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Only the integer value counts: "2" is true, and "yes" is not an integer, so it gives the
    // default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double TIniFile::readFloat(const QString &section, const QString &key, double defaultValue) const
{
    QString s = readString(section, key);
    // Older files were written with the user's decimal separator.
    if (!s.contains(u'.'))
        s.replace(u',', u'.');
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : defaultValue;
}

bool TIniFile::sectionExists(const QString &section) const
{
    const std::unique_ptr<Lines> lines = load();
    qsizetype header, begin, end;
    findSection(lines->text, section, &header, &begin, &end);
    return begin >= 0;
}

bool TIniFile::valueExists(const QString &section, const QString &key) const
{
    const std::unique_ptr<Lines> lines = load();
    qsizetype header, begin, end;
    findSection(lines->text, section, &header, &begin, &end);
    return begin >= 0 && findKey(lines->text, begin, end, key, nullptr) >= 0;
}

QStringList TIniFile::readSections() const
{
    const std::unique_ptr<Lines> lines = load();
    QStringList out;
    for (const QString &line : lines->text) {
        const QString name = headerName(line);
        if (name.isNull())
            continue;
        bool seen = false;
        // Names are compared ignoring case, and the first spelling is kept, so "[A]" followed by
        // "[a]" gives just "A".
        for (const QString &s : out)
            seen = seen || sameName(s, name);
        if (!seen)
            out.append(name);
    }
    return out;
}

QStringList TIniFile::readSection(const QString &section) const
{
    QStringList keys;
    for (const auto &kv : readSectionValues(section))
        keys.append(kv.first);
    return keys;
}

std::vector<std::pair<QString, QString>> TIniFile::readSectionValues(const QString &section) const
{
    const std::unique_ptr<Lines> lines = load();
    qsizetype header, begin, end;
    findSection(lines->text, section, &header, &begin, &end);
    std::vector<std::pair<QString, QString>> out;
    // The max keeps i from starting at -1, and the begin test stops the loop at once when the
    // section is missing.
    for (qsizetype i = std::max<qsizetype>(begin, 0); begin >= 0 && i < end; ++i) {
        QString k, v;
        if (splitKeyLine(lines->text.at(i), &k, &v))
            out.emplace_back(k, v);
    }
    return out;
}

bool TIniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // Line breaks become blanks and the value is trimmed, because a read would trim it anyway.
    const QString v = oneLine(value).trimmed();
    return modify([&](Lines &lines) {
        QStringList &t = lines.text;
        qsizetype header, begin, end;
        findSection(t, section, &header, &begin, &end);
        if (begin < 0) {
            // A new section is appended at the end of the file, separated by one blank line unless
            // the last line is already blank.
            if (!t.isEmpty() && !t.constLast().trimmed().isEmpty())
                t.append(QString());
            t.append(u'[' + section + u']');
            t.append(key + u'=' + v);
            return;
        }
        QString existing;
        const qsizetype at = findKey(t, begin, end, key, &existing);
        if (at >= 0) {
            QString spelled;
            // The existing key keeps its spelling, so writing "foo" over "Foo=1" gives "Foo=2".
            splitKeyLine(t.at(at), &spelled, nullptr);
            t[at] = spelled + u'=' + v;
            return;
        }
        // The new key goes after the section's last non-blank line, so the blank lines before the
        // next header stay in place; with a body of "x=1", "" before "[b]", it lands where the ""
        // was.
        qsizetype insertAt = end;
        while (insertAt > begin && t.at(insertAt - 1).trimmed().isEmpty())
            --insertAt;
        t.insert(insertAt, key + u'=' + v);
    });
}

bool TIniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool TIniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::writeFloat(const QString &section, const QString &key, double value)
{
    // Fifteen significant digits keep most doubles exact when they are read back.
    return writeString(section, key, QString::number(value, 'g', 15));
}

bool TIniFile::deleteKey(const QString &section, const QString &key)
{
    // Outside an update the file is not rewritten when there is nothing to delete; inside one, the
    // pending copy is always checked.
    if (!m_pending && !valueExists(section, key))
        return true;
    return modify([&](Lines &lines) {
        qsizetype header, begin, end;
        findSection(lines.text, section, &header, &begin, &end);
        if (begin < 0)
            return;
        const qsizetype at = findKey(lines.text, begin, end, key, nullptr);
        if (at >= 0)
            lines.text.removeAt(at);
    });
}

bool TIniFile::eraseSection(const QString &section)
{
    // The file is not rewritten when the section is absent, as in deleteKey.
    if (!m_pending && !sectionExists(section))
        return true;
    return modify([&](Lines &lines) {
        // Every section of that name goes, so that no later duplicate shows.
        for (;;) {
            qsizetype header, begin, end;
            findSection(lines.text, section, &header, &begin, &end);
            if (header < 0)
                break;
            // The header and its body are removed together, and findSection runs again to catch
            // the next section of the same name.
            lines.text.remove(header, end - header);
        }
    });
}

void TIniFile::beginUpdate()
{
    // Only the outermost begin loads the copy; nested begins share it.
    if (m_updateDepth++ == 0) {
        m_pending = load();
        m_updateFailed = false;
    }
}

bool TIniFile::endUpdate()
{
    // An endUpdate without a matching begin does nothing and reports success.
    if (m_updateDepth == 0)
        return true;
    if (--m_updateDepth > 0)
        return true;
    // m_pending is emptied before the store, so load reads the file again afterwards and the
    // destructor finds no open update.
    std::unique_ptr<Lines> lines = std::move(m_pending);
    const bool ok = store(*lines) && !m_updateFailed;
    m_updateFailed = false;
    return ok;
}

QStringList splitCommaText(const QString &text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Runs of commas and blanks separate items and produce no empty items.
    auto isSeparator = [](QChar c) { return c == u',' || c.isSpace(); };
    while (i < n) {
        while (i < n && isSeparator(text.at(i)))
            ++i;
        if (i >= n)
            break;
        QString item;
        if (text.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (text.at(i) == u'"') {
                    // Inside quotes, a doubled quote stands for one quote: "\"a\"\"b\",c" gives
                    // a"b and c.
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
            // Anything glued to the closing quote belongs to the item.
            while (i < n && !isSeparator(text.at(i)))
                item += text.at(i++);
        } else {
            while (i < n && !isSeparator(text.at(i)))
                item += text.at(i++);
        }
        // Empty items are dropped, "\"\"" included, so an empty item written by joinCommaText does
        // not survive a split.
        if (!item.isEmpty())
            items.append(item);
    }
    return items;
}

QString joinCommaText(const QStringList &items)
{
    QStringList out;
    for (const QString &item : items) {
        // An empty item is quoted so that it stays visible between the commas.
        bool quote = item.isEmpty();
        for (QChar c : item)
            quote = quote || c == u',' || c == u'"' || c.isSpace();
        if (quote) {
            QString q = item;
            // Quotes inside the item are doubled: a"b is written as "a""b".
            q.replace(QLatin1String("\""), QLatin1String("\"\""));
            out.append(u'"' + q + u'"');
        } else {
            out.append(item);
        }
    }
    return out.join(u',');
}
