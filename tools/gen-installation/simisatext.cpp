// SPDX-License-Identifier: GPL-3.0-or-later
#include "simisatext.h"

#include <QStringEncoder>

SimisaText::SimisaText(const QString &header)
{
    m_text.reserve(4096);
    m_text += header;
    // After the header come two CR LF pairs, so the first block starts after exactly one empty
    // line.
    m_text += QLatin1String("\r\n\r\n");
}

void SimisaText::open(const QString &name, const QString &values)
{
    // One tab per open block: open writes at the current depth and then raises it, and close
    // lowers it before writing, so a closing parenthesis lines up under its block's name.
    m_text += QString(m_depth, u'\t');
    m_text += name;
    m_text += QLatin1String(" (");
    // With no values the line ends in "name (" and has no space before the line break.
    if (!values.isEmpty()) {
        m_text += u' ';
        m_text += values;
    }
    m_text += QLatin1String("\r\n");
    ++m_depth;
}

void SimisaText::close()
{
    // A close with no open block is ignored, so the depth never goes below zero.
    if (m_depth == 0)
        return;
    --m_depth;
    m_text += QString(m_depth, u'\t');
    m_text += QLatin1String(")\r\n");
}

void SimisaText::line(const QString &name, const QString &values)
{
    m_text += QString(m_depth, u'\t');
    m_text += name;
    m_text += QLatin1String(" ( ");
    m_text += values;
    m_text += QLatin1String(" )\r\n");
}

void SimisaText::flag(const QString &name)
{
    m_text += QString(m_depth, u'\t');
    m_text += name;
    m_text += QLatin1String(" ( )\r\n");
}

void SimisaText::raw(const QString &text)
{
    m_text += QString(m_depth, u'\t');
    m_text += text;
    m_text += QLatin1String("\r\n");
}

QByteArray SimisaText::bytes()
{
    // Blocks left open are closed here, so the bytes always hold balanced parentheses.
    while (m_depth > 0)
        close();
    // The encoder writes little-endian whatever the host's byte order is.
    QStringEncoder encoder(QStringConverter::Utf16LE);
    // FF FE is the UTF-16LE byte-order mark, placed ahead of the encoded text.
    QByteArray out("\xFF\xFE", 2);
    out += QByteArray(encoder(m_text));
    return out;
}

QString quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        out += c;
    }
    out += u'"';
    return out;
}
