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

thread_local StatusSink *threadSink = nullptr;

} // namespace

StatusSink *statusSink()
{
    if (threadSink)
        return threadSink;
    static SilentStatusSink fallback;
    return ProcessWide<StatusSink>::get(&fallback);
}

ThreadStatusSinkScope::ThreadStatusSinkScope(StatusSink *sink) : m_previous(threadSink)
{
    threadSink = sink;
}

ThreadStatusSinkScope::~ThreadStatusSinkScope()
{
    threadSink = m_previous;
}

void setStatusSink(StatusSink *sink)
{
    ProcessWide<StatusSink>::set(sink);
}
