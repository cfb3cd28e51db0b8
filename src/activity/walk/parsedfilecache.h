// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Parsed files kept for reuse: path (letter case ignored) -> the shared tree,
// so that work touching the same file many times parses it once. A file that
// did not parse is kept too, as a null tree, and not parsed again.
//
// Entries are either kept until clear(), or route-scoped: the services and
// paths of one route, dropped with dropRouteScoped() when the work moves on to
// another route. Trees are released in the order they were parsed.
//
// Ownership: the cache shares each tree with whoever took it; a tree lives as
// long as either holds it.

#include "text/simisaparser.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class TrmTreeNonView;

class ParsedFileCache
{
public:
    enum class Scope { Kept, Route };

    ParsedFileCache() = default;
    ~ParsedFileCache();
    ParsedFileCache(const ParsedFileCache &) = delete;
    ParsedFileCache &operator=(const ParsedFileCache &) = delete;

    // The tree of `fileName`, parsed with `options` (LoadSIMISAFile) the first
    // time it is asked for; null when it did not load. What the first load
    // reported is not reported again.
    std::shared_ptr<TrmTreeNonView> load(const QString &fileName, SIMISALoadOptions options,
                                         Scope scope = Scope::Kept);

    // Drops the route-scoped entries.
    void dropRouteScoped();
    // Drops every entry.
    void clear();

private:
    struct Entries
    {
        std::vector<std::shared_ptr<TrmTreeNonView>> trees; // in the order parsed
        QHash<QString, qsizetype> index;                     // case-folded path -> trees
        void clear();
    };
    Entries m_kept;
    Entries m_route;
};
