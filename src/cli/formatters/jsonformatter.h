// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The JSON form of a report: keys in the order the command added them, laid
// out as QJsonDocument::Indented does (four blanks per level, a line feed at
// the end), scalars written by Qt's JSON writer. Items of a stream are one
// object per line instead: {"key": value, "key": value}. Nodes marked
// text-only are left out.

#include "cli/formatters/formatter.h"

#include <QByteArray>

namespace cli {

class JsonFormatter final : public Formatter
{
public:
    static QByteArray indented(const DataNode &report);
    static QByteArray oneLine(const DataNode &item);

    void write(const DataNode &report) override;
    void writeItem(const DataNode &item) override;
};

} // namespace cli
