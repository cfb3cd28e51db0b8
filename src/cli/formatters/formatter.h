// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A formatter writes what a command reports: the whole report at once, or a
// stream of items, one by one as they are ready (so a long run shows its
// results while it works).

namespace cli {

class DataNode;

class Formatter
{
public:
    virtual ~Formatter() = default;
    virtual void write(const DataNode &report) = 0;
    virtual void writeItem(const DataNode &item) = 0;
};

} // namespace cli
