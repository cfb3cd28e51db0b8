// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds MSTS text files line by line and stores them as the simulator does:
// the 30-character header, an empty line, tab-indented blocks, CR LF line
// ends, UTF-16LE with a byte-order mark.

#include <QByteArray>
#include <QString>
#include <QStringList>

class SimisaText
{
public:
    // header is the whole 30-character first line, e.g. "SIMISA@@@@@@@@@@JINX0a0t______".
    explicit SimisaText(const QString &header);

    // "name ( v1 v2" and one more level of indentation.
    void open(const QString &name, const QString &values = QString());
    // The closing parenthesis of the innermost open block.
    void close();
    // "name ( values )" on one line.
    void line(const QString &name, const QString &values);
    // "name ( )": a block that holds one empty value, as MSTS writes flags.
    void flag(const QString &name);
    // A line as it stands, indented.
    void raw(const QString &text);

    // The encoded bytes; every open block is closed first.
    QByteArray bytes();

private:
    QString m_text;
    int m_depth = 0;
};

// The headers MSTS writes per file kind.
namespace headers {
inline QString act() { return QStringLiteral("SIMISA@@@@@@@@@@JINX0a0t______"); }
inline QString srv() { return QStringLiteral("SIMISA@@@@@@@@@@JINX0v0t______"); }
inline QString trf() { return QStringLiteral("SIMISA@@@@@@@@@@JINX0f0t______"); }
inline QString pat() { return QStringLiteral("SIMISA@@@@@@@@@@JINX0P0t______"); }
inline QString con() { return QStringLiteral("SIMISA@@@@@@@@@@JINX0D0t______"); }
inline QString trk() { return QStringLiteral("SIMISA@@@@@@@@@@JINX0r1t______"); }
inline QString tdb() { return QStringLiteral("SIMISA@@@@@@@@@@JINX0T0t______"); }
inline QString sd() { return QStringLiteral("SIMISA@@@@@@@@@@JINX0t1t______"); }
inline QString sms() { return QStringLiteral("SIMISA@@@@@@@@@@JINX0x1t______"); }
inline QString cvf() { return QStringLiteral("SIMISA@@@@@@@@@@JINX0h0t______"); }
inline QString shape() { return QStringLiteral("SIMISA@@@@@@@@@@JINX0s1t______"); }
} // namespace headers

// An MSTS string value: in double quotes, with quotes and backslashes escaped.
QString quoted(const QString &text);
