#include "data/connection.h"
#include "operations/dashboard/dashboard_service.h"
#include "support/commission_fixture.h"

#include <QtTest>

#include <exception>
#include <memory>

// The dashboard's reads over a real database file, on India's clock with "now" fixed.
class DashboardServiceTest : public QObject {
    Q_OBJECT

private slots:
    // A read begun before the page that shows it exists gives what a read asked for then would.
    void a_read_started_ahead_gives_the_figures_of_a_read_asked_now()
    {
        CommissionFixture f;
        const qint64 doctor = f.doctor("Mehta", 10.0);
        const qint64 asha = f.db.add_patient("Asha", "Rao");
        f.report_on(f.db.add_sample(asha, doctor), asha, f.db.add_test("CBC", 1500.0), "2026-06-15 08:00:00");
        const std::function<QVariant()> started = f.dashboard.figures_read_started(DashboardService::EVERY_GROUP);
        QVERIFY(started);
        const auto ahead = started().value<DashboardFigures>();
        const auto now = f.dashboard.figures_read(DashboardService::EVERY_GROUP)().value<DashboardFigures>();
        QCOMPARE(ahead.counts.value(QStringLiteral("patients")), 1);
        QCOMPARE(ahead.revenue, 1500.0);
        QVERIFY(!ahead.daily_revenue.isEmpty());
        QVERIFY(ahead == now);
    }

    // The page takes a failed read's error as it takes its own read's: an empty set of figures
    // would draw a dashboard of zeros instead.
    void a_failed_read_started_ahead_reaches_the_one_who_waits()
    {
        CommissionFixture f;
        f.db.conn().execute(QStringLiteral("DROP TABLE reports"));
        f.db.conn().commit();
        const std::function<QVariant()> started = f.dashboard.figures_read_started(DashboardService::EVERY_GROUP);
        QVERIFY(started);
        bool failed = false;
        try {
            started();
        } catch (const std::exception&) {
            failed = true;
        }
        QVERIFY(failed);
    }

    void a_database_without_a_file_starts_no_read()
    {
        const std::unique_ptr<Db> memory = Db::open(QStringLiteral(":memory:"));
        QVERIFY(!DashboardService(*memory).figures_read_started(DashboardService::EVERY_GROUP));
    }
};

QTEST_GUILESS_MAIN(DashboardServiceTest)
#include "test_dashboard_service.moc"
