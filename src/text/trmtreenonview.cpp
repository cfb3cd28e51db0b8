#include "text/trmtreenonview.h"

#include "text/atomicsave.h"
#include "text/crc32.h"
#include "text/textcodec.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <array>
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

// Continues a key state over s, upper-casing unit by unit unless the index
// keeps case. Only the low byte of each unit takes part.
inline quint32 keyUpdate(quint32 state, QStringView s, bool caseSens)
{
    const quint32 *table = CRC32Table();
    const char16_t *p = s.utf16();
    const qsizetype n = s.size();
    if (caseSens)
        return CRC32UpdateText(state, s);
    static constexpr auto upperAscii = [] {
        std::array<quint8, 128> t{};
        for (int c = 0; c < 128; ++c)
            t[size_t(c)] = quint8(c >= 'a' && c <= 'z' ? c - 32 : c);
        return t;
    }();
    const auto upper = [](char16_t u) {
        return u < 0x80 ? quint32(upperAscii[u]) : quint32(QChar::toUpper(u)) & 0xFF;
    };
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4)
        state = CRC32UpdateWord(CRC32SliceTables(), state,
                                upper(p[i]) | upper(p[i + 1]) << 8 | upper(p[i + 2]) << 16 |
                                    upper(p[i + 3]) << 24);
    for (; i < n; ++i)
        state = table[(state ^ upper(p[i])) & 0xFF] ^ (state >> 8);
    return state;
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

// The first slot to probe for a key. CRC-32 is linear, so the keys of paths
// that differ only in their last characters differ in a few structured bits;
// a multiplicative mix spreads them before the low bits pick the slot.
inline size_t slotHome(quint32 key, size_t mask)
{
    return size_t((quint64(key) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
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
    return m_owner->Owner();
}

QString TrmTreeNonViewNode::NodePath() const
{
    const TrmCustomTreeNonView *tree = m_owner->Owner();
    if (!tree->m_frozenPaths.empty()) {
        const auto it = tree->m_frozenPaths.find(this);
        if (it != tree->m_frozenPaths.end())
            return it->second;
    }
    return tree->NodePath(this, false);
}

bool TrmTreeNonViewNode::Hashed() const
{
    m_owner->flushIndex();
    return m_hashed;
}

int TrmTreeNonViewNode::ItemCount() const
{
    int count = 0;
    for (TrmTreeNonViewNode *n = m_firstChild; n;
         n = nextInSubtree(n, this))
        ++count;
    return count;
}

int TrmTreeNonViewNode::Index() const
{
    int i = 0;
    for (const TrmTreeNonViewNode *n = m_prev; n; n = n->m_prev)
        ++i;
    return i;
}

TrmTreeNonViewNode *TrmTreeNonViewNode::GetNextChild(TrmTreeNonViewNode *value) const
{
    return value ? value->m_next : nullptr;
}

TrmTreeNonViewNode *TrmTreeNonViewNode::GetPrevChild(TrmTreeNonViewNode *value) const
{
    return value ? value->m_prev : nullptr;
}

TrmTreeNonViewNode *TrmTreeNonViewNode::Child(int index) const
{
    if (index < 0)
        return nullptr;
    TrmTreeNonViewNode *n = m_firstChild;
    while (n && index-- > 0)
        n = n->m_next;
    return n;
}

TrmTreeNonViewNode *TrmTreeNonViewNode::GetNext() const
{
    if (m_firstChild)
        return m_firstChild;
    const TrmTreeNonViewNode *n = this;
    while (n) {
        if (n->m_next)
            return n->m_next;
        n = n->m_parent;
    }
    return nullptr;
}

TrmTreeNonViewNode *TrmTreeNonViewNode::GetPrev() const
{
    if (TrmTreeNonViewNode *p = m_prev) {
        while (p->m_lastChild)
            p = p->m_lastChild;
        return p;
    }
    return m_parent;
}

bool TrmTreeNonViewNode::HasAsParent(const TrmTreeNonViewNode *value) const
{
    if (!value)
        return true;
    for (const TrmTreeNonViewNode *p = m_parent; p; p = p->m_parent)
        if (p == value)
            return true;
    return false;
}

TrmTreeNonViewNode *TrmTreeNonViewNode::FindPathNode(QStringView path) const
{
    if (path.isEmpty())
        return nullptr;
    static constexpr QStringView sep = u"[/]";
    TrmTreeNonViewNode *candidate = m_firstChild;
    for (;;) {
        const qsizetype at = path.indexOf(sep);
        const QStringView segment = at < 0 ? path : path.first(at);
        TrmTreeNonViewNode *n = candidate;
        while (n && !sameTextAZ(n->m_text, segment))
            n = n->m_next;
        if (!n || at < 0)
            return n;
        path = path.sliced(at + sep.size());
        candidate = n->m_firstChild;
    }
}

void TrmTreeNonViewNode::SetText(const QString &text)
{
    TrmCustomTreeNonView *tree = m_owner->Owner();
    bool removed = false;
    // Nodes below keep the key of the path they were added under.
    if (m_text != text)
        m_owner->flushIndex();
    if (!m_text.isEmpty() && m_text != text) {
        // The subtree keeps the paths it was inserted with; remember them as
        // text before the ancestors' texts stop giving them.
        tree->m_slowPaths = true;
        for (TrmTreeNonViewNode *n = this; n; n = nextInSubtree(n, this)) {
            if (!tree->m_frozenPaths.count(n))
                tree->m_frozenPaths.emplace(n, tree->NodePath(n, false));
            m_owner->unindexNode(n);
        }
        removed = true;
    }
    m_text = text;
    if (removed && !m_text.isEmpty()) {
        for (TrmTreeNonViewNode *n = this; n; n = nextInSubtree(n, this))
            m_owner->indexNode(n);
    }
    if (tree->OnNodeTextChanged)
        tree->OnNodeTextChanged(tree, this);
}

void TrmTreeNonViewNode::Delete()
{
    m_owner->deleteNode(this);
}

void TrmTreeNonViewNode::DeleteChildren()
{
    while (m_lastChild)
        m_owner->deleteNode(m_lastChild);
}

// ---------------------------------------------------------------- index

TrmTreeNonViewNode *TrmTreeNonViewNodes::HashIndex::find(quint32 key) const
{
    const int slot = slotOf(key);
    return slot < 0 ? nullptr : m_slots[size_t(slot)].node;
}

int TrmTreeNonViewNodes::HashIndex::slotOf(quint32 key) const
{
    if (m_count == 0)
        return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = slotHome(key, mask);; i = (i + 1) & mask) {
        const Slot &s = m_slots[i];
        if (!s.node)
            return -1;
        if (s.key == key)
            return int(i);
    }
}

bool TrmTreeNonViewNodes::HashIndex::insert(quint32 key, TrmTreeNonViewNode *node)
{
    if (size_t(m_count + 1) * 4 > m_slots.size() * 3 || m_slots.empty())
        grow();
    const size_t mask = m_slots.size() - 1;
    for (size_t i = slotHome(key, mask);; i = (i + 1) & mask) {
        Slot &s = m_slots[i];
        if (!s.node) {
            s = {key, node};
            ++m_count;
            return true;
        }
        if (s.key == key)
            return false;
    }
}

bool TrmTreeNonViewNodes::HashIndex::remove(quint32 key, const TrmTreeNonViewNode *node)
{
    int found = slotOf(key);
    if (found < 0 || m_slots[size_t(found)].node != node)
        return false;
    // Backward-shift deletion keeps every probe chain unbroken.
    const size_t mask = m_slots.size() - 1;
    size_t i = size_t(found);
    size_t j = i;
    for (;;) {
        j = (j + 1) & mask;
        if (!m_slots[j].node)
            break;
        const size_t home = slotHome(m_slots[j].key, mask);
        // Move j into the hole at i unless its home lies cyclically in (i, j].
        const bool homeBetween = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (!homeBetween) {
            m_slots[i] = m_slots[j];
            i = j;
        }
    }
    m_slots[i].node = nullptr;
    --m_count;
    return true;
}

void TrmTreeNonViewNodes::HashIndex::clear()
{
    std::vector<Slot>().swap(m_slots);
    m_count = 0;
}

void TrmTreeNonViewNodes::HashIndex::grow()
{
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{0, nullptr});
    m_count = 0;
    for (const Slot &s : old)
        if (s.node)
            insert(s.key, s.node);
}

// ---------------------------------------------------------------- nodes

namespace {
// Blocks grow 32, 64, 128, then stay at this many nodes (24 KB): small
// enough to come from the heap rather than from fresh pages.
constexpr std::size_t kFullBlock = 256;
} // namespace

TrmTreeNonViewNodes::TrmTreeNonViewNodes(TrmCustomTreeNonView *owner) : m_owner(owner) {}

TrmTreeNonViewNodes::~TrmTreeNonViewNodes()
{
    // The tree has cleared the collection already and its other members are
    // gone by now, so nothing here may reach the owner. Only texts of nodes
    // left over (none in practice) still need releasing.
    for (TrmTreeNonViewNode *n = m_firstRoot; n; n = n->GetNext())
        QString().swap(n->m_text);
}

TrmTreeNonViewNode *TrmTreeNonViewNodes::allocateNode()
{
    void *mem;
    if (m_freeList) {
        mem = m_freeList;
        m_freeList = *reinterpret_cast<TrmTreeNonViewNode **>(m_freeList);
    } else {
        if (m_blocks.empty() || m_blockUsed == m_blockSize) {
            m_blockSize = m_blocks.empty() ? 32 : std::min(m_blockSize * 2, kFullBlock);
            m_blocks.emplace_back(new unsigned char[m_blockSize * sizeof(TrmTreeNonViewNode)]);
            m_blockUsed = 0;
        }
        mem = m_blocks.back().get() + m_blockUsed++ * sizeof(TrmTreeNonViewNode);
    }
    return new (mem) TrmTreeNonViewNode;
}

QString TrmTreeNonViewNodes::pooledText(QStringView s)
{
    const qsizetype n = s.size();
    if (n == 0)
        return QString();
    // Chunks grow with the tree, so that a small file does not pay for a
    // large one, and stay small enough that a text kept after the tree keeps
    // little else alive.
    constexpr qsizetype kFirstChunk = 256;
    constexpr qsizetype kFullChunk = 8192;
    const qsizetype capacity = m_textChunk.size();
    if (!m_textChunkBase || capacity - m_textChunkUsed < n + 1) {
        const qsizetype size =
            std::max(n + 1, m_textChunkBase ? std::min(capacity * 2, kFullChunk) : kFirstChunk);
        m_textChunk = QString(size, Qt::Uninitialized);
        m_textChunkBase = m_textChunk.data_ptr().data();
        m_textChunkUsed = 0;
    }
    char16_t *at = m_textChunkBase + m_textChunkUsed;
    std::copy_n(s.utf16(), n, at);
    at[n] = u'\0';
    m_textChunkUsed += n + 1;
    auto *chunk = m_textChunk.data_ptr().d_ptr();
    chunk->ref();
    return QString(QString::DataPointer(chunk, at, n));
}

void TrmTreeNonViewNodes::freeNode(TrmTreeNonViewNode *node)
{
    node->~TrmTreeNonViewNode();
    *reinterpret_cast<TrmTreeNonViewNode **>(static_cast<void *>(node)) = m_freeList;
    m_freeList = node;
}

void TrmTreeNonViewNodes::linkNode(TrmTreeNonViewNode *n, TrmTreeNonViewNode *parent,
                                   TrmTreeNonViewNode *before)
{
    TrmTreeNonViewNode *&first = parent ? parent->m_firstChild : m_firstRoot;
    TrmTreeNonViewNode *&last = parent ? parent->m_lastChild : m_lastRoot;
    n->m_parent = parent;
    n->m_level = parent ? parent->m_level + 1 : 0;
    if (before) {
        n->m_next = before;
        n->m_prev = before->m_prev;
        if (before->m_prev)
            before->m_prev->m_next = n;
        else
            first = n;
        before->m_prev = n;
    } else {
        n->m_prev = last;
        n->m_next = nullptr;
        if (last)
            last->m_next = n;
        else
            first = n;
        last = n;
    }
    if (parent)
        ++parent->m_count;
    else
        ++m_rootCount;
    ++m_nodeCount;
}

void TrmTreeNonViewNodes::unlinkNode(TrmTreeNonViewNode *n)
{
    TrmTreeNonViewNode *parent = n->m_parent;
    TrmTreeNonViewNode *&first = parent ? parent->m_firstChild : m_firstRoot;
    TrmTreeNonViewNode *&last = parent ? parent->m_lastChild : m_lastRoot;
    if (n->m_prev)
        n->m_prev->m_next = n->m_next;
    else
        first = n->m_next;
    if (n->m_next)
        n->m_next->m_prev = n->m_prev;
    else
        last = n->m_prev;
    n->m_prev = n->m_next = nullptr;
    if (parent)
        --parent->m_count;
    else
        --m_rootCount;
    --m_nodeCount;
}

quint32 TrmTreeNonViewNodes::pathStateFor(const TrmTreeNonViewNode *n) const
{
    const TrmCustomTreeNonView *tree = m_owner;
    const bool caseSens = tree->m_hashCaseSens;
    if (tree->m_slowPaths)
        return keyUpdate(CRC32Init(), tree->NodePath(n, false), caseSens);
    quint32 state = n->m_parent ? n->m_parent->m_pathState : CRC32Init();
    // The usual separator "/" in one step (it has no case).
    const QString &sep = tree->m_sepChar;
    if (sep.size() == 1 && sep.front() == u'/')
        state = CRC32Table()[(state ^ u'/') & 0xFF] ^ (state >> 8);
    else
        state = keyUpdate(state, sep, caseSens);
    return keyUpdate(state, n->m_text, caseSens);
}

void TrmTreeNonViewNodes::indexNode(TrmTreeNonViewNode *n) const
{
    // The first node with a key keeps it; later ones stay unindexed.
    if (!n->m_hashed && m_index.insert(CRC32Final(n->m_pathState), n))
        n->m_hashed = true;
}

void TrmTreeNonViewNodes::indexPending() const
{
    // A node's parent was added before it, so its state is already known.
    for (TrmTreeNonViewNode *n : m_pending) {
        n->m_pathState = pathStateFor(n);
        indexNode(n);
    }
    // The list is as long as the tree: keeping its capacity would keep a
    // pointer per node alive for the tree's life.
    std::vector<TrmTreeNonViewNode *>().swap(m_pending);
}

void TrmTreeNonViewNodes::unindexNode(TrmTreeNonViewNode *n)
{
    // Only the node's own entry goes: an unindexed node that shares a key
    // with an indexed one must not take that one's entry with it.
    if (n->m_hashed) {
        m_index.remove(CRC32Final(n->m_pathState), n);
        n->m_hashed = false;
    }
}

TrmTreeNonViewNode *TrmTreeNonViewNodes::InternalAddObject(TrmTreeNonViewNode *node, QString s,
                                                           TAddMode mode, void *ptr)
{
    if (node && (node->m_owner != this || node->m_deleting))
        throw ErmTreeNonViewError(notFoundErrorText());
    TrmTreeNonViewNode *n = allocateNode();
    n->m_owner = this;
    switch (mode) {
    case taAddFirst:
        linkNode(n, node, node ? node->m_firstChild : m_firstRoot);
        break;
    case taAdd:
        linkNode(n, node, nullptr);
        break;
    case taInsert:
        if (node)
            linkNode(n, node->m_parent, node);
        else
            linkNode(n, nullptr, m_firstRoot);
        break;
    }
    n->m_data = ptr;
    n->m_text = std::move(s);
    if (m_lazy) {
        m_pending.push_back(n);
        return n;
    }
    n->m_pathState = pathStateFor(n);
    indexNode(n);
    return n;
}

TrmTreeNonViewNode *TrmTreeNonViewNodes::AddObject(TrmTreeNonViewNode *node, const QString &s,
                                                   void *ptr)
{
    return InternalAddObject(node ? node->m_parent : nullptr, s, taAdd, ptr);
}

TrmTreeNonViewNode *TrmTreeNonViewNodes::Item(int index) const
{
    TrmTreeNonViewNode *n = index >= 0 ? m_firstRoot : nullptr;
    while (n && index-- > 0)
        n = n->GetNext();
    if (!n)
        throw ErmTreeNonViewError(indexErrorText());
    return n;
}

qint32 TrmTreeNonViewNodes::HashValue(QStringView s) const
{
    return qint32(CRC32Final(keyUpdate(CRC32Init(), s, m_owner->m_hashCaseSens)));
}

TrmTreeNonViewNode *TrmTreeNonViewNodes::LocateNode(QStringView path) const
{
    flushIndex();
    return m_index.find(quint32(HashValue(path)));
}

namespace {

// The first node, in tree order, among `first` and its following siblings
// and below them, whose path is `path` (segments separated by '/').
TrmTreeNonViewNode *findAlong(TrmTreeNonViewNode *first, QStringView path)
{
    const qsizetype slash = path.indexOf(u'/');
    const QStringView segment = slash < 0 ? path : path.first(slash);
    for (TrmTreeNonViewNode *n = first; n; n = n->GetNextSibling()) {
        if (!sameTextAZ(n->Text(), segment))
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
    return path.isEmpty() ? nullptr : findAlong(m_firstRoot, path);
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
    m_index.forEach([&](quint32 key, TrmTreeNonViewNode *node) {
        list.push_back({qint32(key), node});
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
        cur->m_deleting = true;
        while (cur->m_lastChild) {
            cur = cur->m_lastChild;
            cur->m_deleting = true;
        }
        TrmTreeNonViewNode *parent = cur->m_parent;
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
    if (!node || node->m_owner != this)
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
        m_pending.clear();
    else
        flushIndex();
    m_clearing = true;
    if (unobserved) {
        // Nobody is told about each node, so there is no order to keep and
        // no list to unlink: release the texts and drop the blocks whole.
        for (TrmTreeNonViewNode *n = m_firstRoot; n; n = n->GetNext())
            QString().swap(n->m_text);
        m_firstRoot = m_lastRoot = nullptr;
        m_rootCount = m_nodeCount = 0;
    }
    while (m_firstRoot)
        deleteNode(m_firstRoot);
    m_index.clear();
    std::vector<TrmTreeNonViewNode *>().swap(m_pending);
    m_clearing = false;
    // Nothing left that was inserted under other rules.
    m_owner->m_frozenPaths.clear();
    m_owner->m_slowPaths = false;
    m_freeList = nullptr;
    m_blocks.clear();
    m_blockUsed = m_blockSize = 0;
    m_textChunk = QString();
    m_textChunkBase = nullptr;
    m_textChunkUsed = 0;
}

bool TrmTreeNonViewNodes::DumpHash(const QString &fileName) const
{
    QString text;
    for (const TrmHashData &e : HashList())
        text += QString::number(e.Hash) + u'\t' + e.Node->NodePath() + QStringLiteral("\r\n");
    return saveFileAtomically(fileName, EncodeAnsi(text));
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
    if (!value)
        m_nodes.flushIndex();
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
    chain.reserve(size_t(node->Level() + 1));
    for (const TrmTreeNonViewNode *n = node; n; n = n->Parent())
        chain.push_back(n);
    QString path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += m_sepChar;
        if (isIdentity)
            path += QString::number(reinterpret_cast<quintptr>(*it));
        else
            path += (*it)->Text();
    }
    return path;
}

bool TrmCustomTreeNonView::WritePathList(const std::function<bool(QStringView)> &sink,
                                         QStringView lineBreak, bool isIdentity) const
{
    // Paths are built incrementally: each node's path is its parent's plus one
    // segment, so the whole list costs what it prints.
    constexpr qsizetype chunk = 64 * 1024;
    QString out;
    QString path;
    std::vector<qsizetype> lengths{0};
    for (TrmTreeNonViewNode *n = m_nodes.GetFirstNode(); n; n = n->GetNext()) {
        const size_t level = size_t(n->Level());
        path.truncate(lengths[level]);
        path += m_sepChar;
        if (isIdentity)
            path += QString::number(reinterpret_cast<quintptr>(n));
        else
            path += n->Text();
        if (lengths.size() < level + 2)
            lengths.resize(level + 2);
        lengths[level + 1] = path.size();
        out += path;
        out += lineBreak;
        if (out.size() >= chunk) {
            if (!sink(out))
                return false;
            out.clear();
        }
    }
    return out.isEmpty() || sink(out);
}

QString TrmCustomTreeNonView::PathListText(bool isIdentity) const
{
    QString text;
    WritePathList([&](QStringView piece) {
        text += piece;
        return true;
    }, u"\r\n", isIdentity);
    return text;
}

bool TrmCustomTreeNonView::SaveToStream(QIODevice *stream, bool isIdentity) const
{
    if (!stream)
        return false;
    return WritePathList([&](QStringView piece) {
        const QByteArray bytes = EncodeAnsi(piece.toString());
        return stream->write(bytes) == bytes.size();
    }, u"\r\n", isIdentity);
}

bool TrmCustomTreeNonView::SaveToFile(const QString &fileName) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return SaveToStream(&buffer, false) && saveFileAtomically(fileName, buffer.data());
}

void TrmCustomTreeNonView::LoadFromStream(QIODevice *stream)
{
    Q_UNUSED(stream);
}

bool TrmCustomTreeNonView::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    LoadFromStream(&file);
    return true;
}

TrmTreeNonViewNode *TrmCustomTreeNonView::AddPathNode(const QString &path)
{
    TrmTreeNonViewNode *parent = nullptr;
    for (const QStringView segment : QStringView(path).split(m_sepChar, Qt::SkipEmptyParts)) {
        TrmTreeNonViewNode *n = parent ? parent->GetFirstChild() : m_nodes.GetFirstNode();
        while (n && n->Text() != segment)
            n = n->GetNextSibling();
        parent = n ? n : m_nodes.AddChild(parent, segment.toString());
    }
    return parent;
}

void TrmCustomTreeNonView::sortList(TrmTreeNonViewNode *parentNode,
                                    const TrmTreeNonViewSortCompare &comparer)
{
    TrmTreeNonViewNode *&first = parentNode ? parentNode->m_firstChild : m_nodes.m_firstRoot;
    TrmTreeNonViewNode *&last = parentNode ? parentNode->m_lastChild : m_nodes.m_lastRoot;
    if (!first || first == last)
        return;
    std::vector<TrmTreeNonViewNode *> scratch;
    for (TrmTreeNonViewNode *n = first; n; n = n->m_next)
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
    first = sorted.front();
    last = sorted.back();
    for (size_t i = 0; i < sorted.size(); ++i) {
        sorted[i]->m_prev = i ? sorted[i - 1] : nullptr;
        sorted[i]->m_next = i + 1 < sorted.size() ? sorted[i + 1] : nullptr;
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
            return a->Text().localeAwareCompare(b->Text());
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
        return a->Text().localeAwareCompare(b->Text());
    });
}
