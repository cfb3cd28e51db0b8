// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The consist walker: reads one consist file (.con) and the engines and wagons
// it names, checks that they exist and sums their statistics (TConsistStat);
// finds the consists that no activity of the installation uses.
//
// The walker keeps, for every engine and wagon file it met, where it is and
// the car's figures (not the parsed file), until Clear() or its destruction,
// so listing many consists that share rolling stock reads, parses and converts
// each file once. Consist files are parsed on each call and not kept.

#include "consiststat.h"
#include "core/platform/pathlookupsession.h"
#include "text/simisaparser.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_map>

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

    struct StatOptions
    {
        // False: only whether the consist and its cars exist.
        bool detail = true;
        // No missing car to CallbackTrainsetMissing, no parse errors reported.
        bool silent = false;
        // A car file that exists but does not parse still counts as found
        // (the consist list marks only missing stock broken).
        bool listing = false;
    };

    // Fills Stat (pass a fresh one) from the consist FileName. Returns true when
    // the consist and all its engines and wagons were found (see
    // StatOptions::listing). Unless silent, the first missing engine or wagon
    // is passed to CallbackTrainsetMissing and parse errors are reported.
    // A "Durability" or second "MaxVelocity" value that is not a number, or a
    // "NumWheels" value that is not an integer, throws EConvertError
    // (core/mstsvalues.h) naming the file; Stat is then left unfinished.
    // fileSize, when given, receives the consist file's size in bytes when it
    // was read, else -1.
    bool GetStatistics(const QString &FileName, TConsistStat &Stat, const StatOptions &options,
                       qint64 *fileSize = nullptr);

    // Sorted full paths, without duplicates, of every consist file that an
    // activity of the installation uses. Static consists have no file and never
    // count. Throws what an activity walk throws (EConvertError): a scan
    // that could not read an activity must not call that activity's consists
    // unused.
    QStringList GetUsedConsists();
    // Full paths of the "*.con" files directly in MSTS/TRAINS/CONSISTS that
    // no activity uses, in the order the folder lists them.
    QStringList GetOrphanedConsists();

    // Forgets every car met so far.
    void Clear();

    TTrainsetMissing CallbackTrainsetMissing;
    TWalkProcess CallbackSearchGetAct;
    TWalkPrepare CallbackSearchUsedPrep;
    TWalkProcess CallbackSearchUsed;

    // Another folder forgets the cars met so far.
    void setMstsDir(const QString &dir)
    {
        if (dir != FMstsDir)
            Clear();
        FMstsDir = dir;
    }
    const QString &mstsDir() const { return FMstsDir; }

private:
    QString FMstsDir;
    // An engine or wagon file on disk: read once, whatever spellings name it.
    struct TCarFile
    {
        TWagonInfo figures;   // Name and Flip are each consist's own
        QString convertError; // set when a figure is no number (thrown on every use)
        bool read = false;
        bool parses = false;
        bool reported = false; // read with errors reported (a silent failure is read again to report it)
    };
    // A car's file as a consist names it: whether and where it is.
    struct TCar
    {
        QString key;              // folder, NUL, name and 'e' or 'w', as the consist spells them
        QString name;             // as the consist spells it
        TCarFile *file = nullptr; // null until located, and where it does not exist
        QString spelled;          // the path as the consist gives it
        QString path;             // where it is on disk (or would be)
        bool located = false;
    };
    // The car a consist names, added when new; valid until the next call.
    TCar &findCar(QStringView folder, QStringView name, bool engine);
    static bool openFirst(const QString &path, SIMISALoadOptions options,
                          TSIMISAParseMetadata &status, std::unique_ptr<TrmTreeNonView> &tree);
    // Where the car's file is: car.spelled set, `folder` and `file` the parts
    // below the rolling-stock folder as the consist gives them.
    void locateCar(TCar &car, const QString &folder, const QString &file);
    // Keeps what a read of the file gave (tree nullptr: it does not parse).
    static void takeCarFile(TCarFile &file, const TrmTreeNonView *tree, SIMISALoadOptions options);

    PathLookupSession FCarLookups;
    FolderListings FListings; // the rolling-stock folder (none when it is no folder) and its sub-folders
    bool FTrainsetLooked = false;
    QString FLookupBase; // the folder the lookups' run starts from
    std::unordered_map<QString, TCarFile> FCarFiles; // on-disk path -> the file
    // Cars are met by the ten thousand: they are found through an open
    // addressing table (at most half full) of their hashes and places in
    // FCars, their key built in storage kept from car to car.
    struct TCarSlot
    {
        quint32 hash = 0;
        quint32 place = 0; // index in FCars + 1; 0: free
    };
    std::vector<TCar> FCars;
    std::vector<TCarSlot> FCarSlots;
    QString FCarKey;
};

// Full paths of the "*.con" files directly in <mstsDir>/TRAINS/CONSISTS
// (extension without regard to case), sorted by name without regard to case;
// empty when the folder is missing. The names of "*.con" files that are not
// valid UTF-8 (FolderEntry) are left out and, when asked, given in
// *namesNotUtf8, as shown, in the same order.
QStringList consistFilePaths(const QString &mstsDir, QStringList *namesNotUtf8 = nullptr);
