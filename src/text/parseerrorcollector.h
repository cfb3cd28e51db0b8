// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "text/simisaparser.h"

#include <QSet>
#include <QString>
#include <QStringList>

// While it lives, what ReportParseError gets is collected here (each message
// once, in order) instead of going to the reporter, so that work reading many
// files can name the ones it passed over in one report, saying what it was
// doing. Scopes nest; the previous reporter comes back at the end.
class ParseErrorCollector
{
public:
    ParseErrorCollector();
    ~ParseErrorCollector();
    ParseErrorCollector(const ParseErrorCollector &) = delete;
    ParseErrorCollector &operator=(const ParseErrorCollector &) = delete;
    const QStringList &messages() const { return m_messages; }
    // The messages for one box: a blank line between them, LF line ends.
    QString joined() const;

private:
    TParseErrorReporter m_previous;
    QStringList m_messages;
    QSet<QString> m_seen; // m_messages, for a quick look-up when many files fail
};
