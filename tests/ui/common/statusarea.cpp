// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar of the windows that run work: what it shows while work runs
// must not widen its window.
#include "ui/common/statusarea.h"

#include <QProgressBar>
#include <QtTest>
#include <QtWidgets>

class TestStatusArea : public QObject
{
    Q_OBJECT

private slots:
    void workDoesNotWidenTheWindow_data();
    void workDoesNotWidenTheWindow();
};

// Two rows of the same check: without the stop link and with it, so the link's width is part of
// the second case only.
void TestStatusArea::workDoesNotWidenTheWindow_data()
{
    QTest::addColumn<bool>("cancellable");
    QTest::newRow("progress") << false;
    QTest::newRow("progress with the stop link") << true;
}

void TestStatusArea::workDoesNotWidenTheWindow()
{
    QFETCH(bool, cancellable);
    // The installer's bar, at the installer's designed width.
    QWidget window;
    StatusArea::Options look;
    // Panel 0 is given all the spare width and panel 2 none, so the long texts have to be squeezed
    // into what the layout leaves rather than grow the bar.
    look.stretch[0] = 1;
    look.stretch[2] = 0;
    look.sizeGrip = false;
    look.cancelLink = true;
    auto *status = new StatusArea(&window, look);
    status->setCancelText(QStringLiteral("Stop"));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(new QWidget(&window), 1);
    layout->addWidget(status);
    window.resize(640, 480);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    if (cancellable)
        status->cancelableBegin();
    status->ShowStatus(QStringLiteral("Installing the files of the package into the working folder"), 0);
    status->ShowStatus(QStringLiteral("ROUTES/LESNAYA/ACTIVITIES/a_rather_long_activity_name.act"), 1);
    status->progressBegin(10);
    status->progressSet(5);
    QVERIFY(status->progressBar()->isVisible());
    // Lets the pending layout requests run, so that the width read next reflects the texts and the
    // progress bar just shown.
    QCoreApplication::processEvents();
    QCOMPARE(window.width(), 640);
    // The window could keep 640 px for now and still have a larger minimum, which would widen it
    // at the next layout; this catches that case.
    QVERIFY(window.minimumSizeHint().width() <= 640);

    status->progressEnd();
    if (cancellable)
        status->cancelableEnd();
    status->ClearStatus();
    // Clearing must not leave the bar at a size that moved the window either.
    QCOMPARE(window.width(), 640);
}

QTEST_MAIN(TestStatusArea)
#include "statusarea.moc"
