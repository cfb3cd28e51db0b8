// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/frmgraph.h"

#include "activity/consists/consistscheme.h"
#include "core/config/appconfigurator.h"
#include "core/config/dialogfolders.h"
#include "core/platform/prompter.h"
#include "render/consistschemepainter.h"
#include "text/textformat.h"
#include "ui/common/dialogparts.h"
#include "ui/common/namedaction.h"
#include "ui/common/uiicons.h"
#include "ui/common/retranslator.h"
#include "ui/common/windowplace.h"
#include "ui/common/windowtexts.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

namespace {
// Shows a consist's cars in a scroll area. The inner SchemeView fixes its size to
// scheme::schemeSize() at the slider's position and paints through render::paintConsistScheme().
// The slider drives both the view and the scale label. The starting scale is read from the
// settings and turned into a slider position. writePlace(), called from the destructor, stores the
// window place and the current scale once. Saving renders a PNG at the current position, and the
// legend dialog shows the three car colours with two lines of text. DesignedSize is the size
// handed to WindowPlace.
const QSize DesignedSize(640, 300);
} // namespace

class TfrmGraph::SchemeView : public QWidget
{
public:
    // Points at the dialog's own copy of the cars, not at the caller's data.
    SchemeView(const TWagonData *cars, QWidget *parent) : QWidget(parent), m_cars(cars) {}
    void setPosition(int position)
    {
        m_position = position;
        // A fixed size equal to the scheme lets the scroll area, which does not resize its widget,
        // show scroll bars once the scheme outgrows the window.
        setFixedSize(scheme::schemeSize(*m_cars, m_position));
        update();
    }
    int position() const { return m_position; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The window colour is passed so that the scheme's background matches the dialog's
        // palette.
        render::paintConsistScheme(p, *m_cars, m_position, palette().color(QPalette::Window));
    }

private:
    const TWagonData *m_cars;
    int m_position = 80;
};

// m_cars is a copy, so the caller's data may change or go away while the window is open.
TfrmGraph::TfrmGraph(const TWagonData &cars, QWidget *parent) : QDialog(parent), m_cars(cars)
{
    windowtexts::setUpDialog(this, QStringLiteral("TfrmGraph"));

    actSave = newAction(this, "actSave", uiicons::Save, QKeySequence(Qt::CTRL | Qt::Key_S));
    actLegend = newAction(this, "actLegend", uiicons::Legend, QKeySequence(Qt::CTRL | Qt::Key_L));
    actClose = newAction(this, "actClose", uiicons::Exit, QKeySequence(Qt::ALT | Qt::Key_F4));
    addActions({actSave, actLegend, actClose});
    connect(actSave, &QAction::triggered, this, &TfrmGraph::actSaveExecute);
    connect(actLegend, &QAction::triggered, this, &TfrmGraph::actLegendExecute);
    connect(actClose, &QAction::triggered, this, &QDialog::accept);

    auto *menuBar = new QMenuBar(this);
    dialogparts::addCommandMenu(menuBar, "mnuScheme", "Scheme", {actSave, actLegend}, actClose);

    lblZoom = new QLabel(this);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    zoom = new QSlider(Qt::Horizontal, this);
    zoom->setObjectName(QStringLiteral("zoom"));
    // Slider positions are not the scale itself; zoomOfPosition() and positionOfZoom() convert
    // between the two.
    zoom->setRange(scheme::MinZoomPosition, scheme::MaxZoomPosition);
    zoom->setTickPosition(QSlider::TicksBelow);
    zoom->setTickInterval(10);
    m_view = new SchemeView(&m_cars, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    // The view keeps its own fixed size, and the scroll area only scrolls it.
    m_scroll->setWidgetResizable(false);

    auto *zoomRow = new QHBoxLayout;
    zoomRow->addWidget(lblZoom);
    zoomRow->addWidget(zoom, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(zoomRow);
    layout->addWidget(m_scroll, 1);

    // The scale beside the slider, as the legend names it.
    lblZoomValue = new QLabel(this);
    lblZoomValue->setObjectName(QStringLiteral("lblZoomValue"));
    // Wide enough for a scale such as 15.0, so the row does not shift as the value changes.
    lblZoomValue->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("15.0")) + 4);
    zoomRow->addWidget(lblZoomValue);
    // Every slider move resizes and repaints the view and relabels the scale.
    connect(zoom, &QSlider::valueChanged, this, [this](int position) {
        m_view->setPosition(position);
        showZoom();
    });

    // Place and scale from the settings.
    m_place = new WindowPlace(this, IniSections::graphWindow(), DesignedSize, QSize(320, 200));
    // The scale is read from the graphwindow section, with scheme::DefaultZoom when none is
    // stored.
    const double s = AppConfig.Ini().readFloat(IniSections::graphWindow(), QStringLiteral("zoom"),
                                               scheme::DefaultZoom);
    const int position = scheme::positionOfZoom(s);
    // setValue() emits valueChanged only when the value differs from the slider's current one, so
    // the view and the label are set explicitly as well.
    zoom->setValue(position);
    m_view->setPosition(position);
    showZoom();
    Retranslator::translate(this, [this] { retranslate(); });
}

TfrmGraph::~TfrmGraph()
{
    // Saves place and scale however the dialog is closed.
    writePlace();
}

void TfrmGraph::writePlace()
{
    // The flag keeps place and scale from being written more than once.
    if (m_placeWritten)
        return;
    m_placeWritten = true;
    m_place->save();
    // The scale, not the slider position, is stored, and it is turned back into a position on the
    // next opening.
    AppConfig.Ini().writeFloat(IniSections::graphWindow(), QStringLiteral("zoom"),
                               scheme::zoomOfPosition(zoom->value()));
}

int TfrmGraph::zoomPosition() const
{
    return zoom->value();
}

void TfrmGraph::setZoomPosition(int position)
{
    zoom->setValue(position);
}

void TfrmGraph::actSaveExecute()
{
    const QString fileName = prompter()->chooseSaveFile(
        windowtexts::text("TfrmGraph.dlgSave.text", QString()),
        DialogFolders::start(DialogFolders::images()),
        windowtexts::text("TfrmGraph.dlgSave.item0", QStringLiteral("PNG images"))
            + QLatin1String(" (*.png)"));
    if (fileName.isEmpty())
        return;
    DialogFolders::remember(DialogFolders::images(), fileName);
    QString error;
    // The image is drawn at the slider's current position, the same scale as on screen.
    if (!render::saveConsistSchemePng(m_cars, zoom->value(), fileName, &error))
        prompter()->message(PromptIcon::Error, fileName + QLatin1String(": ") + error);
}

void TfrmGraph::actLegendExecute()
{
    TfrmGraphLegend dlg(this);
    dlg.exec();
}

void TfrmGraph::retranslate()
{
    windowtexts::translateWindow(this);
    showZoom(); // the decimal separator follows the language
}

void TfrmGraph::showZoom()
{
    // The scale is shown with one decimal place.
    lblZoomValue->setText(fmt(QStringLiteral("%.1f"), scheme::zoomOfPosition(zoom->value())));
}

// ---------------------------------------------------------------------------

TfrmGraphLegend::TfrmGraphLegend(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmGraphLegend"));
    auto *grid = new QGridLayout(this);
    // Row i's swatch shows colors[i] beside text lbl(i+1): the engine, freight and carriage
    // colours in that order.
    const scheme::Rgb colors[3] = {scheme::EngineColor, scheme::FreightColor, scheme::CarriageColor};
    for (int i = 0; i < 3; ++i) {
        auto *swatch = new QLabel(this);
        swatch->setFixedSize(36, 18);
        swatch->setAutoFillBackground(true);
        QPalette pal = swatch->palette();
        pal.setColor(QPalette::Window, QColor(colors[i].r, colors[i].g, colors[i].b));
        swatch->setPalette(pal);
        auto *text = new QLabel(windowtexts::text(
                                    QStringLiteral("TfrmGraphLegend.lbl%1.text").arg(i + 1)),
                                this);
        grid->addWidget(swatch, i, 0);
        grid->addWidget(text, i, 1);
    }
    // Rows 3 and 4 hold the texts lbl4 and lbl5 across both columns, wrapped.
    for (int i = 3; i < 5; ++i) {
        auto *text = new QLabel(windowtexts::text(
                                    QStringLiteral("TfrmGraphLegend.lbl%1.text").arg(i + 1)),
                                this);
        text->setWordWrap(true);
        grid->addWidget(text, i, 0, 1, 2);
    }
    QPushButton *ok = dialogparts::newOkButton(this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(ok, 5, 0, 1, 2, Qt::AlignRight);
    // Wide enough that the two sentences stay on one or two lines.
    setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    // Only this call translates the window's own texts; the labels were fetched by key when built,
    // and no Retranslator is attached.
    windowtexts::translateWindow(this, QStringLiteral("TfrmGraphLegend"));
}
