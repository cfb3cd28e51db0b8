// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The consist scheme window: the cars drawn from above and from the side at
// an adjustable scale (zoom track bar 10..150, scale = position / 10 pixels
// per metre), saved as a PNG image, with a legend of the colours. Its place
// and scale are kept in the settings (section "graphwindow").

#include "activity/consists/consiststat.h"

#include <QDialog>

class QAction;
class QLabel;
class QScrollArea;
class QSlider;
class WindowPlace;

class TfrmGraph : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGraph(const TWagonData &cars, QWidget *parent = nullptr);
    ~TfrmGraph() override;

    int zoomPosition() const;
    void setZoomPosition(int position);

    void actSaveExecute();
    void actLegendExecute();

    QSlider *zoom = nullptr;
    QAction *actSave = nullptr;
    QAction *actLegend = nullptr;
    QAction *actClose = nullptr;

private:
    class SchemeView;
    void retranslate();
    void writePlace();
    void showZoom();

    TWagonData m_cars;
    SchemeView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *lblZoom = nullptr;
    QLabel *lblZoomValue = nullptr;
    WindowPlace *m_place = nullptr;
    bool m_placeWritten = false;
};

// The legend of the scheme's colours, a small modal window.
class TfrmGraphLegend : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGraphLegend(QWidget *parent = nullptr);
};
