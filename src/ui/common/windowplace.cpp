// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/windowplace.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

// Reads the stored place, sizes and moves the window, then watches its events. The fit to the real
// decoration must wait for the first Show.
WindowPlace::WindowPlace(QWidget *window, const QString &section, const QSize &designedSize,
                         const QSize &minimum, std::optional<QPoint> designedPos)
    : QObject(window), m_window(window), m_section(section), m_minimum(minimum)
{
    const QScreen *screen = QApplication::primaryScreen();
    // Without a primary screen, a 1024×768 work area is used for centring the designed size.
    const QSize work = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    m_place = AppConfig.ReadWindowPlace(section, designedSize, work, designedPos);
    // No margins yet: the stored outer size serves as the client size until fitToFrame learns the
    // decoration.
    const QRect client = clientFor(m_place, QMargins(), m_minimum);
    window->resize(client.size());
    // move() places a top-level window by its frame.
    window->move(m_place.x, m_place.y);
    window->installEventFilter(this);
}

QRect WindowPlace::clientFor(const TWindowPlace &place, const QMargins &frame, const QSize &minimum)
{
    // The margins are subtracted and each side is then raised to the minimum. For example, a place
    // of 800×600 with margins (8,31,8,8) and a minimum of 300×200 gives a client of 784×561 at
    // x+8, y+31.
    const QSize size(qMax(place.w - frame.left() - frame.right(), minimum.width()),
                     qMax(place.h - frame.top() - frame.bottom(), minimum.height()));
    return QRect(QPoint(place.x + frame.left(), place.y + frame.top()), size);
}

TWindowPlace WindowPlace::placeOf(const QRect &frameGeometry)
{
    TWindowPlace place;
    place.x = frameGeometry.x();
    place.y = frameGeometry.y();
    place.w = frameGeometry.width();
    place.h = frameGeometry.height();
    return place;
}

bool WindowPlace::save() const
{
    return AppConfig.WriteWindowPlace(m_section, placeOf(m_window->frameGeometry()));
}

// The zero-delay timer runs fitToFrame from the event loop after the Show has been handled. Every
// event is still passed on.
bool WindowPlace::eventFilter(QObject *watched, QEvent *event)
{
    // The window manager adds the frame after the window is shown.
    if (!m_fitted && watched == m_window && event->type() == QEvent::Show)
        QTimer::singleShot(0, this, &WindowPlace::fitToFrame);
    return QObject::eventFilter(watched, event);
}

void WindowPlace::fitToFrame()
{
    if (m_fitted || !m_window->isVisible())
        return;
    // The flag is set before the checks, so the fit is tried at most once, even when a check below
    // stops it.
    m_fitted = true;
    // Only a window still at the size it was given here: one sized since keeps it.
    if (m_window->size() != clientFor(m_place, QMargins(), m_minimum).size())
        return;
    const QRect frame = m_window->frameGeometry();
    const QRect client = m_window->geometry();
    // right() and bottom() are each one less than the outer edge on both rectangles, so the
    // offsets cancel and each margin is the true decoration width.
    const QMargins deco(client.left() - frame.left(), client.top() - frame.top(),
                        frame.right() - client.right(), frame.bottom() - client.bottom());
    // A window without decoration already has a frame of the stored size.
    if (deco.isNull())
        return;
    m_window->resize(clientFor(m_place, deco, m_minimum).size());
}
