/*
 * Checks the figures of the statistics overview on a database of its own, with the clock and the
 * time zone fixed so that "today" is the same on every run. An empty database must give zeros. A
 * missing table counts as zero where the figure is guarded, and is an error where it is not, as
 * with patients.
 */
#include "data/connection.h"
#include "data/repositories/stats_clock.h"
#include "support/repo_database.h"
#include "support/time_zone.h"
#include "unwired/services/facade/stats_service.h"

#include <QTest>

#include <memory>

namespace {

const QStringList kFigures = {"patients",           "reports",           "doctors",          "clinics",
                              "pathologists",       "samples",           "diagnostic_tests", "test_categories",
                              "collection_centers", "sample_collectors", "revenue",          "today_actions"};

}  // namespace

class TestStatsService : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void empty_database_gives_twelve_zeros();
    void a_missing_guarded_table_counts_zero_data();
    void a_missing_guarded_table_counts_zero();
    void a_missing_patients_table_is_an_error();

private:
    std::unique_ptr<TimeZoneForTest> zone_;
    std::unique_ptr<FixedStatsClock> clock_;
    std::unique_ptr<RepoDatabase> db_;
};

void TestStatsService::init()
{
    // In this notation the sign is reversed: "IST-5:30" lies 5 hours 30 minutes ahead of UTC, so
    // the clock's 06:00 UTC is 11:30 local time on 1 March.
    zone_ = std::make_unique<TimeZoneForTest>("IST-5:30");
    clock_ = std::make_unique<FixedStatsClock>(QDateTime::fromString("2026-03-01T06:00:00Z", Qt::ISODate));
    db_ = std::make_unique<RepoDatabase>();
}

void TestStatsService::cleanup()
{
    // Taken down in the reverse order of init(), so the clock and zone stay fixed for as long as
    // the database exists.
    db_.reset();
    clock_.reset();
    zone_.reset();
}

void TestStatsService::empty_database_gives_twelve_zeros()
{
    const Record overview = StatsService().overview();
    // The number of keys is checked as well, because a figure that is absent would also read as 0.
    QCOMPARE(overview.keys().size(), 12);
    for (const QString& figure : kFigures) QCOMPARE(overview.value(figure).toInt(), 0);
}

void TestStatsService::a_missing_guarded_table_counts_zero_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("figure");
    QTest::newRow("doctors") << "doctors"
                             << "doctors";
    QTest::newRow("sample collectors") << "sample_collectors"
                                       << "sample_collectors";
    // Here the table and the figure have different names: today_actions is counted from
    // activity_log.
    QTest::newRow("activity log") << "activity_log"
                                  << "today_actions";
}

void TestStatsService::a_missing_guarded_table_counts_zero()
{
    QFETCH(QString, table);
    QFETCH(QString, figure);
    const qint64 test = db_->add_test(QStringLiteral("CBC"), 300);
    db_->add_report(db_->add_patient(), test);
    db_->add_doctor(QStringLiteral("Dr. Khan"));
    // Half an hour before the fixed local time and on the same day, so it counts among today's
    // actions.
    db_->conn().execute(
        QStringLiteral("INSERT INTO activity_log (username, action, timestamp) "
                       "VALUES ('amna', 'login', '2026-03-01T11:00:00')"));
    db_->conn().execute(QStringLiteral("INSERT INTO sample_collectors (first_name) VALUES ('Noor')"));
    db_->conn().commit();

    Record expected = {{"patients", 1},          {"reports", 1},   {"doctors", 1},      {"diagnostic_tests", 1},
                       {"sample_collectors", 1}, {"revenue", 300}, {"today_actions", 1}};
    // The figure must be 1 first, so that the later 0 can come only from the dropped table.
    QCOMPARE(StatsService().overview().value(figure).toInt(), 1);

    db_->conn().execute_script(QStringLiteral("DROP TABLE ") + table);
    expected.insert(figure, 0);
    const Record overview = StatsService().overview();
    // Figures not named in the expected record, such as clinics, fall back to 0. The others must
    // keep their values although one table is gone.
    for (const QString& key : kFigures) QCOMPARE(overview.value(key).toInt(), expected.value(key, 0).toInt());
}

void TestStatsService::a_missing_patients_table_is_an_error()
{
    db_->conn().execute_script(QStringLiteral("DROP TABLE patients"));
    QVERIFY_THROWS_EXCEPTION(std::exception, StatsService().overview());
}

QTEST_GUILESS_MAIN(TestStatsService)
#include "test_stats_service.moc"
