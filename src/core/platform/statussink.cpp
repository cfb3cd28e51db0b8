// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/statussink.h"

StatusSink::~StatusSink() = default;

namespace {

thread_local StatusSink *threadSink = nullptr;

} // namespace

StatusSink *statusSink()
{
    if (threadSink)
        return threadSink;
    // Until a front end installs its own: work runs without a word.
    static QuietStatusSink fallback;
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
