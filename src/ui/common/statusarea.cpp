// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/statusarea.h"

#include "ui/common/waitcursor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {
// Panels of 300, 150 and 50 pixels at the least.
constexpr int PanelWidths[3] = {300, 150, 50};
// Long enough to be read after looking back from the work.
constexpr int AnnounceMs = 10000;
} // namespace

StatusArea::StatusArea(QWidget *parent) : StatusArea(parent, Options{}) {}

StatusArea::StatusArea(QWidget *parent, const Options &options)
    : QStatusBar(parent), m_options(options)
{
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(options.sizeGrip);
    if (options.cancelLink) {
        m_cancelLink = new QLabel(this);
        m_cancelLink->setObjectName(QStringLiteral("lblCancel"));
        m_cancelLink->setTextFormat(Qt::RichText);
        m_cancelLink->setContentsMargins(2, 0, 4, 0);
        m_cancelLink->hide();
        connect(m_cancelLink, &QLabel::linkActivated, this, [this] { m_cancelled = true; });
        addWidget(m_cancelLink);
    }
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("panel%1").arg(i));
        m_panels[i]->setContentsMargins(2, 0, 2, 0);
        m_panels[i]->setTextFormat(Qt::PlainText);
        m_panels[i]->setMinimumWidth(PanelWidths[i]);
    }
    m_panel1 = new QWidget(this);
    auto *row = new QHBoxLayout(m_panel1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_progress = new QProgressBar(m_panel1);
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    m_progress->setTextVisible(false);
    m_progress->setFixedWidth(PanelWidths[1]);
    m_progress->setMaximumHeight(fontMetrics().height() + 2);
    m_progress->hide();
    row->addWidget(m_progress);
    row->addWidget(m_panels[1], 1);
    addWidget(m_panels[0], options.stretch[0]);
    addWidget(m_panel1, options.stretch[1]);
    addWidget(m_panels[2], options.stretch[2]);
}

StatusArea::~StatusArea() = default;

QString StatusArea::text(int panel) const
{
    return panel >= 0 && panel < 3 ? m_panels[panel]->text() : QString();
}

void StatusArea::setText(int panel, const QString &text)
{
    if (panel >= 0 && panel < 3)
        m_panels[panel]->setText(text);
}

void StatusArea::setRestingText(std::function<QString()> text)
{
    m_restingText = std::move(text);
}

void StatusArea::announce(const QString &text)
{
    // In panel 0, not as the bar's temporary message, which leaves the panels
    // showing beneath it in a dialog's bar; the resting text comes back after.
    QLabel *panel = m_panels[0];
    panel->setText(text);
    QTimer::singleShot(AnnounceMs, panel, [this, panel, text] {
        if (panel->text() == text)
            panel->setText(m_restingText ? m_restingText() : QString());
    });
}

void StatusArea::setCancelText(const QString &text)
{
    if (m_cancelLink)
        m_cancelLink->setText(QStringLiteral("<a href=\"stop\">%1</a>").arg(text.toHtmlEscaped()));
}

void StatusArea::ShowStatus(const QString &text, int panel)
{
    setText(panel, text);
    emit statusShown(panel);
    if (m_options.waitCursorWhileShown && !m_waitCursor)
        m_waitCursor = std::make_unique<WaitCursor>();
    processEvents();
}

void StatusArea::ClearStatus()
{
    m_panels[0]->setText(m_restingText ? m_restingText() : QString());
    m_panels[1]->clear();
    emit statusShown(-1);
    processEvents();
    m_waitCursor.reset();
}

void StatusArea::progressBegin(int maximum)
{
    m_progress->setRange(0, std::max(maximum, 0));
    m_progress->setValue(0);
    // The bar takes the file panel's place in the width the window must
    // keep, so that showing it does not widen the window.
    m_panels[1]->setMinimumWidth(1);
    m_progress->show();
    processEvents();
}

void StatusArea::progressSet(int position)
{
    m_progress->setValue(position);
    processEvents();
}

void StatusArea::progressStep()
{
    progressSet(m_progress->value() + 1);
}

void StatusArea::progressEnd()
{
    m_progress->hide();
    m_progress->reset();
    m_panels[1]->setMinimumWidth(PanelWidths[1]);
}

void StatusArea::cancelableBegin()
{
    m_cancelled = false;
    m_cancellable = true;
    if (!m_cancelLink)
        return;
    placePanels(true);
    m_cancelLink->show();
}

bool StatusArea::cancelablePoll()
{
    processEvents();
    return m_cancelled;
}

void StatusArea::cancelableEnd()
{
    m_cancelled = false;
    m_cancellable = false;
    if (!m_cancelLink)
        return;
    m_cancelLink->hide();
    placePanels(false);
}

void StatusArea::processEvents()
{
    QApplication::processEvents();
}

void StatusArea::placePanels(bool cancellable)
{
    // While cancellable work runs the link takes panel 0's place and panel 1
    // gets the rest of the bar.
    m_panels[0]->setMinimumWidth(cancellable ? 0 : PanelWidths[0]);
    removeWidget(m_panel1);
    insertWidget(cancellable ? 1 : 2, m_panel1, cancellable ? 10 : m_options.stretch[1]);
    // After the move: the bar's new layout leaves the other panels hidden.
    m_panel1->show();
    m_panels[0]->setVisible(!cancellable);
    m_panels[2]->show();
}
