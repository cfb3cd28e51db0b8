// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The path index of the text tree (trmtreenonview.h): how a path is keyed and
// the table that maps keys to node numbers.

#include <QStringView>
#include <QtGlobal>

#include <cstddef>
#include <vector>

// Continues a key state (text/crc32.h: CRC32Init() to start, CRC32Final() to
// finish) over s, upper-casing unit by unit unless the index keeps case. Only
// the low byte of each unit takes part.
quint32 TrmPathKeyUpdate(quint32 state, QStringView s, bool caseSens);

// Open-addressing table keyed by the CRC (already well spread), holding node
// numbers: no allocation per entry, removal by backward shifting. At most one
// node per key: the first inserted keeps it.
class TrmHashIndex
{
public:
    static constexpr quint32 kEmpty = 0xFFFFFFFFu;
    quint32 find(quint32 key) const; // node number or kEmpty
    int slotOf(quint32 key) const;   // -1 when the key is not there
    bool insert(quint32 key, quint32 node); // false when the key is taken
    bool remove(quint32 key, quint32 node); // only the entry of that node
    void clear();
    int count() const { return m_count; }
    template <typename F> void forEach(F f) const
    {
        for (const Slot &s : m_slots)
            if (s.node != kEmpty)
                f(s.key, s.node);
    }

private:
    struct Slot
    {
        quint32 key;
        quint32 node;
    };
    size_t home(quint32 key) const;
    void rehash(size_t capacity);
    std::vector<Slot> m_slots;
    int m_count = 0;
};
