// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/checks/installationcheck.h"

#include "activity/walk/activitylist.h"
#include "core/msts/mstsvalues.h"
#include "operations/checks/orderedrun.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {


TActivityCheckResult checkActivity(TActWalker &walker, const TActData &act, bool recordReached)
{
    TActivityCheckResult result;
    result.activity = act.FullFileName;
    result.route = act.Route;
    // The same walker serves every activity of its worker, so it is cleared before each walk; an
    // EConvertError from the walk ends this row with its message as the error.
    walker.Clear();
    try {
        walker.WalkFile(act.FullFileName);
    } catch (const EConvertError &e) {
        result.error = e.message();
        return result;
    }
    const QList<TElementInfo *> &plain = walker.StructPlain();
    // No elements at all is taken as an activity that did not parse. The file is parsed once more,
    // check-only with the signature checked, only to put that parse's message in the row's error.
    if (plain.isEmpty()) {
        TSIMISAParseMetadata status;
        QString message;
        CheckSIMISAFile(act.FullFileName, status, message,
                        SIMISALoadOption::CheckSignature | SIMISALoadOption::CheckOnly);
        result.error = message;
        return result;
    }
    // Each entry of StructPlain counts once in total; missing takes those whose Exists is false,
    // and reached, when asked for, names every entry in the walk's order.
    result.total = int(plain.size());
    if (recordReached)
        result.reached.reserve(plain.size());
    for (const TElementInfo *el : plain) {
        if (!el->Exists)
            result.missing.append({el->ElType, el->FileName});
        if (recordReached)
            result.reached.append(el->FileName);
    }
    return result;
}

} // namespace

TInstallationCheck CheckInstallation(const QString &mstsDir, const TInstallationCheckOptions &options)
{
    TInstallationCheck outcome;
    TActivityList list;
    list.scan(mstsDir);
    const auto &acts = list.activities();
    const int count = int(acts.size());

    // A route's activities go to one worker, whose walker then parses the
    // route's services once; only a route holding a good part of the whole
    // is cut, so that every core stays busy to the end.
    const int perChunk = std::max(8, count / (2 * orderedrun::workerCount(options.workers)) + 1);
    std::vector<int> chunkStarts;
    // A chunk starts at item 0, after perChunk items, or where the route differs from the chunk's
    // first item; for example routes A, A, B with perChunk 8 give starts 0 and 2.
    for (int i = 0; i < count; ++i)
        if (chunkStarts.empty() || i - chunkStarts.back() >= perChunk ||
            acts[size_t(i)]->Route != acts[size_t(chunkStarts.back())]->Route)
            chunkStarts.push_back(i);

    // The feed is closed from the start with the full count, as run() requires when chunkStarts is
    // given.
    orderedrun::Feed feed(count, true);
    const bool finished = orderedrun::run<TActivityCheckResult>(
        feed, chunkStarts, options.workers,
        [&] {
            auto walker = std::make_shared<TActWalker>();
            walker->setMstsDir(mstsDir);
            walker->setQuiet(true);
            walker->CheckSet = options.checks;
            walker->setReuseAcrossWalks(true);
            return [walker, &acts, record = options.recordReached](int i) {
                return checkActivity(*walker, *acts[size_t(i)], record);
            };
        },
        [&](TActivityCheckResult &&r) {
            if (options.onActivity)
                options.onActivity(r);
            outcome.activities.append(std::move(r));
            if (options.onProgress)
                options.onProgress(int(outcome.activities.size()), count);
        },
        [&](int i) { return acts[size_t(i)]->FullFileName; });
    // On a cancel, activities holds only the results passed on before it.
    outcome.cancelled = !finished;
    return outcome;
}
