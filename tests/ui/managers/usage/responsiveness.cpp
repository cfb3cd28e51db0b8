// SPDX-License-Identifier: GPL-3.0-or-later
// The windows stay responsive while the usage index is built: on a generated
// installation of 600 activities the health window and the consist
// manager with its activity counts fill while a zero-interval timer records
// how long the event loop went without running. The longest gap is printed
// and must stay under a tenth of a second. Stopping a fill leaves what was
// walked and makes the window usable again.
#include "support/uitestenv.h"

#include "core/i18n/tsimodule.h"
#include "ui/common/statusarea.h"
#include "ui/common/usagebuild.h"
#include "ui/managers/consists/frmconsists.h"
#include "ui/managers/usage/frmhealth.h"

#include <QtTest>
#include <QtWidgets>

class TestUsageResponsiveness : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void healthWindowFillsWithoutStalling();
    void consistCountsFillWithoutStalling();
    void stoppingTheHealthFillKeepsWhatWasWalked();

private:
    std::unique_ptr<TTsiModule> m_module;
    QTemporaryDir m_dir;
    QString m_msts;
};

namespace {

// The longest time between two runs of the event loop while it lives.
class GapMeter
{
public:
    GapMeter()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.restart());
        });
        m_clock.start();
        m_timer.start();
    }
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

constexpr qint64 LongestGapMs = 100;

} // namespace

void TestUsageResponsiveness::initTestCase()
{
    m_module = std::make_unique<TTsiModule>(QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"));
    m_module->setActiveLanguage(TTsiModule::ENGLISH);
    QVERIFY(m_dir.isValid());
    m_msts = m_dir.filePath(QStringLiteral("msts"));
    const int rc = QProcess::execute(
        QStringLiteral(VELNOR_BIN_DIR "/gen-installation"),
        {QStringLiteral("--out"), m_msts, QStringLiteral("--routes"), QStringLiteral("10"),
         QStringLiteral("--activities"), QStringLiteral("600"), QStringLiteral("--services"),
         QStringLiteral("4000"), QStringLiteral("--consists"), QStringLiteral("1500"),
         QStringLiteral("--stock"), QStringLiteral("800"), QStringLiteral("--saves"), QStringLiteral("0")});
    QCOMPARE(rc, 0);
}

void TestUsageResponsiveness::healthWindowFillsWithoutStalling()
{
    UiTestEnv env({});
    AppConfig.MSTSDir = m_msts;
    UsageBuild::instance().invalidate();
    TfrmHealth w({});
    GapMeter meter;
    w.show();
    QVERIFY(QTest::qWaitFor([&w] { return w.filling(); }, 5000));
    QVERIFY(QTest::qWaitFor([&w] { return !w.filling(); }, 60000));
    QCOMPARE(w.shownActivities().size(), 600);
    qInfo("health window: longest event-loop gap %lld ms", meter.longestMs());
    QVERIFY2(meter.longestMs() < LongestGapMs, qPrintable(QString::number(meter.longestMs())));
}

void TestUsageResponsiveness::consistCountsFillWithoutStalling()
{
    UiTestEnv env({});
    AppConfig.MSTSDir = m_msts;
    AppConfig.statInConMan = true;
    UsageBuild::instance().invalidate();
    TfrmConsists w(nullptr, {});
    GapMeter meter;
    w.show();
    QVERIFY(QTest::qWaitFor(
        [&w] { return !w.list().all().empty() && w.activityCount(w.list().all().front().get()) >= 0; },
        60000));
    qInfo("consist manager: longest event-loop gap %lld ms", meter.longestMs());
    QVERIFY2(meter.longestMs() < LongestGapMs, qPrintable(QString::number(meter.longestMs())));
}

void TestUsageResponsiveness::stoppingTheHealthFillKeepsWhatWasWalked()
{
    UiTestEnv env({});
    AppConfig.MSTSDir = m_msts;
    UsageBuild::instance().invalidate();
    TfrmHealth w({});
    w.show();
    QVERIFY(QTest::qWaitFor([&w] { return w.filling(); }, 5000));
    QVERIFY(!w.actRefr->isEnabled());
    emit w.statusArea()->cancelLink()->linkActivated(QStringLiteral("stop"));
    QVERIFY(QTest::qWaitFor([&w] { return !w.filling(); }, 30000));
    QVERIFY(w.shownActivities().size() < 600);
    QVERIFY(w.actRefr->isEnabled());
    // A stopped build is no index to share.
    QVERIFY(!TUsageIndexCache::instance().current(m_msts));
}

QTEST_MAIN(TestUsageResponsiveness)
#include "responsiveness.moc"
