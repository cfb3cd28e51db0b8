// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/trmhashindex.h"

#include "text/crc32.h"

#include <QChar>

#include <array>

quint32 TrmPathKeyUpdate(quint32 state, QStringView s, bool caseSens)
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

namespace {
// The share of the slots the table is sized for when it grows (at half full:
// three in four parsed nodes repeat an earlier node's path, and each of them
// probes until it meets its key).
constexpr double kTargetLoad = 0.25;
} // namespace

inline size_t TrmHashIndex::home(quint32 key) const
{
    // CRC-32 is linear, so the keys of paths that differ only in their last
    // characters differ in a few structured bits; a multiplicative mix
    // spreads them before they are scaled to the table (of any size).
    const quint32 mixed = quint32((quint64(key) * 0x9E3779B97F4A7C15ull) >> 32);
    return size_t((quint64(mixed) * m_slots.size()) >> 32);
}

quint32 TrmHashIndex::find(quint32 key) const
{
    const int slot = slotOf(key);
    return slot < 0 ? kEmpty : m_slots[size_t(slot)].node;
}

int TrmHashIndex::slotOf(quint32 key) const
{
    if (m_count == 0)
        return -1;
    const size_t size = m_slots.size();
    for (size_t i = home(key);;) {
        const Slot &s = m_slots[i];
        if (s.node == kEmpty)
            return -1;
        if (s.key == key)
            return int(i);
        if (++i == size)
            i = 0;
    }
}

bool TrmHashIndex::insert(quint32 key, quint32 node)
{
    // Grows at half full (integer arithmetic: this runs per node).
    if (size_t(m_count) * 2 >= m_slots.size())
        rehash(size_t(double(m_count + 1) / kTargetLoad) + 16);
    const size_t size = m_slots.size();
    for (size_t i = home(key);;) {
        Slot &s = m_slots[i];
        if (s.node == kEmpty) {
            s = {key, node};
            ++m_count;
            return true;
        }
        if (s.key == key)
            return false;
        if (++i == size)
            i = 0;
    }
}

bool TrmHashIndex::remove(quint32 key, quint32 node)
{
    int found = slotOf(key);
    if (found < 0 || m_slots[size_t(found)].node != node)
        return false;
    // Backward-shift deletion keeps every probe chain unbroken.
    const size_t size = m_slots.size();
    size_t i = size_t(found);
    size_t j = i;
    for (;;) {
        if (++j == size)
            j = 0;
        if (m_slots[j].node == kEmpty)
            break;
        const size_t h = home(m_slots[j].key);
        // Move j into the hole at i unless its home lies cyclically in (i, j].
        const bool homeBetween = i <= j ? (h > i && h <= j) : (h > i || h <= j);
        if (!homeBetween) {
            m_slots[i] = m_slots[j];
            i = j;
        }
    }
    m_slots[i].node = kEmpty;
    --m_count;
    return true;
}

void TrmHashIndex::clear()
{
    std::vector<Slot>().swap(m_slots);
    m_count = 0;
}

void TrmHashIndex::rehash(size_t capacity)
{
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(capacity, Slot{0, kEmpty});
    // The keys are distinct and the new table has room: each goes to the
    // first free slot from its home.
    const size_t size = m_slots.size();
    for (const Slot &s : old) {
        if (s.node == kEmpty)
            continue;
        size_t i = home(s.key);
        while (m_slots[i].node != kEmpty)
            if (++i == size)
                i = 0;
        m_slots[i] = s;
    }
}
