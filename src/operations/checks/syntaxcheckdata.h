// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One row of a syntax or encoding check: a checked file and what was found.
// The report window shows FileName and Result; the command line reports the
// rest as well.

#include "text/simisaparser.h"
#include "text/textcodec.h"

#include <QList>
#include <QString>

#include <optional>

struct TSyntaxCheckData
{
    QString FileName; // full path
    QString Result;   // the text of the report's second column
    bool IsOK = false;

    // The parse outcome. An unreadable file has FileError set, Status psError
    // and the reason in Result.
    TSIMISAParseStatus Status = psError;
    qint32 LineNo = 0;
    qint32 ColNo = 0;
    bool FileError = false;
    // Set for the rows of an encoding check.
    std::optional<TMSTSEncoding> Encoding;
};

using TSyntaxCheckList = QList<TSyntaxCheckData>;

namespace TQuickSort {
// Syntax report: 0 FileName, 1 Result.
int SortComparerRep(const TSyntaxCheckData &item1, const TSyntaxCheckData &item2, int key);
} // namespace TQuickSort
