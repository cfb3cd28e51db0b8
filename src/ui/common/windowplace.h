// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's place in its section of the settings file, the same for every
// window: "x" and "y" are its outer left and top, "w" and "h" its outer width
// and height (frame included), in screen pixels. Missing keys give the
// designed size, centred in the primary screen's work area or at the designed
// position.
//
// The decoration's size is known only once the window is on screen: until
// then the stored outer size is taken as the client size; at the first
// showing the client is made smaller by the decoration, so that the frame
// again has the stored size.

#include "core/config/appconfigurator.h"

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

class WindowPlace : public QObject
{
public:
    // Places `window` (a child of it; not owned otherwise) from `section`,
    // never smaller than `minimum`.
    WindowPlace(QWidget *window, const QString &section, const QSize &designedSize,
                const QSize &minimum, std::optional<QPoint> designedPos = {});

    // Writes the window's place now. Returns false when the settings file
    // could not be written.
    bool save() const;

    // The client rectangle that gives a frame of `place` with a decoration of
    // `frame`, never smaller than `minimum`.
    static QRect clientFor(const TWindowPlace &place, const QMargins &frame, const QSize &minimum);
    // The place of a window whose outer rectangle is `frameGeometry`.
    static TWindowPlace placeOf(const QRect &frameGeometry);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitToFrame();

    QWidget *m_window;
    QString m_section;
    QSize m_minimum;
    TWindowPlace m_place;
    bool m_fitted = false;
};
