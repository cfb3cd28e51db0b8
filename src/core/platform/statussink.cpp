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

StatusSink *g_sink = nullptr;

} // namespace

StatusSink *statusSink()
{
    static SilentStatusSink fallback;
    return g_sink ? g_sink : &fallback;
}

void setStatusSink(StatusSink *sink)
{
    g_sink = sink;
}

StatusSinkScope::StatusSinkScope(StatusSink *sink) : m_previous(g_sink)
{
    g_sink = sink;
}

StatusSinkScope::~StatusSinkScope()
{
    g_sink = m_previous;
}
