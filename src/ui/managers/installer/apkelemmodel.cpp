// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/installer/apkelemmodel.h"

#include "core/i18n/messages.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/pathresolver.h"
#include "ui/common/sharedcolors.h"
#include "ui/common/uiicons.h"

#include <QColor>

// Divides the byte count by 1024 as a double and formats it with sConsistsFileSize, so 1536 bytes
// becomes 1.5 before formatting.
QString installerKb(qint64 bytes)
{
    return formatNumber(sConsistsFileSize, double(bytes) / 1024.0);
}

TAPKElemModel::TAPKElemModel(const QList<TAPKElem> &files, QObject *parent)
    : ListTableModel(files, parent)
{
    // Sets the column titles at once, so the view has headers before any package is opened.
    retranslate();
}

void TAPKElemModel::retranslate()
{
    // The four fallback titles follow the column order that itemData serves: name, relative path,
    // size, presence.
    translateTitles(QStringLiteral("TfrmInstall.lvwElem.col"), {"File", "Relative path", "Size", "Present"});
    refreshRows();
}

QVariant TAPKElemModel::itemData(const TAPKElem &e, const QModelIndex &index, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        // Column 0 shows only the file part of the relative name; columns 1 and 2 show the whole
        // path in native form and the size.
        case 0: return entryFileName(e.FileRelName);
        case 1: return fromMstsPath(e.FileRelName);
        case 2: return installerKb(e.FileSize);
        case 3:
            // A refused entry shows the refusal text whether or not its file exists.
            if (e.FileRefused)
                return windowtexts::text(QStringLiteral("TfrmInstall.lvwElem.refused"),
                                         QStringLiteral("refused: outside the working folder"));
            // An existing file reads "yes; " followed by the differs or same text, and a missing
            // one reads just "no".
            return e.FileExists ? YesNoText(true) + QStringLiteral("; ") + (e.FileDiff ? sAPKDiff : sAPKNoDiff)
                                : YesNoText(false);
        }
        return {};
    case Qt::ToolTipRole:
        // The tooltip repeats the full relative path on the two name columns, where a narrow
        // column may cut it off.
        return index.column() <= 1 ? QVariant(fromMstsPath(e.FileRelName)) : QVariant();
    case Qt::CheckStateRole:
        return index.column() == 0 ? QVariant(e.FileChecked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::DecorationRole:
        return index.column() == 0 ? QVariant(uiicons::icon(uiicons::OpenFile)) : QVariant();
    case Qt::BackgroundRole:
        // The refused colour wins over the marked one, so a refused entry that is still checked
        // shows light red.
        if (e.FileRefused)
            return QColor::fromRgb(clMissingRow);
        return QColor::fromRgb(e.FileChecked ? clMarkedRow : clCreamRow);
    case Qt::TextAlignmentRole:
        return index.column() == 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}
