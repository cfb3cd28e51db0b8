// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text form of a report, one value per line or one record per line:
//  - a list or an object laid out as lines gives one line per shown item or
//    field; a field with a label (or of a keyed object) starts "label<TAB>";
//  - anything else is one line: a scalar's text, or the shown items or fields
//    joined by the node's separator;
//  - null gives no line; nodes marked JSON-only are left out;
//  - a scalar's text is its own unless given: true/false, numbers in their
//    shortest exact form, strings as they are; padded to the node's width;
//  - control characters inside strings, labels, keys and text fields are
//    made visible (terminaltext.h), tabs and line feeds too;
//  - a report that is a document is its text as it is (outDocument).

#include "cli/formatters/formatter.h"

#include <QString>

namespace cli {

class TextFormatter final : public Formatter
{
public:
    // Every line ends with a line feed.
    static QString format(const DataNode &report);

    void write(const DataNode &report) override;
    void writeItem(const DataNode &item) override { write(item); }
};

} // namespace cli
