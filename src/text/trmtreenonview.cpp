// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/trmtreenonview.h"

#include "text/crc32.h"

#include <algorithm>
#include <new>
#include <typeinfo>

namespace {

const QString &indexErrorText()
{
    static const QString s = QStringLiteral("TrmTreeNonView [GetNodeFromIndex]: индекс за пределами диапазона!");
    return s;
}

const QString &notFoundErrorText()
{
    static const QString s = QStringLiteral("TrmTreeNonView [InternalAddObject]: узел не найден!");
    return s;
}

inline bool sameTextAZ(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    const char16_t *p = a.utf16();
    const char16_t *q = b.utf16();
    for (qsizetype i = 0, n = a.size(); i < n; ++i) {
        char16_t x = p[i], y = q[i];
        if (x == y)
            continue;
        if (x >= u'a' && x <= u'z')
            x = char16_t(x - 32);
        if (y >= u'a' && y <= u'z')
            y = char16_t(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

// Pre-order successor of n inside the subtree of top (nullptr at its end).
inline TrmTreeNonViewNode *nextInSubtree(TrmTreeNonViewNode *n, const TrmTreeNonViewNode *top)
{
    if (n->GetFirstChild())
        return n->GetFirstChild();
    while (n && n != top) {
        if (n->GetNextSibling())
            return n->GetNextSibling();
        n = n->Parent();
    }
    return nullptr;
}

} // namespace

ErmTreeNonViewError::ErmTreeNonViewError(const QString &message)
    : m_message(message), m_utf8(message.toUtf8())
{
}

// ---------------------------------------------------------------- node

TrmCustomTreeNonView *TrmTreeNonViewNode::Tree() const
{
    return Owner()->Owner();
}

QString TrmTreeNonViewNode::Text() const
{
    return Owner()->textOf(this);
}

QStringView TrmTreeNonViewNode::TextView() const
{
    return Owner()->textViewOf(this);
}

void *TrmTreeNonViewNode::Data() const
{
    const Block *b = block();
    return b->data ? b->data[m_slot] : nullptr;
}

void TrmTreeNonViewNode::SetData(void *data)
{
    Block *b = block();
    if (!b->data) {
        if (!data)
            return;
        // Most trees (every parsed one) never hold data: the room for it
        // comes with the first value set in a block.
        b->data = new void *[b->capacity]();
    }
    b->data[m_slot] = data;
}

QString TrmTreeNonViewNode::NodePath() const
{
    const TrmCustomTreeNonView *tree = Tree();
    if (!tree->m_frozenPaths.empty()) {
        const auto it = tree->m_frozenPaths.find(this);
        if (it != tree->m_frozenPaths.end())
            return it->second;
    }
    return tree->NodePath(this, false);
}

bool TrmTreeNonViewNode::Hashed() const
{
    Owner()->flushIndex();
    return m_flags & kHashed;
}

int TrmTreeNonViewNode::Count() const
{
    if (m_count != kCountUnknown)
        return m_count;
    int count = 0;
    for (const TrmTreeNonViewNode *n = GetFirstChild(); n; n = n->GetNextSibling())
        ++count;
    return count;
}

int TrmTreeNonViewNode::ItemCount() const
{
    int count = 0;
    for (TrmTreeNonViewNode *n = GetFirstChild(); n; n = nextInSubtree(n, this))
        ++count;
    return count;
}

int TrmTreeNonViewNode::Level() const
{
    int level = 0;
    for (const TrmTreeNonViewNode *p = Parent(); p; p = p->Parent())
        ++level;
    return level;
}

int TrmTreeNonViewNode::Index() const
{
    int i = 0;
    for (const TrmTreeNonViewNode *n = prevSibling(); n; n = n->prevSibling())
        ++i;
    return i;
}

TrmTreeNonViewNode *TrmTreeNonViewNode::prevSibling() const
{
    TrmTreeNonViewNode *p = link(m_prev);
    return p && p->m_next != kNone ? p : nullptr;
}

TrmTreeNonViewNode *TrmTreeNonViewNode::GetPrevSibling() const
{
    return prevSibling();
}

TrmTreeNonViewNode *TrmTreeNonViewNode::GetLastChild() const
{
    const TrmTreeNonViewNode *first = GetFirstChild();
    return first ? first->link(first->m_prev) : nullptr;
}

TrmTreeNonViewNode *TrmTreeNonViewNode::GetNextChild(TrmTreeNonViewNode *value) const
{
    return value ? value->GetNextSibling() : nullptr;
}

TrmTreeNonViewNode *TrmTreeNonViewNode::GetPrevChild(TrmTreeNonViewNode *value) const
{
    return value ? value->prevSibling() : nullptr;
}

TrmTreeNonViewNode *TrmTreeNonViewNode::Child(int index) const
{
    if (index < 0)
        return nullptr;
    TrmTreeNonViewNode *n = GetFirstChild();
    while (n && index-- > 0)
        n = n->GetNextSibling();
    return n;
}

TrmTreeNonViewNode *TrmTreeNonViewNode::GetNext() const
{
    const TrmTreeNonViewNodes *owner = Owner();
    if (m_firstChild != kNone)
        return owner->at(m_firstChild);
    const TrmTreeNonViewNode *n = this;
    for (;;) {
        if (n->m_next != kNone)
            return owner->at(n->m_next);
        if (n->m_parent == kNone)
            return nullptr;
        n = owner->at(n->m_parent);
    }
}

TrmTreeNonViewNode *TrmTreeNonViewNode::GetPrev() const
{
    if (TrmTreeNonViewNode *p = prevSibling()) {
        while (p->m_firstChild != kNone)
            p = p->GetLastChild();
        return p;
    }
    return Parent();
}

bool TrmTreeNonViewNode::HasAsParent(const TrmTreeNonViewNode *value) const
{
    if (!value)
        return true;
    for (const TrmTreeNonViewNode *p = Parent(); p; p = p->Parent())
        if (p == value)
            return true;
    return false;
}

TrmTreeNonViewNode *TrmTreeNonViewNode::FindPathNode(QStringView path) const
{
    if (path.isEmpty())
        return nullptr;
    static constexpr QStringView sep = u"[/]";
    const TrmTreeNonViewNodes *owner = Owner();
    quint32 candidate = m_firstChild;
    for (;;) {
        const qsizetype at = path.indexOf(sep);
        const QStringView segment = at < 0 ? path : path.first(at);
        TrmTreeNonViewNode *n = owner->at(candidate);
        while (n && !sameTextAZ(owner->textViewOf(n), segment))
            n = owner->at(n->m_next);
        if (!n || at < 0)
            return n;
        path = path.sliced(at + sep.size());
        candidate = n->m_firstChild;
    }
}

void TrmTreeNonViewNode::SetText(const QString &text)
{
    TrmTreeNonViewNodes *owner = Owner();
    TrmCustomTreeNonView *tree = owner->Owner();
    const bool differs = TextView() != QStringView(text);
    bool removed = false;
    // Nodes below keep the key of the path they were added under.
    if (differs)
        owner->flushIndex();
    if (m_textLength != 0 && differs) {
        // The subtree keeps the paths it was inserted with; remember them as
        // text before the ancestors' texts stop giving them.
        tree->m_slowPaths = true;
        for (TrmTreeNonViewNode *n = this; n; n = nextInSubtree(n, this)) {
            if (!tree->m_frozenPaths.count(n))
                tree->m_frozenPaths.emplace(n, tree->NodePath(n, false));
            owner->unindexNode(n);
        }
        removed = true;
    }
    if (differs)
        owner->storeText(this, text);
    if (removed && m_textLength != 0) {
        for (TrmTreeNonViewNode *n = this; n; n = nextInSubtree(n, this))
            owner->indexNode(n);
    }
    if (tree->OnNodeTextChanged)
        tree->OnNodeTextChanged(tree, this);
}

void TrmTreeNonViewNode::Delete()
{
    Owner()->deleteNode(this);
}

void TrmTreeNonViewNode::DeleteChildren()
{
    TrmTreeNonViewNodes *owner = Owner();
    while (TrmTreeNonViewNode *last = GetLastChild())
        owner->deleteNode(last);
}

// ---------------------------------------------------------------- nodes

namespace {
// Blocks grow 16, 32, 64, 128, then stay at this many nodes (8 KB): small
// enough to come from the heap rather than from fresh pages. A node number
// keeps 8 bits for the slot.
constexpr quint32 kFullBlock = 256;
// Text chunks grow from the first size to the full one (characters); a
// position in a chunk keeps 16 bits of the text reference.
constexpr qsizetype kFirstChunk = 256;
constexpr qsizetype kFullChunk = 32 * 1024;
constexpr size_t kMaxChunks = 65536;
} // namespace

TrmTreeNonViewNodes::TrmTreeNonViewNodes(TrmCustomTreeNonView *owner) : m_owner(owner) {}

TrmTreeNonViewNodes::~TrmTreeNonViewNodes()
{
    // The tree has cleared the collection already and its other members are
    // gone by now, so nothing here may reach the owner.
    for (Node *first : m_blocks) {
        Node::Block *b = first->block();
        delete[] b->data;
        ::operator delete(static_cast<void *>(b));
    }
}

TrmTreeNonViewNode *TrmTreeNonViewNodes::allocateNode()
{
    if (m_freeList) {
        Node *n = m_freeList;
        m_freeList = n->link(n->m_next);
        const quint8 slot = n->m_slot;
        new (n) Node;
        n->m_slot = slot;
        return n;
    }
    if (m_blocks.empty() || m_blockUsed == m_blocks.back()->block()->capacity) {
        if (m_blocks.size() >= (size_t(1) << 24))
            throw std::bad_alloc();
        const quint32 capacity =
            m_blocks.empty() ? 16 : std::min(m_blocks.back()->block()->capacity * 2, kFullBlock);
        void *mem = ::operator new(sizeof(Node::Block) + capacity * sizeof(Node));
        auto *b = new (mem) Node::Block{this, nullptr, quint32(m_blocks.size()) << 8, capacity};
        m_blocks.push_back(reinterpret_cast<Node *>(static_cast<char *>(mem) + sizeof(Node::Block)));
        (void)b;
        m_blockUsed = 0;
    }
    Node *n = new (m_blocks.back() + m_blockUsed) Node;
    n->m_slot = quint8(m_blockUsed++);
    return n;
}

void TrmTreeNonViewNodes::freeNode(TrmTreeNonViewNode *node)
{
    Node::Block *b = node->block();
    if (b->data)
        b->data[node->m_slot] = nullptr;
    const quint8 slot = node->m_slot;
    const quint32 next = m_freeList ? m_freeList->number() : kNone;
    node->~Node();
    new (node) Node;
    node->m_slot = slot;
    node->m_next = next;
    m_freeList = node;
}

void TrmTreeNonViewNodes::storeText(TrmTreeNonViewNode *node, QStringView s)
{
    const qsizetype n = s.size();
    node->m_textLength = quint32(n);
    if (n == 0) {
        node->m_textAt = 0;
        return;
    }
    // Chunks grow with the tree, so that a small file does not pay for a
    // large one, and stay small enough that a text kept after the tree keeps
    // little else alive.
    const qsizetype capacity = m_chunks.empty() ? 0 : m_chunks.back().size();
    if (m_chunks.empty() || capacity - m_chunkUsed < n + 1) {
        if (m_chunks.size() >= kMaxChunks)
            throw std::bad_alloc();
        const qsizetype size =
            std::max(n + 1, m_chunks.empty() ? kFirstChunk : std::min(capacity * 2, kFullChunk));
        m_chunks.push_back(QString(size, Qt::Uninitialized));
        m_chunkBases.push_back(m_chunks.back().data_ptr().data());
        m_chunkUsed = 0;
    }
    char16_t *at = m_chunkBases.back() + m_chunkUsed;
    std::copy_n(s.utf16(), n, at);
    at[n] = u'\0';
    node->m_textAt = quint32((m_chunks.size() - 1) << 16) | quint32(m_chunkUsed);
    // A text that fills a chunk of its own ends it: its position stays 0.
    m_chunkUsed = n + 1 > kFullChunk ? m_chunks.back().size() : m_chunkUsed + n + 1;
}

QString TrmTreeNonViewNodes::textOf(const TrmTreeNonViewNode *node) const
{
    if (node->m_textLength == 0)
        return QString();
    const size_t chunk = node->m_textAt >> 16;
    auto *d = const_cast<QString &>(m_chunks[chunk]).data_ptr().d_ptr();
    d->ref();
    return QString(QString::DataPointer(d, m_chunkBases[chunk] + (node->m_textAt & 0xFFFF),
                                        qsizetype(node->m_textLength)));
}

void TrmTreeNonViewNodes::Squeeze()
{
    if (m_chunks.empty())
        return;
    QString &last = m_chunks.back();
    // Only a chunk nobody else holds: giving back room from a shared one
    // would copy it.
    if (last.data_ptr().d_ptr()->isShared() || m_chunkUsed >= last.size())
        return;
    last.resize(m_chunkUsed);
    last.squeeze();
    m_chunkBases.back() = last.data_ptr().data();
}

void TrmTreeNonViewNodes::linkNode(TrmTreeNonViewNode *n, TrmTreeNonViewNode *parent,
                                   TrmTreeNonViewNode *before)
{
    quint32 &first = parent ? parent->m_firstChild : m_firstRoot;
    const quint32 self = n->number();
    n->m_parent = parent ? parent->number() : kNone;
    if (first == kNone) {
        first = self;
        n->m_prev = self;
        n->m_next = kNone;
    } else if (!before) {
        Node *head = at(first);
        Node *last = at(head->m_prev);
        n->m_prev = head->m_prev;
        n->m_next = kNone;
        last->m_next = self;
        head->m_prev = self;
    } else {
        const quint32 b = before->number();
        n->m_prev = before->m_prev;
        n->m_next = b;
        if (first == b)
            first = self;
        else
            at(before->m_prev)->m_next = self;
        before->m_prev = self;
    }
    if (parent) {
        if (parent->m_count != Node::kCountUnknown)
            ++parent->m_count;
    } else {
        ++m_rootCount;
    }
    ++m_nodeCount;
}

void TrmTreeNonViewNodes::unlinkNode(TrmTreeNonViewNode *n)
{
    Node *parent = at(n->m_parent);
    quint32 &first = parent ? parent->m_firstChild : m_firstRoot;
    const quint32 self = n->number();
    if (first == self) {
        first = n->m_next;
        if (n->m_next != kNone)
            at(n->m_next)->m_prev = n->m_prev; // the last one
    } else {
        at(n->m_prev)->m_next = n->m_next;
        // The first one names the last: a new one when this was the last.
        at(n->m_next != kNone ? n->m_next : first)->m_prev = n->m_prev;
    }
    n->m_prev = n->m_next = kNone;
    if (parent) {
        // A count beyond 16 bits stays unknown: Count() walks then.
        if (parent->m_count != Node::kCountUnknown)
            --parent->m_count;
    } else {
        --m_rootCount;
    }
    --m_nodeCount;
}

quint32 TrmTreeNonViewNodes::pathStateFor(const TrmTreeNonViewNode *n) const
{
    const TrmCustomTreeNonView *tree = m_owner;
    const bool caseSens = tree->m_hashCaseSens;
    if (tree->m_slowPaths)
        return TrmPathKeyUpdate(CRC32Init(), tree->NodePath(n, false), caseSens);
    quint32 state = n->m_parent != kNone ? at(n->m_parent)->m_pathState : CRC32Init();
    // The usual separator "/" in one step (it has no case).
    const QString &sep = tree->m_sepChar;
    if (sep.size() == 1 && sep.front() == u'/')
        state = CRC32Table()[(state ^ u'/') & 0xFF] ^ (state >> 8);
    else
        state = TrmPathKeyUpdate(state, sep, caseSens);
    return TrmPathKeyUpdate(state, textViewOf(n), caseSens);
}

void TrmTreeNonViewNodes::indexNode(TrmTreeNonViewNode *n) const
{
    // The first node with a key keeps it; later ones stay unindexed.
    if (!(n->m_flags & Node::kHashed) && m_index.insert(CRC32Final(n->m_pathState), n->number()))
        n->m_flags |= Node::kHashed;
}

void TrmTreeNonViewNodes::indexPending() const
{
    // Every node from m_pendingFrom on, in the order added; a node's parent
    // was added before it, so its state is already known.
    // The table grows as it would have with each node keyed when added, so
    // that it looks the same either way.
    const quint32 from = m_pendingFrom;
    m_pendingFrom = kNone;
    for (size_t b = from >> 8; b < m_blocks.size(); ++b) {
        const quint32 end = b + 1 == m_blocks.size() ? m_blockUsed : m_blocks[b]->block()->capacity;
        for (quint32 s = b == (from >> 8) ? (from & 0xFF) : 0; s < end; ++s) {
            Node *n = m_blocks[b] + s;
            n->m_pathState = pathStateFor(n);
            indexNode(n);
        }
    }
}

void TrmTreeNonViewNodes::unindexNode(TrmTreeNonViewNode *n)
{
    // Only the node's own entry goes: an unindexed node that shares a key
    // with an indexed one must not take that one's entry with it.
    if (n->m_flags & Node::kHashed) {
        m_index.remove(CRC32Final(n->m_pathState), n->number());
        n->m_flags &= quint8(~Node::kHashed);
    }
}

TrmTreeNonViewNode *TrmTreeNonViewNodes::InternalAddObject(TrmTreeNonViewNode *node, QStringView s,
                                                           TAddMode mode, void *ptr)
{
    if (node && (node->Owner() != this || node->Deleting()))
        throw ErmTreeNonViewError(notFoundErrorText());
    // Nodes added before this one are keyed first when the index is kept up
    // to date (a lazy one may have been switched off with nodes pending), and
    // when a freed node is reused: the nodes still to be keyed are those
    // numbered from m_pendingFrom on, which a reused number would break.
    const bool reused = m_freeList != nullptr;
    if (!m_lazy || reused)
        flushIndex();
    Node *n = allocateNode();
    switch (mode) {
    case taAddFirst:
        linkNode(n, node, node ? node->GetFirstChild() : GetFirstNode());
        break;
    case taAdd:
        linkNode(n, node, nullptr);
        break;
    case taInsert:
        if (node)
            linkNode(n, node->Parent(), node);
        else
            linkNode(n, nullptr, GetFirstNode());
        break;
    }
    if (ptr)
        n->SetData(ptr);
    storeText(n, s);
    if (m_lazy && !reused) {
        if (m_pendingFrom == kNone)
            m_pendingFrom = n->number();
        return n;
    }
    n->m_pathState = pathStateFor(n);
    indexNode(n);
    return n;
}

TrmTreeNonViewNode *TrmTreeNonViewNodes::AddObject(TrmTreeNonViewNode *node, QStringView s,
                                                   void *ptr)
{
    return InternalAddObject(node ? node->Parent() : nullptr, s, taAdd, ptr);
}

TrmTreeNonViewNode *TrmTreeNonViewNodes::GetLastRoot() const
{
    const Node *first = GetFirstNode();
    return first ? at(first->m_prev) : nullptr;
}

TrmTreeNonViewNode *TrmTreeNonViewNodes::Item(int index) const
{
    TrmTreeNonViewNode *n = index >= 0 ? GetFirstNode() : nullptr;
    while (n && index-- > 0)
        n = n->GetNext();
    if (!n)
        throw ErmTreeNonViewError(indexErrorText());
    return n;
}

qint32 TrmTreeNonViewNodes::HashValue(QStringView s) const
{
    return qint32(CRC32Final(TrmPathKeyUpdate(CRC32Init(), s, m_owner->m_hashCaseSens)));
}

TrmTreeNonViewNode *TrmTreeNonViewNodes::LocateNode(QStringView path) const
{
    flushIndex();
    return at(m_index.find(quint32(HashValue(path))));
}

namespace {

// The first node, in tree order, among `first` and its following siblings
// and below them, whose path is `path` (segments separated by '/').
TrmTreeNonViewNode *findAlong(TrmTreeNonViewNode *first, QStringView path)
{
    const qsizetype slash = path.indexOf(u'/');
    const QStringView segment = slash < 0 ? path : path.first(slash);
    for (TrmTreeNonViewNode *n = first; n; n = n->GetNextSibling()) {
        if (!sameTextAZ(n->TextView(), segment))
            continue;
        if (slash < 0)
            return n;
        if (TrmTreeNonViewNode *found = findAlong(n->GetFirstChild(), path.sliced(slash + 1)))
            return found;
    }
    return nullptr;
}

} // namespace

TrmTreeNonViewNode *TrmTreeNonViewNodes::FindNode(QStringView path) const
{
    if (path.startsWith(u'/'))
        path = path.sliced(1);
    return path.isEmpty() ? nullptr : findAlong(GetFirstNode(), path);
}

int TrmTreeNonViewNodes::LocateHashIndex(QStringView path) const
{
    flushIndex();
    return m_index.slotOf(quint32(HashValue(path)));
}

int TrmTreeNonViewNodes::HashCount() const
{
    flushIndex();
    return m_index.count();
}

std::vector<TrmHashData> TrmTreeNonViewNodes::HashList() const
{
    flushIndex();
    std::vector<TrmHashData> list;
    list.reserve(size_t(m_index.count()));
    m_index.forEach([&](quint32 key, quint32 node) {
        list.push_back({qint32(key), at(node)});
    });
    std::sort(list.begin(), list.end(),
              [](const TrmHashData &a, const TrmHashData &b) { return a.Hash < b.Hash; });
    return list;
}

void TrmTreeNonViewNodes::deleteNode(TrmTreeNonViewNode *top)
{
    // Bottom-up, last child first, without recursion (trees nest 10000 deep).
    TrmCustomTreeNonView *tree = m_owner;
    if (!m_clearing)
        flushIndex();
    TrmTreeNonViewNode *cur = top;
    for (;;) {
        cur->m_flags |= Node::kDeleting;
        while (TrmTreeNonViewNode *last = cur->GetLastChild()) {
            cur = last;
            cur->m_flags |= Node::kDeleting;
        }
        TrmTreeNonViewNode *parent = cur->Parent();
        const bool last = cur == top;
        if (!m_clearing)
            unindexNode(cur);
        unlinkNode(cur);
        tree->Deletion(cur);
        if (!tree->m_frozenPaths.empty())
            tree->m_frozenPaths.erase(cur);
        freeNode(cur);
        if (last)
            return;
        cur = parent;
    }
}

void TrmTreeNonViewNodes::Delete(TrmTreeNonViewNode *node)
{
    if (!node || node->Owner() != this)
        return;
    flushIndex();
    unindexNode(node);
    deleteNode(node);
}

bool TrmTreeNonViewNodes::deletionUnobserved() const
{
    // Only the base notification does nothing without a handler; a subclass
    // may override it. While the tree is being destroyed the base one runs
    // whatever the subclass was.
    if (m_owner->OnDeletion)
        return false;
    const std::type_info &type = typeid(*m_owner);
    return type == typeid(TrmTreeNonView) || type == typeid(TrmCustomTreeNonView);
}

void TrmTreeNonViewNodes::Clear()
{
    // Whoever hears of each deletion may look at the index meanwhile.
    const bool unobserved = deletionUnobserved();
    if (unobserved)
        m_pendingFrom = kNone;
    else
        flushIndex();
    m_clearing = true;
    if (unobserved) {
        // Nobody is told about each node, so there is no order to keep and
        // no list to unlink: drop the blocks whole.
        m_firstRoot = kNone;
        m_rootCount = m_nodeCount = 0;
    }
    while (m_firstRoot != kNone)
        deleteNode(GetFirstNode());
    m_index.clear();
    m_pendingFrom = kNone;
    m_clearing = false;
    // Nothing left that was inserted under other rules.
    m_owner->m_frozenPaths.clear();
    m_owner->m_slowPaths = false;
    m_freeList = nullptr;
    for (Node *first : m_blocks) {
        Node::Block *b = first->block();
        delete[] b->data;
        ::operator delete(static_cast<void *>(b));
    }
    std::vector<Node *>().swap(m_blocks);
    m_blockUsed = 0;
    std::vector<QString>().swap(m_chunks);
    std::vector<char16_t *>().swap(m_chunkBases);
    m_chunkUsed = 0;
}

// ---------------------------------------------------------------- tree

TrmCustomTreeNonView::TrmCustomTreeNonView()
    : m_nodes(this), m_sepChar(QStringLiteral("/"))
{
}

TrmCustomTreeNonView::~TrmCustomTreeNonView()
{
    // While the tree is still whole, so that OnDeletion handlers see it.
    m_nodes.Clear();
}

void TrmCustomTreeNonView::SetSepChar(const QString &sep)
{
    if (sep == m_sepChar)
        return;
    m_nodes.flushIndex();
    m_sepChar = sep;
    if (m_nodes.Count() > 0)
        m_slowPaths = true;
}

void TrmCustomTreeNonView::SetHashCaseSens(bool value)
{
    if (value == m_hashCaseSens)
        return;
    m_nodes.flushIndex();
    m_hashCaseSens = value;
    if (m_nodes.Count() > 0)
        m_slowPaths = true;
}

void TrmCustomTreeNonView::SetLazyIndex(bool value)
{
    // Nodes still to be keyed are keyed before the next one is added or the
    // index is read, as if each had been when it was added.
    m_nodes.m_lazy = value;
}

void TrmCustomTreeNonView::Deletion(TrmTreeNonViewNode *node)
{
    if (OnDeletion)
        OnDeletion(this, node);
}

QString TrmCustomTreeNonView::NodePath(const TrmTreeNonViewNode *node, bool isIdentity) const
{
    if (!node)
        return QString();
    std::vector<const TrmTreeNonViewNode *> chain;
    for (const TrmTreeNonViewNode *n = node; n; n = n->Parent())
        chain.push_back(n);
    QString path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += m_sepChar;
        if (isIdentity)
            path += QString::number(reinterpret_cast<quintptr>(*it));
        else
            path += (*it)->TextView();
    }
    return path;
}

void TrmCustomTreeNonView::sortList(TrmTreeNonViewNode *parentNode,
                                    const TrmTreeNonViewSortCompare &comparer)
{
    quint32 &first = parentNode ? parentNode->m_firstChild : m_nodes.m_firstRoot;
    const TrmTreeNonViewNode *head = m_nodes.at(first);
    if (!head || head->m_next == TrmTreeNonViewNode::kNone)
        return;
    std::vector<TrmTreeNonViewNode *> scratch;
    for (TrmTreeNonViewNode *n = m_nodes.at(first); n; n = n->GetNextSibling())
        scratch.push_back(n);
    // Each node goes before the first one it does not sort after, so equal
    // nodes end up in the reverse of their previous order. The list built so
    // far is ordered, which lets the position be found by bisection.
    std::vector<TrmTreeNonViewNode *> sorted;
    sorted.reserve(scratch.size());
    for (TrmTreeNonViewNode *n : scratch) {
        const auto pos = std::partition_point(sorted.begin(), sorted.end(),
                                              [&](TrmTreeNonViewNode *p) { return comparer(n, p) > 0; });
        sorted.insert(pos, n);
    }
    first = sorted.front()->number();
    for (size_t i = 0; i < sorted.size(); ++i) {
        sorted[i]->m_prev = (i ? sorted[i - 1] : sorted.back())->number();
        sorted[i]->m_next =
            i + 1 < sorted.size() ? sorted[i + 1]->number() : TrmTreeNonViewNode::kNone;
    }
}

void TrmCustomTreeNonView::CustomSort(TrmTreeNonViewNode *parentNode, bool recursive,
                                      const TrmTreeNonViewSortCompare &comparer)
{
    if (!comparer)
        return;
    if (recursive) {
        // Every level below the top one is ordered by text; which list is
        // sorted first does not change any list's result.
        static const TrmTreeNonViewSortCompare byText = [](TrmTreeNonViewNode *a,
                                                           TrmTreeNonViewNode *b) {
            return QString::localeAwareCompare(a->TextView(), b->TextView());
        };
        std::vector<TrmTreeNonViewNode *> below;
        TrmTreeNonViewNode *start = parentNode ? parentNode->GetFirstChild() : m_nodes.GetFirstNode();
        for (TrmTreeNonViewNode *top = start; top; top = top->GetNextSibling())
            for (TrmTreeNonViewNode *n = top; n; n = nextInSubtree(n, top))
                if (n->HasChildren())
                    below.push_back(n);
        for (TrmTreeNonViewNode *n : below)
            sortList(n, byText);
    }
    sortList(parentNode, comparer);
}

void TrmCustomTreeNonView::TextSort(TrmTreeNonViewNode *parentNode, bool recursive)
{
    CustomSort(parentNode, recursive, [](TrmTreeNonViewNode *a, TrmTreeNonViewNode *b) {
        return QString::localeAwareCompare(a->TextView(), b->TextView());
    });
}
