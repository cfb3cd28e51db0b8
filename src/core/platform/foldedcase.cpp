// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/foldedcase.h"

#include <QString>

#include <cstring>

namespace {

// Four UTF-16 units at a time: whether any is outside ASCII, and each
// upper-case ASCII letter made lower case.
constexpr quint64 NonAsciiBits = 0xFF80FF80FF80FF80ULL;
constexpr quint64 LaneHighBits = 0x0080008000800080ULL;

quint64 lowerAscii4(quint64 units)
{
    const quint64 atLeastA = units + 0x003F003F003F003FULL;  // lane >= 0x80 when >= 'A'
    const quint64 pastZ = units + 0x0025002500250025ULL;     // lane >= 0x80 when > 'Z'
    const quint64 upper = atLeastA & ~pastZ & LaneHighBits;
    return units | (upper >> 2); // 0x80 >> 2 == 0x20, 'A' | 0x20 == 'a'
}

} // namespace

QString foldedCase(const QString &name)
{
    const qsizetype size = name.size();
    const char16_t *text = reinterpret_cast<const char16_t *>(name.utf16());
    QString folded(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(folded.data());
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 units;
        std::memcpy(&units, text + i, sizeof units);
        if (units & NonAsciiBits)
            return name.toCaseFolded();
        units = lowerAscii4(units);
        std::memcpy(out + i, &units, sizeof units);
    }
    for (; i < size; ++i) {
        const char16_t c = text[i];
        if (c >= 0x80)
            return name.toCaseFolded();
        out[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    }
    return folded;
}

namespace {

// The hash of a folded text (or of ASCII text, which setting bit 5 of every
// unit folds: each upper-case letter becomes its lower-case one, and a few
// other pairs merge, which a hash may). The last characters only, where the
// paths of one installation differ, a word at a time.
size_t hashFoldedTail(const char16_t *text, qsizetype size)
{
    constexpr qsizetype Tail = 48;
    quint64 h = quint64(size) * 0x9E3779B97F4A7C15ULL;
    auto mix = [&h](quint64 units) {
        h = (h ^ units) * 0xFF51AFD7ED558CCDULL;
        h ^= h >> 29;
    };
    qsizetype i = size > Tail ? size - Tail : 0;
    for (; i + 4 <= size; i += 4) {
        quint64 units;
        std::memcpy(&units, text + i, sizeof units);
        mix(units | 0x0020002000200020ULL);
    }
    quint64 rest = 0;
    for (int shift = 0; i < size; ++i, shift += 16)
        rest |= quint64(text[i] | 0x20) << shift;
    mix(rest);
    return size_t(h);
}

} // namespace

size_t foldedCaseHash(QStringView name)
{
    const char16_t *text = name.utf16();
    const qsizetype size = name.size();
    quint64 seen = 0;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 units;
        std::memcpy(&units, text + i, sizeof units);
        seen |= units;
    }
    for (; i < size; ++i)
        seen |= text[i];
    if (seen & NonAsciiBits) { // rare: folded in full first
        const QString folded = name.toString().toCaseFolded();
        return hashFoldedTail(reinterpret_cast<const char16_t *>(folded.utf16()), folded.size());
    }
    return hashFoldedTail(text, size);
}

bool sameFoldedCase(QStringView a, QStringView b)
{
    auto ascii = [](QStringView s) {
        for (const QChar c : s) {
            if (c.unicode() >= 0x80)
                return false;
        }
        return true;
    };
    // Folding keeps the length of ASCII text; differing ASCII letters stay
    // different whatever follows.
    if (a.size() != b.size()) {
        if (ascii(a) && ascii(b))
            return false;
        return a.toString().toCaseFolded() == b.toString().toCaseFolded();
    }
    const char16_t *p = a.utf16();
    const char16_t *q = b.utf16();
    const qsizetype size = a.size();
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 x, y;
        std::memcpy(&x, p + i, sizeof x);
        std::memcpy(&y, q + i, sizeof y);
        if ((x | y) & NonAsciiBits)
            return a.toString().toCaseFolded() == b.toString().toCaseFolded();
        if (x != y && lowerAscii4(x) != lowerAscii4(y))
            return false;
    }
    for (; i < size; ++i) {
        char16_t x = p[i], y = q[i];
        if (x >= 0x80 || y >= 0x80)
            return a.toString().toCaseFolded() == b.toString().toCaseFolded();
        if (x >= u'A' && x <= u'Z')
            x += 32;
        if (y >= u'A' && y <= u'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}
