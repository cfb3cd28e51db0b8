// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/statussink.h"

StatusSink::~StatusSink() = default;

namespace {

// Until a front end installs its own: work runs without a word.
class SilentStatusSink final : public StatusSink
{
public:
    void ShowStatus(const QString &, int) override {}
    void ClearStatus() override {}
    void progressBegin(int) override {}
    void progressSet(int) override {}
    void progressStep() override {}
    void progressEnd() override {}
    void cancelableBegin() override {}
    bool cancelablePoll() override { return false; }
    void cancelableEnd() override {}
    void processEvents() override {}
};

} // namespace

StatusSink *statusSink()
{
    static SilentStatusSink fallback;
    return ProcessWide<StatusSink>::get(&fallback);
}

void setStatusSink(StatusSink *sink)
{
    ProcessWide<StatusSink>::set(sink);
}
