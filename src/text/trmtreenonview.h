// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TrmTreeNonView: the in-memory form of every MSTS text file, and the general
// ordered tree that several windows build for their own use.
//
// An ordered forest of nodes; each node holds a text and an untyped data
// pointer. A path index finds a node by its full path from the root
// ("/Tr_Activity/Tr_Activity_Header/Name") in constant time: the key of a path
// is the CRC-32 over the low bytes of its upper-cased UTF-16 units, at most one
// node per key, the first node inserted with a key keeps it. FindPathNode()
// looks below one node with "[/]" between segments. A tree that is seldom
// looked up by path can build its index lazily (SetLazyIndex): keys are then
// computed when the index is first read, with the same results.
//
// Ownership: the tree owns its nodes (raw pointers handed out stay valid until
// the node is deleted or the tree cleared or destroyed). The tree never frees
// what Data() points to; whoever stores objects there frees them first.
// Single-threaded: a tree belongs to the thread that uses it.
//
// Failures: lookups return nullptr. Item access beyond the last node and
// inserting before a node that is not where it should be throw
// ErmTreeNonViewError (programming errors, not data errors).

#include "text/trmhashindex.h"

#include <QString>

#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class QIODevice;
class TrmCustomTreeNonView;
class TrmTreeNonView;
class TrmTreeNonViewNodes;
class TrmTreeNonViewNode;

enum TAddMode {
    taAddFirst, // first child of the reference node (first root without one)
    taAdd,      // last child of the reference node (last root without one)
    taInsert,   // before the reference node, as its sibling (first root without one)
};

// Negative when Item1 sorts before Item2, 0 when equal, positive after.
using TrmTreeNonViewSortCompare =
    std::function<int(TrmTreeNonViewNode *Item1, TrmTreeNonViewNode *Item2)>;
using TrmTreeNonViewEvent =
    std::function<void(TrmCustomTreeNonView *Sender, TrmTreeNonViewNode *Node)>;

class ErmTreeNonViewError : public std::exception
{
public:
    explicit ErmTreeNonViewError(const QString &message);
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// One entry of the path index.
struct TrmHashData
{
    qint32 Hash = 0;
    TrmTreeNonViewNode *Node = nullptr;
};

// A forward range over nodes, each reached from the one before by Next.
template <TrmTreeNonViewNode *(TrmTreeNonViewNode::*Next)() const>
class TrmNodeRange
{
public:
    struct iterator
    {
        using iterator_category = std::forward_iterator_tag;
        using value_type = TrmTreeNonViewNode *;
        using difference_type = std::ptrdiff_t;
        using pointer = TrmTreeNonViewNode **;
        using reference = TrmTreeNonViewNode *;
        TrmTreeNonViewNode *node = nullptr;
        TrmTreeNonViewNode *operator*() const { return node; }
        iterator &operator++()
        {
            node = (node->*Next)();
            return *this;
        }
        iterator operator++(int)
        {
            iterator it = *this;
            ++*this;
            return it;
        }
        bool operator==(const iterator &) const = default;
    };
    explicit TrmNodeRange(TrmTreeNonViewNode *first) : m_first(first) {}
    iterator begin() const { return {m_first}; }
    iterator end() const { return {}; }

private:
    TrmTreeNonViewNode *m_first;
};

class TrmTreeNonViewNode
{
public:
    TrmTreeNonViewNode(const TrmTreeNonViewNode &) = delete;
    TrmTreeNonViewNode &operator=(const TrmTreeNonViewNode &) = delete;

    // The text, sharing the storage the tree keeps for its texts (no copy);
    // a copy kept after the tree is gone keeps that piece of storage alive.
    QString Text() const;
    // The text without a reference to its storage: valid while the node
    // keeps this text and the tree lives.
    QStringView TextView() const;
    // Renaming drops the index entries of the node and its subtree and, when
    // the new text is not empty, indexes them again under the paths they were
    // inserted with (paths are never recomputed). Fires OnNodeTextChanged.
    void SetText(const QString &text);
    void *Data() const;
    void SetData(void *data);

    TrmTreeNonViewNode *Parent() const { return link(m_parent); }
    TrmTreeNonViewNodes *Owner() const { return block()->owner; }
    TrmCustomTreeNonView *Tree() const;
    // The path the node was inserted with: SepChar + text for each ancestor
    // from the root down to the node.
    QString NodePath() const;
    // Direct children.
    int Count() const;
    // All descendants (not the node itself).
    int ItemCount() const;
    // Number of ancestors: 0 for a root. Linear in the depth.
    int Level() const;
    // Position among its siblings (in the root list for a root).
    int Index() const;
    bool HasChildren() const { return m_firstChild != kNone; }
    bool Deleting() const { return m_flags & kDeleting; }
    // Whether the node holds an entry of the path index.
    bool Hashed() const;

    TrmTreeNonViewNode *GetFirstChild() const { return link(m_firstChild); }
    TrmTreeNonViewNode *GetLastChild() const;
    TrmTreeNonViewNode *GetNextSibling() const { return link(m_next); }
    TrmTreeNonViewNode *GetPrevSibling() const;
    // The sibling after / before value (nullptr for nullptr).
    TrmTreeNonViewNode *GetNextChild(TrmTreeNonViewNode *value) const;
    TrmTreeNonViewNode *GetPrevChild(TrmTreeNonViewNode *value) const;
    // The i-th child, or nullptr. Linear in i.
    TrmTreeNonViewNode *Child(int index) const;
    // The text of the i-th child (a value of an MSTS block); empty when there
    // is none.
    QString ChildText(int index) const
    {
        const TrmTreeNonViewNode *c = Child(index);
        return c ? c->Text() : QString();
    }
    // Pre-order successor / predecessor over the whole forest, or nullptr.
    TrmTreeNonViewNode *GetNext() const;
    TrmTreeNonViewNode *GetPrev() const;
    // True for nullptr, or when value is the parent or a further ancestor.
    bool HasAsParent(const TrmTreeNonViewNode *value) const;

    // Relative lookup: segments separated by "[/]", each matched against the
    // first sibling with that text (case of A-Z ignored), starting with this
    // node's children; no backtracking. nullptr for an empty path or no match.
    TrmTreeNonViewNode *FindPathNode(QStringView path) const;

    // Deletes the node with its whole subtree (bottom-up, last child first),
    // firing OnDeletion for each before it is freed. The node is gone after.
    void Delete();
    // Deletes all children, last first.
    void DeleteChildren();

    // Range over the direct children: for (TrmTreeNonViewNode *c : node->EnumChilds()).
    using ChildRange = TrmNodeRange<&TrmTreeNonViewNode::GetNextSibling>;
    ChildRange EnumChilds() const;

private:
    friend class TrmTreeNonViewNodes;
    friend class TrmCustomTreeNonView;
    TrmTreeNonViewNode() = default;
    ~TrmTreeNonViewNode() = default;

    // Nodes live in blocks of their collection; each block starts with this
    // header, followed by its nodes. A node finds its collection through the
    // header and names other nodes by number (block number * 256 + slot), so
    // that it takes 32 bytes.
    struct Block
    {
        TrmTreeNonViewNodes *owner;
        void **data;     // Data() of each slot; allocated when first set
        quint32 first;   // number of slot 0
        quint32 capacity;
    };
    static constexpr quint32 kNone = 0xFFFFFFFFu;
    static constexpr quint16 kCountUnknown = 0xFFFF; // too many to count in 16 bits
    enum : quint8 { kHashed = 1, kDeleting = 2 };

    Block *block() const
    {
        return reinterpret_cast<Block *>(const_cast<char *>(reinterpret_cast<const char *>(this - m_slot)) -
                                         sizeof(Block));
    }
    quint32 number() const { return block()->first + m_slot; }
    inline TrmTreeNonViewNode *link(quint32 number) const;
    // The node before this one in its list, or none for the first. The first
    // node's m_prev names the last node of the list, so that appending needs
    // no walk; a real predecessor is told apart by having a successor.
    TrmTreeNonViewNode *prevSibling() const;

    quint32 m_parent = kNone;
    quint32 m_firstChild = kNone;
    quint32 m_prev = kNone; // previous sibling; for the first one, the last
    quint32 m_next = kNone;
    quint32 m_textAt = 0; // chunk * 65536 + position in it
    quint32 m_textLength = 0;
    quint32 m_pathState = 0; // running CRC-32 state of the stored path (key = ~state)
    quint16 m_count = 0;     // children, kCountUnknown when too many
    quint8 m_slot = 0;
    quint8 m_flags = 0;
};

// Range over every node of the forest in pre-order (GetNext()).
using TrmSubtreeRange = TrmNodeRange<&TrmTreeNonViewNode::GetNext>;

// All nodes of one tree, with the path index.
class TrmTreeNonViewNodes
{
public:
    explicit TrmTreeNonViewNodes(TrmCustomTreeNonView *owner);
    ~TrmTreeNonViewNodes();
    TrmTreeNonViewNodes(const TrmTreeNonViewNodes &) = delete;
    TrmTreeNonViewNodes &operator=(const TrmTreeNonViewNodes &) = delete;

    TrmCustomTreeNonView *Owner() const { return m_owner; }
    // All nodes of the forest.
    int Count() const { return m_nodeCount; }
    int RootCount() const { return m_rootCount; }
    // The index-th node in pre-order over the whole forest (linear); throws
    // ErmTreeNonViewError when there is no such node.
    TrmTreeNonViewNode *Item(int index) const;
    TrmTreeNonViewNode *operator[](int index) const { return Item(index); }

    TrmTreeNonViewNode *GetFirstNode() const { return at(m_firstRoot); }
    TrmTreeNonViewNode *GetLastRoot() const;

    // Creates a node with text s and data ptr, placed by mode relative to node
    // (see TAddMode), indexes it and returns it. taInsert before a node that is
    // not in its parent's (or the root) list throws ErmTreeNonViewError.
    // Texts are copied into storage the tree keeps for them, a few kilobytes
    // at a time: no allocation per node.
    TrmTreeNonViewNode *InternalAddObject(TrmTreeNonViewNode *node, QStringView s, TAddMode mode,
                                          void *ptr);
    // New last child of node (last root for nullptr).
    TrmTreeNonViewNode *AddChild(TrmTreeNonViewNode *node, QStringView s)
    {
        return InternalAddObject(node, s, taAdd, nullptr);
    }
    TrmTreeNonViewNode *AddChildObject(TrmTreeNonViewNode *node, QStringView s, void *ptr)
    {
        return InternalAddObject(node, s, taAdd, ptr);
    }
    // New first child of node (first root for nullptr).
    TrmTreeNonViewNode *AddChildFirst(TrmTreeNonViewNode *node, QStringView s, void *ptr = nullptr)
    {
        return InternalAddObject(node, s, taAddFirst, ptr);
    }
    // New last sibling of node (last root when node or its parent is nullptr).
    TrmTreeNonViewNode *AddObject(TrmTreeNonViewNode *node, QStringView s, void *ptr);
    TrmTreeNonViewNode *Add(TrmTreeNonViewNode *node, QStringView s)
    {
        return AddObject(node, s, nullptr);
    }
    // New node directly before node.
    TrmTreeNonViewNode *Insert(TrmTreeNonViewNode *node, QStringView s, void *ptr = nullptr)
    {
        return InternalAddObject(node, s, taInsert, ptr);
    }
    // Gives back the spare room of the text storage once a tree is built (the
    // parser calls it at the end).
    void Squeeze();

    // Absolute lookup through the index (case ignored). Only the key is
    // compared: a path that shares its key with an indexed one finds that node.
    TrmTreeNonViewNode *LocateNode(QStringView path) const;
    // Absolute lookup by walking down from the roots ("/Wagon/Sound"; letters
    // A-Z compared without regard to case): the first node in tree order at
    // that path. For a tree asked a few paths only, as a lazily indexed one,
    // this costs less than building the index.
    TrmTreeNonViewNode *FindNode(QStringView path) const;
    // The slot of the path's key in the index, or -1.
    int LocateHashIndex(QStringView path) const;
    // The index key of a string.
    qint32 HashValue(QStringView s) const;
    // The index entries in ascending order of their signed keys.
    std::vector<TrmHashData> HashList() const;
    int HashCount() const;

    // Removes the node's index entry and deletes the node with its subtree.
    void Delete(TrmTreeNonViewNode *node);
    // Deletes every node and empties the index.
    void Clear();
    bool Clearing() const { return m_clearing; }

    // Diagnostic: writes the index, one line per entry: the key as a signed
    // decimal, a TAB, the node's path (8-bit code page, CR LF). Returns false
    // when the file cannot be written.
    bool DumpHash(const QString &fileName) const;

    TrmSubtreeRange EnumSubtree() const { return TrmSubtreeRange(GetFirstNode()); }

private:
    friend class TrmTreeNonViewNode;
    friend class TrmCustomTreeNonView;
    using Node = TrmTreeNonViewNode;
    static constexpr quint32 kNone = Node::kNone;
    static_assert(TrmHashIndex::kEmpty == kNone, "a key not in the index finds no node");

    TrmTreeNonViewNode *at(quint32 number) const
    {
        return number == kNone ? nullptr : m_blocks[number >> 8] + (number & 0xFF);
    }
    TrmTreeNonViewNode *allocateNode();
    void freeNode(TrmTreeNonViewNode *node);
    // Copies s into the text storage and makes it the node's text.
    void storeText(TrmTreeNonViewNode *node, QStringView s);
    QString textOf(const TrmTreeNonViewNode *node) const;
    QStringView textViewOf(const TrmTreeNonViewNode *node) const
    {
        return node->m_textLength == 0
                   ? QStringView()
                   : QStringView(m_chunkBases[node->m_textAt >> 16] + (node->m_textAt & 0xFFFF),
                                 qsizetype(node->m_textLength));
    }
    void linkNode(TrmTreeNonViewNode *n, TrmTreeNonViewNode *parent, TrmTreeNonViewNode *before);
    void unlinkNode(TrmTreeNonViewNode *n);
    void deleteNode(TrmTreeNonViewNode *n);
    quint32 pathStateFor(const TrmTreeNonViewNode *n) const;
    void indexNode(TrmTreeNonViewNode *n) const;
    void unindexNode(TrmTreeNonViewNode *n);
    // Keys and indexes the nodes added since the index was last read, in the
    // order they were added, so that the same node of a key wins as if each
    // had been indexed when added.
    void flushIndex() const
    {
        if (m_pendingFrom != kNone)
            indexPending();
    }
    void indexPending() const;
    // True when deleting a node tells nobody (no handler, no override).
    bool deletionUnobserved() const;

    TrmCustomTreeNonView *m_owner;
    quint32 m_firstRoot = kNone;
    int m_rootCount = 0;
    int m_nodeCount = 0;
    bool m_clearing = false;
    bool m_lazy = false;
    mutable TrmHashIndex m_index;
    // Nodes not yet keyed: every node from this number on (nodes are numbered
    // in the order they are added while none is reused; a freed node is
    // reused only once the index is up to date), or kNone.
    mutable quint32 m_pendingFrom = kNone;

    // Blocks of nodes (slot 0 of each), growing from 16 to 256 nodes; freed
    // nodes are reused.
    std::vector<TrmTreeNonViewNode *> m_blocks;
    quint32 m_blockUsed = 0;
    TrmTreeNonViewNode *m_freeList = nullptr;

    // Text storage: chunks of at most 32 K characters (a longer text gets one
    // of its own), each text followed by a NUL. Text() hands out QStrings
    // that share their chunk. A chunk is written only where no text lies yet.
    std::vector<QString> m_chunks;
    std::vector<char16_t *> m_chunkBases;
    qsizetype m_chunkUsed = 0; // in the last chunk
};

inline TrmTreeNonViewNode *TrmTreeNonViewNode::link(quint32 number) const
{
    return number == kNone ? nullptr : block()->owner->at(number);
}

inline TrmTreeNonViewNode::ChildRange TrmTreeNonViewNode::EnumChilds() const
{
    return ChildRange(GetFirstChild());
}

class TrmCustomTreeNonView
{
public:
    TrmCustomTreeNonView();
    virtual ~TrmCustomTreeNonView();
    TrmCustomTreeNonView(const TrmCustomTreeNonView &) = delete;
    TrmCustomTreeNonView &operator=(const TrmCustomTreeNonView &) = delete;

    TrmTreeNonViewNodes *Items() { return &m_nodes; }
    const TrmTreeNonViewNodes *Items() const { return &m_nodes; }

    // A free string attached to the tree; the parser stores the file's
    // 30-character header line here.
    const QString &Data() const { return m_data; }
    void SetData(const QString &data) { m_data = data; }

    // Path separator, "/" after construction. Set it before adding nodes.
    const QString &SepChar() const { return m_sepChar; }
    void SetSepChar(const QString &sep);
    // Whether the index keys keep letter case; false after construction.
    bool HashCaseSens() const { return m_hashCaseSens; }
    void SetHashCaseSens(bool value);
    // Whether index keys are computed only when the index is first read
    // (lookups, the entry list, counts, Hashed()); false after construction.
    // Worth it for large trees that are built often and seldom looked up by
    // path. Every result stays as with an index kept up to date.
    bool LazyIndex() const { return m_nodes.m_lazy; }
    void SetLazyIndex(bool value);

    // Fired when a node is deleted, before it is freed.
    TrmTreeNonViewEvent OnDeletion;
    // Fired after a node's text is set.
    TrmTreeNonViewEvent OnNodeTextChanged;

    // The path of node from its ancestors' current texts; with isIdentity each
    // level contributes the node's address as a decimal number instead.
    virtual QString NodePath(const TrmTreeNonViewNode *node, bool isIdentity) const;
    // Writes the path of every node in pre-order, one per line ending with
    // CR LF, in the 8-bit code page. Returns false when a write fails.
    virtual bool SaveToStream(QIODevice *stream, bool isIdentity = false) const;
    // The same lines as one text.
    QString PathListText(bool isIdentity = false) const;
    // The same lines, each ending with lineBreak, handed to sink in pieces
    // of some 64 K characters (deep trees give long lists: nothing holds the
    // whole text). Stops and returns false as soon as sink does.
    bool WritePathList(const std::function<bool(QStringView)> &sink, QStringView lineBreak,
                       bool isIdentity = false) const;
    // SaveToStream() into a file, replaced atomically. False on failure.
    bool SaveToFile(const QString &fileName) const;
    // Sorts the children of parentNode (the roots for nullptr) ascending by
    // comparer; nodes that compare equal come out in the reverse of their
    // previous order. With recursive, every level below is sorted by TextSort
    // (whatever the comparer). Paths and the index are left alone.
    void CustomSort(TrmTreeNonViewNode *parentNode, bool recursive,
                    const TrmTreeNonViewSortCompare &comparer);
    // CustomSort with a locale-aware, case-sensitive comparison of the texts.
    virtual void TextSort(TrmTreeNonViewNode *parentNode, bool recursive);

protected:
    virtual void Deletion(TrmTreeNonViewNode *node);

private:
    friend class TrmTreeNonViewNodes;
    friend class TrmTreeNonViewNode;
    void sortList(TrmTreeNonViewNode *parentNode, const TrmTreeNonViewSortCompare &comparer);
    TrmTreeNonViewNodes m_nodes;
    QString m_data;
    QString m_sepChar;
    bool m_hashCaseSens = false;
    // Set once a rename, a separator or case change makes stored paths differ
    // from what the ancestors' texts give; new keys are then computed in full.
    bool m_slowPaths = false;
    // Stored paths of renamed nodes and their subtrees (rare).
    std::unordered_map<const TrmTreeNonViewNode *, QString> m_frozenPaths;
};

class TrmTreeNonView : public TrmCustomTreeNonView
{
public:
    TrmTreeNonView() = default;
};
