// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/trainsets/trainsetscan.h"

#include "core/db/trainsetnamelookup.h"
#include "core/db/vndatabase.h"
#include "core/i18n/messages.h"
#include "core/msts/mstspaths.h"
#include "core/platform/pathresolver.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

QList<TTrainsetData> scanTrainsets(const QString &mstsDir, const TTrainsetNameLookup &lookup,
                                   const std::function<void(int, int)> &progress)
{
    QList<TTrainsetData> rows;
    // An empty path from resolvePath is handled like a missing folder: the scan returns no rows.
    const QString root = resolvePath(mstsDir + QStringLiteral("/TRAINS/TRAINSET"));
    const QDir trainset(root);
    if (root.isEmpty() || !trainset.exists())
        return rows;
    std::vector<FolderEntry> folders = folderEntries(root);
    // Only folders give rows. Files and entries of any other kind lying directly in TRAINSET are
    // dropped here.
    std::erase_if(folders, [](const FolderEntry &e) { return e.kind != PathKind::Folder; });
    sortByName(folders);
    int done = 0;
    for (const FolderEntry &folder : folders) {
        TTrainsetData row;
        row.Name = folder.name;
        const QString folderPath = root + u'/' + folder.name;
        // Name filters match regardless of case unless QDir::CaseSensitive is passed. Hidden files
        // count too.
        const QFileInfoList stock = QDir(folderPath).entryInfoList(
            {QStringLiteral("*.eng"), QStringLiteral("*.wag")}, QDir::Files | QDir::Hidden,
            QDir::Name | QDir::IgnoreCase);
        row.AnyFile = !stock.isEmpty();
        // The first file, in case-ignoring name order, whose base name the lookup knows supplies
        // MapText. For example, with A.eng unknown and B.wag known, B's display name is used.
        for (const QFileInfo &file : stock) {
            // An empty std::function cannot be called, so every MapText stays empty.
            if (!lookup)
                break;
            row.MapText = lookup(file.completeBaseName());
            if (!row.MapText.isEmpty())
                break;
        }
        CountFolderFiles(folderPath, row.Size, row.TotalFiles, row.EngFiles, row.WagFiles);
        rows.append(row);
        // The `progress &&` short-circuit means done is only counted when a callback exists. With
        // 25 folders, progress is called at 10 and 20 but not at 25.
        if (progress && ++done % 10 == 0)
            progress(done, int(folders.size()));
    }
    return rows;
}

TTrainsetNameLookup trainsetDisplayNames()
{
    // The database is shared so that the returned lambda, by capturing it, keeps it alive while
    // lookup uses the raw pointer taken from db.get().
    auto db = std::make_shared<TVNDatabase>();
    try {
        db->ConnectDatabase();
    } catch (const EDBError &) {
        // When the connection fails, the result is a lookup that answers every name with an empty
        // text.
        return [](const QString &) { return QString(); };
    }
    const auto lookup = trainsetNameLookup(db.get());
    return [db, lookup](const QString &name) { return lookup(name); };
}

QString trainsetCopyLine(const TTrainsetData &row)
{
    QString line = (row.AnyFile ? QStringLiteral("1\t") : QStringLiteral("0\t")) + row.Name;
    if (!row.MapText.isEmpty())
        line += QStringLiteral(" \u2014 ") + row.MapText;
    return line;
}

QString trainsetSizeText(const TTrainsetData &row)
{
    // A small folder in MB would show as 0.00.
    if (row.Size < 1024 * 1024)
        return formatNumber(sTrainsetSizeKB, double(row.Size) / 1024.0);
    return formatNumber(sConsistsFileSizeMB, double(row.Size) / 1024.0 / 1024.0);
}

QString trainsetCountText(qint64 count)
{
    return formatNumber(QStringLiteral("###,###"), double(count));
}
