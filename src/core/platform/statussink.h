// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where long work reports: status texts, progress steps and the cancel flag.
// The main window's status area implements it and installs itself;
// velnor-cli's sink shows no status and never cancels; tests record.
// Operations report through statusSink() and so run headless.
//
// Questions and messages go through the Prompter (prompter.h) instead.

#include "core/platform/processwide.h"

#include <QString>

class StatusSink
{
public:
    virtual ~StatusSink();

    // Status text in a panel of the status area (0 the operation, 1 the file
    // being worked on); also lets pending events run. ClearStatus() empties
    // panels 0 and 1.
    virtual void ShowStatus(const QString &text, int panel) = 0;
    virtual void ClearStatus() = 0;
    // Progress of long work: begin with the number of steps, then step or set
    // the position, then end (hides the bar). A step lets pending events run.
    virtual void progressBegin(int maximum) = 0;
    virtual void progressSet(int position) = 0;
    virtual void progressStep() = 0;
    virtual void progressEnd() = 0;
    // Cancellable work: cancelableBegin() shows the cancel control and clears
    // the flag, cancelablePoll() lets pending events run and is true once the
    // user asked to stop, cancelableEnd() hides the control.
    virtual void cancelableBegin() = 0;
    virtual bool cancelablePoll() = 0;
    virtual void cancelableEnd() = 0;
    // Lets pending events run (the window stays alive during long work).
    virtual void processEvents() = 0;
};

// Shows nothing and never cancels: the fallback below, and the base of sinks
// that only answer the cancel flag.
class QuietStatusSink : public StatusSink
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

// The process-wide sink. Never null: until one is installed a sink that
// shows nothing and never cancels is used. setStatusSink() does not take
// ownership; pass nullptr to go back to the fallback.
StatusSink *statusSink();
void setStatusSink(StatusSink *sink);

// Installs a sink for the life of a scope and restores the previous one.
using StatusSinkScope = ProcessWide<StatusSink>::Scope;

// Installs a sink for the calling thread only, for the life of the scope:
// work moved to a worker thread reports there instead of into a window
// that only its own thread may touch. It wins over the process-wide one on
// that thread; `sink` must be safe to call from it.
class ThreadStatusSinkScope
{
public:
    explicit ThreadStatusSinkScope(StatusSink *sink);
    ~ThreadStatusSinkScope();
    ThreadStatusSinkScope(const ThreadStatusSinkScope &) = delete;
    ThreadStatusSinkScope &operator=(const ThreadStatusSinkScope &) = delete;

private:
    StatusSink *m_previous;
};
