// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/activitypackage.h"

void TActivityPackage::clear()
{
    // -1 marks that no track database serial was found.
    RouteTrackSerial = -1;
    RouteName.clear();
    RouteDir.clear();
    RouteID.clear();
    Files.clear();
}

qint64 TActivityPackage::totalFileSize() const
{
    qint64 total = 0;
    // This sums the declared FileSize values, not FileData.size(). The qint64 total cannot
    // overflow from adding qint32 sizes.
    for (const TAPKElem &e : Files)
        total += e.FileSize;
    return total;
}

bool isSafeEntryName(const QString &relName)
{
    if (relName.isEmpty())
        return false;
    qsizetype start = 0;
    // The loop runs one step past the end so that the last component is checked when i equals
    // size().
    for (qsizetype i = 0; i <= relName.size(); ++i) {
        const bool end = i == relName.size();
        const QChar c = end ? QChar() : relName.at(i);
        if (!end && c != u'\\' && c != u'/') {
            // A colon anywhere is refused, which covers drive letters. Code units below 0x20 and
            // DEL are refused too.
            if (c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7F)
                return false;
            continue;
        }
        const QStringView component = QStringView(relName).mid(start, i - start);
        // Empty covers a leading separator (absolute), a doubled one and a
        // trailing one.
        if (component.isEmpty())
            return false;
        // A component made only of dots and blanks, such as ".", ".." or ". .", is refused.
        bool onlyDotsAndBlanks = true;
        for (const QChar d : component) {
            if (d != u'.' && d != u' ') {
                onlyDotsAndBlanks = false;
                break;
            }
        }
        if (onlyDotsAndBlanks)
            return false;
        start = i + 1;
    }
    return true;
}
