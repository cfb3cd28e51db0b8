// SPDX-License-Identifier: GPL-3.0-or-later
#include "parsedfilecache.h"

#include "core/platform/pathresolver.h"
#include "text/trmtreenonview.h"

ParsedFileCache::~ParsedFileCache()
{
    clear();
}

std::shared_ptr<TrmTreeNonView> ParsedFileCache::load(const QString &fileName,
                                                      SIMISALoadOptions options, Scope scope)
{
    // Paths differing only in letter case fold to the same key and so share one entry.
    const QString key = foldedCase(fileName);
    // Kept entries are searched before route-scoped ones. A hit in either returns the stored tree,
    // even a null one, so a file that failed is not parsed again.
    for (const Entries *e : {&m_kept, &m_route}) {
        const auto it = e->index.constFind(key);
        if (it != e->index.constEnd())
            return e->trees[*it];
    }
    TSIMISAParseMetadata status;
    // The parse status is not used further, so nothing about this load is reported again on later
    // hits.
    std::shared_ptr<TrmTreeNonView> tree = LoadSIMISAFile(fileName, status, options);
    Entries &into = scope == Scope::Route ? m_route : m_kept;
    // The index is the tree's position, taken before push_back. For example, with three trees
    // stored the new one gets index 3.
    into.index.insert(key, qsizetype(into.trees.size()));
    into.trees.push_back(tree);
    return tree;
}

void ParsedFileCache::Entries::clear()
{
    index.clear();
    // Released in the order they were parsed.
    for (std::shared_ptr<TrmTreeNonView> &tree : trees)
        tree.reset();
    trees.clear();
}

void ParsedFileCache::dropRouteScoped()
{
    m_route.clear();
}

void ParsedFileCache::clear()
{
    m_route.clear();
    m_kept.clear();
}
