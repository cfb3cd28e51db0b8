// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/consists/consiststatistics.h"

#include "activity/consists/consistwalker.h"
#include "activity/walk/actwalker.h"
#include "core/i18n/messages.h"
#include "core/msts/mstspaths.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"
#include "text/simisaparser.h"
#include "text/trmtreenonview.h"

#include <QFileInfo>

#include <memory>

namespace {

// Only the first missing path is kept in the result, but with `tell` every call still shows its
// own warning.
void noteMissing(TConsistStatResult &result, const QString &path, bool tell)
{
    if (result.missing.isEmpty())
        result.missing = path;
    if (tell)
        prompter()->message(PromptIcon::Warning, fmt(sActCtrlTrainsetMissing, path));
}

// The message replaces any earlier one, and `complete` is forced false, so shown() is false
// whatever was read before.
void noteConvertError(TConsistStatResult &result, const QString &message, bool tell)
{
    result.convertError = message;
    result.complete = false;
    if (tell)
        prompter()->message(PromptIcon::Error, message);
}

} // namespace

TConsistStatResult ConsistStatistics(const QString &mstsDir, const QString &consistFile,
                                     const TConsistStatOptions &options)
{
    TConsistStatResult result;
    TConsistWalker walker;
    walker.setMstsDir(mstsDir);
    // The lambda holds `result` and `options` by reference, which is sound only because the walker
    // does not outlive this call; each missing trainset file the walker reports goes through
    // noteMissing.
    walker.CallbackTrainsetMissing = [&result, &options](const QString &path) {
        noteMissing(result, path, options.tell);
    };
    try {
        TConsistWalker::StatOptions statOptions;
        statOptions.silent = options.silent;
        // `complete` is whatever the walker reports; the name is the file part only, e.g.
        // ".../CONSISTS/abc.con" gives "abc.con", and it is not set when the walker throws.
        result.complete = walker.GetStatistics(consistFile, result.stat, statOptions);
        result.stat.Name = QFileInfo(consistFile).fileName();
    } catch (const EConvertError &e) {
        // The figures gathered before the throw stay in `stat`, but noteConvertError clears
        // `complete`.
        noteConvertError(result, e.message(), options.tell);
    }
    return result;
}

TConsistStatResult StaticConsistStatistics(const QString &activityFile,
                                           const TrmTreeNonViewNode &consist,
                                           const TConsistStatOptions &options)
{
    TConsistStatResult result;
    // The node's data is taken to be a TElementInfo without a check; with no data the default
    // result (not complete, nothing missing) comes back.
    const auto *element = static_cast<const TElementInfo *>(consist.Data());
    if (!element)
        return result;
    // Names the file in a conversion error: the activity for the consist's
    // own figures, then each car's file.
    QString reading = activityFile;
    // Parse problems are reported only when neither `ignoreParseErrors` nor `silent` is set; e.g.
    // silent alone leaves only the signature check.
    const SIMISALoadOptions load = options.ignoreParseErrors || options.silent
        ? SIMISALoadOptions(SIMISALoadOption::CheckSignature)
        : SIMISALoadOption::CheckSignature | SIMISALoadOption::Report;
    try {
        result.stat.Name = element->Name;
        result.stat.FDurability = consistDurability(element->_ConsistDurab);
        result.stat.FMaxVelocity = velocityKmh(element->_ConsistMaxVel);
        result.stat.FMaxAcceleration = consistAcceleration(element->_ConsistCoef);

        // Cars are added in the children's order; a child without data is skipped and does not
        // stop the reading.
        for (TrmTreeNonViewNode *child = consist.GetFirstChild(); child;
             child = child->GetNextSibling()) {
            const auto *car = static_cast<const TElementInfo *>(child->Data());
            if (!car)
                continue;
            // The first missing car ends the reading with `complete` false; it is noted through
            // noteMissing, so `tell` and not `silent` decides the warning.
            if (!fileExists(car->FileName)) {
                noteMissing(result, car->FileName, options.tell);
                return result;
            }
            // `reading` is set before the load so a conversion error thrown while reading or
            // adding this car names its file.
            reading = resolvePath(car->FileName);
            TSIMISAParseMetadata status;
            // The tree is owned here and freed at the end of each pass; a null tree ends the
            // reading with `complete` false and no message from this function.
            const std::unique_ptr<TrmTreeNonView> tree(LoadSIMISAFile(reading, status, load));
            if (!tree)
                return result;
            AddCarToStat(result.stat, *tree, RemoveFileExt(QFileInfo(car->FileName).fileName()), false);
        }
    } catch (const EConvertError &e) {
        // The message is prefixed with the file being read, e.g. "…/car.eng: " followed by the
        // error text.
        noteConvertError(result, reading + QStringLiteral(": ") + e.message(), options.tell);
        return result;
    }
    // Reached only when every child with data was found and loaded.
    result.complete = true;
    return result;
}
