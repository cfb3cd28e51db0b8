// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers shared by the activity walker tests: English texts, the small
// installation of tests/activity/data/walker/mini, copies of it to change, and
// a readable dump of the structure tree.

#include "activity/walk/actwalker.h"
#include "core/i18n/tsimodule.h"
#include "text/trmtreenonview.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <memory>

namespace walkertest {

inline void useEnglish()
{
    static std::unique_ptr<TTsiModule> tsi;
    if (!tsi) {
        tsi = std::make_unique<TTsiModule>(
            QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"));
        tsi->setActiveLanguage(TTsiModule::ENGLISH);
    }
}

inline QString mini()
{
    return QStringLiteral(VELNOR_TESTS_DIR "/activity/walk/data/mini");
}

inline TCheckElementSet allChecks()
{
    return {ceServices, ceConsists, cePath, ceTrainset, ceCab, ceSounds, ceShape, ceShapeDef};
}

// Writes an MSTS text file (8-bit, CR LF) with the SIMISA header.
inline void writeMsts(const QString &path, const QString &body)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QString text = QStringLiteral("SIMISA@@@@@@@@@@JINX0a0t______\n\n") + body;
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    f.write(text.toLatin1());
}

inline const char *kindTag(TElementType t)
{
    static const char *const tags[] = {"act", "srv", "con", "trf", "pat", "sms",
                                       "cab", "eng", "wag", "sd",  "s"};
    return tags[t];
}

// One line per node: two blanks per level, the text, and for an element its
// kind with "missing" or "static" when it applies.
inline void dumpNodes(const TrmTreeNonViewNode *n, int level, QString &out)
{
    for (; n; n = n->GetNextSibling()) {
        out += QString(level * 2, u' ') + n->Text();
        if (const auto *el = static_cast<const TElementInfo *>(n->Data())) {
            out += QStringLiteral(" {") + QLatin1String(kindTag(el->ElType));
            if (el->Static)
                out += QStringLiteral(" static");
            else if (!el->Exists)
                out += QStringLiteral(" missing");
            out += u'}';
        }
        out += u'\n';
        dumpNodes(n->GetFirstChild(), level + 1, out);
    }
}

inline QString dumpTree(const TActWalker &w)
{
    QString out;
    dumpNodes(w.StructTree()->Items()->GetFirstNode(), 0, out);
    return out;
}

// The flat list as "kind path-below-base [missing]" lines.
inline QString dumpPlain(const TActWalker &w, const QString &base)
{
    QString out;
    for (const TElementInfo *el : w.StructPlain()) {
        QString file = el->FileName;
        if (file.startsWith(base + u'/'))
            file = file.mid(base.size() + 1);
        out += QLatin1String(kindTag(el->ElType)) + u' ' + file +
               (el->Exists ? QString() : QStringLiteral(" missing")) + u'\n';
    }
    return out;
}

} // namespace walkertest
