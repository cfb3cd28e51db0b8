#pragma once
// The consist walker: reads one consist file (.con) and the engines and wagons
// it names, checks that they exist and sums their statistics (TConsistStat);
// finds the consists that no activity of the installation uses.
//
// The walker keeps every rolling-stock file it parsed, and where each car's
// file is, until Clear() or its destruction, so listing many consists that
// share rolling stock reads and parses each file once. Consist files are
// parsed on each call and not kept.

#include "activity/walk/parsedfilecache.h"
#include "consiststat.h"
#include "core/platform/pathlookupsession.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TrmTreeNonView;

class TConsistWalker
{
public:
    using TTrainsetMissing = std::function<void(const QString &path)>;
    using TWalkProcess = std::function<void()>;
    using TWalkPrepare = std::function<void(int count)>;

    // Takes the MSTS folder from the configuration; setMstsDir overrides it.
    TConsistWalker();
    ~TConsistWalker();
    TConsistWalker(const TConsistWalker &) = delete;
    TConsistWalker &operator=(const TConsistWalker &) = delete;

    // Fills Stat (pass a fresh one) from the consist FileName. Returns true when
    // the consist and all its engines and wagons were found. With detail false
    // only existence is checked. Unless silent, the first missing engine or
    // wagon is passed to CallbackTrainsetMissing and parse errors are reported.
    // A rolling-stock file that exists but cannot be parsed gives Listing.
    // A "Durability" or second "MaxVelocity" value that is not a number, or a
    // "NumWheels" value that is not an integer, throws EConvertError
    // (core/mstsvalues.h) naming the file; Stat is then left unfinished.
    bool GetStatistics(const QString &FileName, TConsistStat &Stat, bool detail, bool silent,
                       bool Listing);

    // Sorted full paths, without duplicates, of every consist file that an
    // activity of the installation uses. Static consists have no file and never
    // count. Throws what an activity walk throws (EConvertError): a scan
    // that could not read an activity must not call that activity's consists
    // unused.
    QStringList GetUsedConsists();
    // Full paths of the "*.con" files directly in MSTS/TRAINS/CONSISTS that
    // no activity uses, in the order the folder lists them.
    QStringList GetOrphanedConsists();

    // Frees every kept parsed file.
    void Clear();

    TTrainsetMissing CallbackTrainsetMissing;
    TWalkProcess CallbackSearchGetAct;
    TWalkPrepare CallbackSearchUsedPrep;
    TWalkProcess CallbackSearchUsed;

    void setMstsDir(const QString &dir) { FMstsDir = dir; }
    const QString &mstsDir() const { return FMstsDir; }

private:
    // The parsed file at `onDisk` (a path as the resolver spells it), parsed
    // once per walker; null when it does not parse.
    std::shared_ptr<TrmTreeNonView> load(const QString &onDisk, bool silent);

    QString FMstsDir;
    // A car's file as a consist names it: where it is and its parsed tree.
    struct TCar
    {
        QString path;
        std::shared_ptr<TrmTreeNonView> tree;
        bool located = false;
        bool exists = false;
        bool parsed = false;
    };

    ParsedFileCache FFiles;
    PathLookupSession FCarLookups;
    QHash<QString, TCar> FCars; // path as the consist spells it -> the car
};

// Full paths of the "*.con" files directly in <mstsDir>/TRAINS/CONSISTS
// (extension without regard to case), sorted by name without regard to case;
// empty when the folder is missing.
QStringList consistFilePaths(const QString &mstsDir);
