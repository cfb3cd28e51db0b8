// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status bar of a window that runs long work, and that window's
// StatusSink: three text panels (0 the operation, 1 the file being worked
// on, 2 a count or the like), a progress bar beside panel 1 while work runs
// and, where the window's work can be stopped, a "stop" link at the left end
// that takes panel 0's place while cancellable work runs.
//
// The window installs it with StatusSinkScope (or setStatusSink) while its
// work runs; operations then report into it.

#include "core/platform/statussink.h"

#include <QStatusBar>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class WaitCursor;

class StatusArea : public QStatusBar, public StatusSink
{
    Q_OBJECT

public:
    struct Options
    {
        // How the spare width is shared among the three panels.
        int stretch[3] = {0, 0, 1};
        // A stop link for cancellable work; without it the work cannot be
        // stopped from this window (cancelablePoll() stays false).
        bool cancelLink = false;
        // Status text means work is running: the wait cursor shows from
        // ShowStatus() until ClearStatus().
        bool waitCursorWhileShown = false;
        bool sizeGrip = true;
    };

    explicit StatusArea(QWidget *parent);
    StatusArea(QWidget *parent, const Options &options);
    ~StatusArea() override;

    QString text(int panel) const;
    // Sets a panel's text without it counting as a work step (no events run,
    // no statusShown()).
    void setText(int panel, const QString &text);
    // Panel 0's text after ClearStatus() (empty when not set).
    void setRestingText(std::function<QString()> text);
    // Says that an action finished: the text in panel 0 for a few seconds,
    // then the resting text again (unless other work wrote there meanwhile).
    void announce(const QString &text);
    // The link's text (retranslated by the owner); null without a link.
    QLabel *cancelLink() const { return m_cancelLink; }
    void setCancelText(const QString &text);
    QProgressBar *progressBar() const { return m_progress; }
    // Between cancelableBegin() and cancelableEnd().
    bool cancellableRunning() const { return m_cancellable; }

    // StatusSink.
    void ShowStatus(const QString &text, int panel) override;
    void ClearStatus() override;
    void progressBegin(int maximum) override;
    void progressSet(int position) override;
    void progressStep() override;
    void progressEnd() override;
    void cancelableBegin() override;
    bool cancelablePoll() override;
    void cancelableEnd() override;
    void processEvents() override;

signals:
    // A work step wrote `panel` through the sink (-1: ClearStatus()).
    void statusShown(int panel);

private:
    void placePanels(bool cancellable);

    Options m_options;
    QLabel *m_panels[3] = {};
    QWidget *m_panel1 = nullptr; // panel 1 with the progress bar beside it
    QProgressBar *m_progress = nullptr;
    QLabel *m_cancelLink = nullptr;
    bool m_cancelled = false;
    bool m_cancellable = false;
    std::function<QString()> m_restingText;
    std::unique_ptr<WaitCursor> m_waitCursor;
};
