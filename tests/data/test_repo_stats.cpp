/*
 * Checks the statistics functions on small databases whose expected figures are worked out by hand
 * or read again with plain SQL. Before each test a fixed clock and a time zone are set; the tests
 * then store reports under UTC stamps made from local moments and compare what the functions list
 * by local day, month, test, category or doctor. The recurring rule is what a report is worth: the
 * sum of its linked tests, or its own test's price when it has no link. Later tests hold
 * load_dashboard_figures to the same results as the single functions, across zones, spread-out ids
 * and uncommitted rows.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "data/connection_gate.h"
#include "data/repositories/local_periods.h"
#include "data/repositories/stats.h"
#include "data/repositories/stats_clock.h"
#include "support/repo_database.h"

#include <QtTest>

#include <QDateTime>
#include <QMap>
#include <QTimeZone>

#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

using Doubles = QList<double>;
using Ints = QList<int>;
// The aliases give the list types one plain name, so that a data column and the QFETCH that reads
// it agree on the type.
Q_DECLARE_METATYPE(Doubles)
Q_DECLARE_METATYPE(Ints)

namespace {

// The stored UTC text of a local moment.
QString stored(const QDateTime& local) { return local.toUTC().toString("yyyy-MM-dd HH:mm:ss"); }

// The moment is taken in whatever zone the process has when this runs. A test that changes the
// zone must therefore do so before it builds its moments, or they would belong to the earlier one.
QDateTime local_at(const QDate& day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second));
}

// Text without an offset is parsed as local time. Setting the zone afterwards keeps the clock
// reading and changes only what it refers to, so "20:00:00" becomes 20:00 UTC. Converting with
// toUTC() would shift it by the local offset instead.
QDateTime utc(const char* stamp)
{
    QDateTime moment = QDateTime::fromString(QLatin1String(stamp), Qt::ISODate);
    moment.setTimeZone(QTimeZone::utc());
    return moment;
}

// The local date of the statistics' "now".
QDate today() { return stats_now().toLocalTime().date(); }

// The C library keeps the zone rules it has read. Without tzset() a conversion could go on using
// the earlier zone after the variable has changed.
void set_zone(const QByteArray& zone)
{
    qputenv("TZ", zone);
    tzset();
}

// Turning each value into text lets one helper compare names, counts and sums alike: a revenue of
// 100.0 reads "100". A key that a row lacks gives empty text, so the list still has one element
// per row.
QStringList column(const Records& rows, const QString& key)
{
    QStringList values;
    for (const Record& row : rows) values << row.value(key).toString();
    return values;
}

}  // namespace

// QtTest calls init() and cleanup() around each test function and each of its data rows. A test
// may therefore change the zone and leave it so, because the next init() sets India's again.
class StatsTest : public QObject {
    Q_OBJECT

    QByteArray saved_tz_;
    // Lives from init() to cleanup(). Some tests put a second fixed clock on the stack for an
    // instant of their own; that one is gone before cleanup() releases this one.
    std::unique_ptr<FixedStatsClock> clock_;

private slots:
    // Runs once, before the first init(), which is the last point at which TZ still holds what the
    // process was started with.
    void initTestCase() { saved_tz_ = qgetenv("TZ"); }
    void cleanupTestCase() { set_zone(saved_tz_); }
    // Half an hour off a whole hour, far from UTC: local and UTC dates differ for 5.5 h a day.
    // Every test runs at one fixed instant, in the evening UTC, when India's date is already the next.
    void init()
    {
        // In this notation the sign counts westwards, so -5:30 means five and a half hours ahead
        // of UTC. The instant below is 01:30 on 16 June in India while UTC still has 15 June.
        set_zone("IST-5:30");
        clock_ = std::make_unique<FixedStatsClock>(utc("2026-06-15T20:00:00"));
    }
    // QtTest calls this after a failed test too. Without it the next init() would build its clock
    // while the old one still existed, since the assignment destroys the old object only after the
    // new one is made.
    void cleanup() { clock_.reset(); }

    void an_empty_database_gives_zeros_and_empty_lists()
    {
        RepoDatabase db;
        const Record overview = get_overview(db.conn());
        // Eleven counts and the revenue. With no reports even the revenue has to be the integer 0,
        // which is why the type is checked along with the value.
        QCOMPARE(overview.size(), 12);
        for (auto it = overview.begin(); it != overview.end(); ++it) {
            QVERIFY2(it.value().typeId() == QMetaType::LongLong && it.value().toLongLong() == 0, qPrintable(it.key()));
        }
        QVERIFY(get_daily_revenue(db.conn()).isEmpty());
        QVERIFY(get_monthly_reports(db.conn()).isEmpty());
        QVERIFY(get_monthly_reports_by_test(db.conn()).isEmpty());
        QVERIFY(get_test_category_distribution(db.conn()).isEmpty());
        QVERIFY(get_income_data(db.conn()).isEmpty());
        QVERIFY(get_growth_trend(db.conn()).isEmpty());
        QVERIFY(get_staff_activity_summary(db.conn()).isEmpty());
        QVERIFY(get_doctors_hierarchy(db.conn()).isEmpty());
    }

    void overview_counts_and_revenue_of_every_test()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        db.add_patient("Second");
        // Only this test is given a category, so the count of categories stays at one while there
        // are two tests.
        const qint64 cbc = db.add_test("CBC", 100.0, db.add_category("Blood"));
        const qint64 lipid = db.add_test("Lipid", 250.5);
        const qint64 multi = db.add_report(patient, cbc);
        db.link_report_test(multi, cbc);
        db.link_report_test(multi, lipid);
        const qint64 unlinked = db.add_report(patient, lipid);  // no linked tests: its first test's price
        db.add_sample(patient, db.add_doctor("Mehta"));
        db.conn().execute("INSERT INTO clinics (name) VALUES ('C')");
        db.conn().execute("INSERT INTO pathologists (name) VALUES ('P')");
        db.conn().execute("INSERT INTO collection_centers (name) VALUES ('CC')");
        db.conn().execute("INSERT INTO sample_collectors (first_name) VALUES ('S')");
        db.conn().commit();
        const Record overview = get_overview(db.conn());
        // Different numbers for patients and doctors help to show a count taken from the wrong
        // table. The revenue is left out of this map because it is a sum of prices and is compared
        // as a double below.
        const QVariantMap expected = {{"patients", 2},          {"reports", 2},         {"doctors", 1},
                                      {"clinics", 1},           {"pathologists", 1},    {"samples", 1},
                                      {"diagnostic_tests", 2},  {"test_categories", 1}, {"collection_centers", 1},
                                      {"sample_collectors", 1}, {"today_actions", 0}};
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            QCOMPARE(overview.value(it.key()).toLongLong(), it.value().toLongLong());
        }
        // The report with two links is worth 100.0 + 250.5 and the one without any is worth its
        // own test's 250.5, together 601.
        QCOMPARE(overview.value("revenue").toDouble(), 100.0 + 250.5 + 250.5);
        // The link replaces the report's own test as its price instead of adding to it: its worth
        // falls from 250.5 to 100.0 and the total to 450.5.
        db.link_report_test(unlinked, cbc);  // now every report has linked tests
        QCOMPARE(get_overview(db.conn()).value("revenue").toDouble(), 100.0 + 250.5 + 100.0);
    }

    void guarded_counts_fall_back_to_zero_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("fails");
        // A missing table in the rows marked false must cost only its own figure, which reads 0
        // while the others stay right. Patients and reports are not covered that way: without them
        // the whole overview throws.
        QTest::newRow("clinics") << "clinics" << false;
        QTest::newRow("pathologists") << "pathologists" << false;
        QTest::newRow("activity log") << "activity_log" << false;
        QTest::newRow("sample collectors") << "sample_collectors" << false;
        QTest::newRow("patients") << "patients" << true;
        QTest::newRow("reports") << "reports" << true;
    }
    void guarded_counts_fall_back_to_zero()
    {
        QFETCH(QString, table);
        QFETCH(bool, fails);
        RepoDatabase db;
        // SQLite deletes a table's rows before dropping it when foreign keys are enforced, and
        // other tables may refer to them. The setting has no effect inside a transaction, so it
        // comes before the first write.
        db.conn().execute("PRAGMA foreign_keys = OFF");
        db.conn().execute("INSERT INTO doctors (name) VALUES ('Mehta')");
        db.conn().execute("DROP TABLE " + table);
        db.conn().commit();
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(DatabaseError, get_overview(db.conn()));
            return;
        }
        const Record overview = get_overview(db.conn());
        QCOMPARE(overview.size(), 12);
        // The doctor added beforehand proves that the other counts are still read, and that the
        // zeros do not come from giving up on everything.
        QCOMPARE(overview.value("doctors").toInt(), 1);
        // The activity log feeds a figure under another name and also the staff list, so both are
        // checked. The other tables share their name with their key in the overview.
        if (table == "activity_log") {
            QCOMPARE(overview.value("today_actions").toInt(), 0);
            QVERIFY(get_staff_activity_summary(db.conn()).isEmpty());
        } else {
            QCOMPARE(overview.value(table).toInt(), 0);
        }
    }

    void days_are_local_days()
    {
        RepoDatabase db;
        const QDate today = ::today();
        const qint64 patient = db.add_patient();
        const qint64 cbc = db.add_test("CBC", 100.0);
        const qint64 esr = db.add_test("ESR", 40.0);
        // 00:30 in India is 19:00 UTC of the day before, so grouping by the date part of the
        // stored text would put this report under yesterday.
        db.add_report(patient, cbc, "2026-01-01", stored(local_at(today, 0, 30)));  // the previous UTC day
        db.add_report(patient, esr, "2026-01-01", stored(local_at(today, 0, 0, 5)));
        // Stored as 18:29:59 UTC, six seconds before the report above at 18:30:05 on the same UTC
        // date. The two must still land on different local days.
        db.add_report(patient, cbc, "2026-01-01", stored(local_at(today.addDays(-1), 23, 59, 59)));
        db.add_report(patient, cbc, "2026-01-01", stored(local_at(today.addDays(-30), 0, 0, 1)));
        // One minute before the 30-day window opens, so the list of the month below must not show
        // this day.
        db.add_report(patient, cbc, "2026-01-01", stored(local_at(today.addDays(-31), 23, 59)));
        db.add_report(patient, esr, "2026-01-01",
                      stored(local_at(today.addDays(2), 9, 0)));  // a clock ahead: no upper bound

        const QString later = today.addDays(2).toString(Qt::ISODate);
        // A window of 0 days starts at today's local midnight. Today's two reports add up to 100 +
        // 40, and the day ahead of the clock is still listed after it.
        const Records today_on = get_daily_revenue(db.conn(), 0);
        QCOMPARE(column(today_on, "date"), QStringList({today.toString(Qt::ISODate), later}));
        QCOMPARE(today_on.first().value("revenue").toDouble(), 140.0);

        const Records month = get_daily_revenue(db.conn());
        QCOMPARE(column(month, "date"),
                 QStringList({today.addDays(-30).toString(Qt::ISODate), today.addDays(-1).toString(Qt::ISODate),
                              today.toString(Qt::ISODate), later}));
    }

    void month_windows_reach_back_thirty_days_a_month()
    {
        RepoDatabase db;
        // Twelve months count as 12 × 30 = 360 days. From 16 June 2026 that reaches 21 June 2025,
        // so the first month listed is only partly inside the window.
        const QDate start = today().addDays(-360);
        const qint64 patient = db.add_patient();
        const qint64 cbc = db.add_test("CBC", 100.0);
        db.add_report(patient, cbc, "2026-01-01", stored(local_at(start, 0, 0, 30)));
        // Thirty seconds before the window, yet in the same June as the report above. A window
        // widened to whole months would count 2 for that month instead of 1.
        db.add_report(patient, cbc, "2026-01-01", stored(local_at(start.addDays(-1), 23, 59, 30)));
        db.add_report(patient, cbc, "2026-01-01", stored(local_at(today(), 0, 10)));
        const Records months = get_monthly_reports(db.conn(), 12);
        QCOMPARE(column(months, "month"), QStringList({start.toString("yyyy-MM"), today().toString("yyyy-MM")}));
        QCOMPARE(column(months, "count"), QStringList({"1", "1"}));
        QCOMPARE(column(get_income_data(db.conn(), 12), "income"), QStringList({"100", "100"}));
        // One month is 30 days, which leaves only the report of today.
        QCOMPARE(get_monthly_reports(db.conn(), 1).size(), 1);
    }

    void month_boundaries_follow_summer_time()
    {
        // Central European time: +1 in winter, +2 from the last Sunday of March.
        set_zone("CET-1CEST,M3.5.0,M10.5.0/3");
        RepoDatabase db;
        const QDate april(2026, 4, 1);
        const qint64 patient = db.add_patient();
        const qint64 cbc = db.add_test("CBC", 100.0);
        // With the summer offset of two hours these three are stored as 21:30, 22:30 and 23:30
        // UTC, all on 31 March. Using the winter offset for the month's start would move the
        // second one into March and give the counts 2 and 1 instead of 1 and 2.
        db.add_report(patient, cbc, "2026-01-01", stored(local_at(april.addDays(-1), 23, 30)));
        db.add_report(patient, cbc, "2026-01-01", stored(local_at(april, 0, 30)));
        db.add_report(patient, cbc, "2026-01-01", stored(local_at(april, 1, 30)));
        const Records months = get_monthly_reports(db.conn(), 12);
        QCOMPARE(column(months, "month"),
                 QStringList({april.addDays(-1).toString("yyyy-MM"), april.toString("yyyy-MM")}));
        QCOMPARE(column(months, "count"), QStringList({"1", "2"}));
    }

    void reports_by_test_and_category()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 blood = db.add_category("Blood");
        const qint64 gone = db.add_category("Gone");
        const qint64 cbc = db.add_test("CBC", 100.0, blood);
        const qint64 hb = db.add_test("Hb", 50.0, blood);
        const qint64 cbc_again = db.add_test("CBC", 120.0);  // same name: one group
        const qint64 orphan = db.add_test("Urine", 30.0, gone);
        const QString now = stored(stats_now());
        // CBC appears three times and its namesake once, which makes 4 for that name; Hb has 3 and
        // Urine 1. The order is mixed on purpose of the sort: the rows must come back by falling
        // count, not by the order in which they were stored.
        for (qint64 test : {cbc, cbc_again, hb, cbc, orphan, hb, cbc, hb})
            db.add_report(patient, test, "2026-01-01", now);
        // The Urine test now has no category row to find. Its report has to stay in the
        // distribution rather than vanish in the join.
        db.conn().execute("DELETE FROM test_categories WHERE id = ?", {gone});
        db.conn().commit();

        const Records by_test = get_monthly_reports_by_test(db.conn());
        QCOMPARE(column(by_test, "test_name"), QStringList({"CBC", "Hb", "Urine"}));
        QCOMPARE(column(by_test, "count"), QStringList({"4", "3", "1"}));
        QCOMPARE(by_test.first().value("month").toString(), today().toString("yyyy-MM"));

        const Records categories = get_test_category_distribution(db.conn());
        // Categories follow the test itself, not its name: the second CBC has none, so it joins
        // Urine under "Uncategorized" with 2, while three CBC and three Hb make 6 for Blood.
        QCOMPARE(column(categories, "category"), QStringList({"Blood", "Uncategorized"}));
        QCOMPARE(column(categories, "count"), QStringList({"6", "2"}));
    }

    // A report counts for every test it is priced by, as the revenue figures price it.
    void reports_by_test_count_each_priced_test_data()
    {
        QTest::addColumn<QStringList>("linked");
        QTest::addColumn<bool>("first_gone");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("counts");
        QTest::newRow("none linked: the first test")
            << QStringList() << false << QStringList({"First", "Plain"}) << QStringList({"1", "1"});
        // Once links exist the report's own test no longer counts, so "First" is absent. Equal
        // counts are listed by name.
        QTest::newRow("two linked tests") << QStringList({"Hb", "Lipid"}) << false
                                          << QStringList({"Hb", "Lipid", "Plain"}) << QStringList({"1", "1", "1"});
        // The linked test is a second catalogue row with the same name, so both reports fall into
        // one group.
        QTest::newRow("linked again under the plain one's name")
            << QStringList({"Plain"}) << false << QStringList({"Plain"}) << QStringList({"2"});
        // Nothing is left to name or price the report by, so it appears in no group at all.
        QTest::newRow("none linked, the first test deleted")
            << QStringList() << true << QStringList({"Plain"}) << QStringList({"1"});
    }
    void reports_by_test_count_each_priced_test()
    {
        QFETCH(QStringList, linked);
        QFETCH(bool, first_gone);
        QFETCH(QStringList, names);
        QFETCH(QStringList, counts);
        RepoDatabase db;
        db.conn().execute("PRAGMA foreign_keys = OFF");
        const qint64 patient = db.add_patient();
        const QString now = stored(stats_now());
        const qint64 plain = db.add_test("Plain", 10.0);
        // This report is the same in each data row. It is linked to its own test, so it also shows
        // that such a link does not count the test twice.
        db.link_report_test(db.add_report(patient, plain, "2026-01-01", now), plain);
        const qint64 first = db.add_test("First", 75.0);
        const qint64 report = db.add_report(patient, first, "2026-01-01", now);
        // Each name gets a new catalogue row, even when a test of that name exists already.
        for (const QString& name : linked) db.link_report_test(report, db.add_test(name, 20.0));
        if (first_gone) db.conn().execute("DELETE FROM diagnostic_tests WHERE id = ?", {first});
        db.conn().commit();
        const Records by_test = get_monthly_reports_by_test(db.conn());
        QCOMPARE(column(by_test, "test_name"), names);
        QCOMPARE(column(by_test, "count"), counts);
    }

    // One report beside a plain one of 10.0; every revenue figure must see the same worth of it.
    void a_report_is_worth_the_same_in_every_figure_data()
    {
        QTest::addColumn<Doubles>("linked");
        QTest::addColumn<bool>("far_id");
        QTest::addColumn<double>("worth");
        QTest::newRow("three linked tests") << Doubles({100, 250.5, 40}) << false << 390.5;
        // Here 40.0 rather than 75.0 or 115.0: a single link is enough to set the report's own
        // test aside.
        QTest::newRow("one linked test other than the first") << Doubles({40}) << false << 40.0;
        QTest::newRow("none linked: the first test") << Doubles() << false << 75.0;
        QTest::newRow("ids far apart, linked") << Doubles({100, 250.5}) << true << 350.5;
        QTest::newRow("ids far apart, none linked") << Doubles() << true << 75.0;
    }
    void a_report_is_worth_the_same_in_every_figure()
    {
        QFETCH(Doubles, linked);
        QFETCH(bool, far_id);
        QFETCH(double, worth);
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 doctor = db.add_doctor("Mehta");
        const qint64 plain = db.add_report(patient, db.add_test("Plain", 10.0), "2026-01-01", stored(stats_now()));
        // Linking the report to the test it already has keeps its worth at 10.0, so one priced
        // report is always reached through a link, whatever the data row does with the other.
        db.link_report_test(plain, db.conn().scalar("SELECT test_id FROM reports WHERE id = ?", {plain}).toLongLong());
        qint64 report = db.add_report(patient, db.add_test("First", 75.0), "2026-01-01", stored(stats_now()));
        // Spreads the ids beyond what a signed 32-bit number holds, with a gap of almost four
        // thousand million between two reports. It has to happen before links are added, since
        // those store the report's id.
        if (far_id) {
            db.conn().execute("UPDATE reports SET id = 4000000000 WHERE id = ?", {report});
            db.conn().commit();
            report = 4000000000;
        }
        for (int i = 0; i < linked.size(); ++i)
            db.link_report_test(report, db.add_test(QStringLiteral("L%1").arg(i), linked.at(i)));
        // Only this report gets a sample. The doctor's revenue further down is therefore the worth
        // alone, without the 10.0 of the plain report.
        db.link_report_sample(report, db.add_sample(patient, doctor));

        QCOMPARE(get_overview(db.conn()).value("revenue").toDouble(), worth + 10.0);
        // value(0) on an empty list gives an empty record, so a function that lists nothing fails
        // the comparison with 0 instead of stopping the program.
        QCOMPARE(get_daily_revenue(db.conn()).value(0).value("revenue").toDouble(), worth + 10.0);
        QCOMPARE(get_income_data(db.conn()).value(0).value("income").toDouble(), worth + 10.0);
        QCOMPARE(get_doctors_hierarchy(db.conn()).value(0).value("revenue").toDouble(), worth);
    }

    // Rows left behind while foreign keys were off: a link to a report that is gone, a catalogue
    // test that is gone. Beside a plain report of 10.0, what the other report adds to each figure.
    void leftover_rows_add_nothing_to_any_figure_data()
    {
        QTest::addColumn<Doubles>("linked");
        QTest::addColumn<int>("gone");  // how many of the linked tests, from the last, are deleted; -1: the first test
        QTest::addColumn<bool>("orphan_link");
        QTest::addColumn<double>("worth");
        QTest::newRow("a link of a deleted report") << Doubles({40}) << 0 << true << 40.0;
        // The link row outlives its test, and the report still counts as linked. It is worth
        // nothing then; falling back to its own test would give 75.0.
        QTest::newRow("the one linked test deleted: not the first test") << Doubles({40}) << 1 << false << 0.0;
        // The deletion takes tests from the end of the list, so the 250.5 goes and the 40.0
        // remains.
        QTest::newRow("one of two linked tests deleted") << Doubles({40, 250.5}) << 1 << false << 40.0;
        QTest::newRow("none linked, the first test deleted") << Doubles() << -1 << false << 0.0;
    }
    void leftover_rows_add_nothing_to_any_figure()
    {
        QFETCH(Doubles, linked);
        QFETCH(int, gone);
        QFETCH(bool, orphan_link);
        QFETCH(double, worth);
        RepoDatabase db;
        // With enforcement on, a link to a report that does not exist would be refused, and
        // deleting a test in use could be refused or could alter the rows that point to it.
        db.conn().execute("PRAGMA foreign_keys = OFF");
        const qint64 patient = db.add_patient();
        const qint64 doctor = db.add_doctor("Mehta");
        const qint64 plain_test = db.add_test("Plain", 10.0);
        db.link_report_test(db.add_report(patient, plain_test, "2026-01-01", stored(stats_now())), plain_test);
        const qint64 first = db.add_test("First", 75.0);
        const qint64 report = db.add_report(patient, first, "2026-01-01", stored(stats_now()));
        QList<qint64> tests;
        for (int i = 0; i < linked.size(); ++i) {
            tests << db.add_test(QStringLiteral("L%1").arg(i), linked.at(i));
            db.link_report_test(report, tests.last());
        }
        db.link_report_sample(report, db.add_sample(patient, doctor));
        // No report has this id. The link names a test that exists and costs 75.0, so a figure
        // that sums links without looking for their report would show it.
        if (orphan_link) db.link_report_test(report + 1000, first);
        // With gone at 0 the list starts past its end and is empty, with 1 it holds the last
        // linked test. The value -1 stands for the report's own test, which is not among the
        // linked ones.
        const QList<qint64> deleted = gone < 0 ? QList<qint64>({first}) : tests.mid(tests.size() - gone);
        for (const qint64 test : deleted) db.conn().execute("DELETE FROM diagnostic_tests WHERE id = ?", {test});
        db.conn().commit();

        QCOMPARE(get_overview(db.conn()).value("revenue").toDouble(), worth + 10.0);
        // The plain report keeps the day in the list even where the other one is worth 0, so the
        // first row is always there to compare.
        QCOMPARE(get_daily_revenue(db.conn()).value(0).value("revenue").toDouble(), worth + 10.0);
        QCOMPARE(get_income_data(db.conn()).value(0).value("income").toDouble(), worth + 10.0);
        QCOMPARE(get_doctors_hierarchy(db.conn()).value(0).value("revenue").toDouble(), worth);
    }

    // Today's reports alone, or with one more report that leaves them sharing the window or the
    // database: the figures of today and this month stay the same either way.
    void figures_of_a_period_do_not_depend_on_other_reports_data()
    {
        QTest::addColumn<int>("other_days_back");  // -1: no other report
        QTest::newRow("every report today") << -1;
        // 45 days back is 2 May, outside this month but inside a window of 360 days. The 800 days
        // of the next row lie before that window, yet still in the database.
        QTest::newRow("another one in the window") << 45;
        QTest::newRow("another one before the window") << 800;
    }
    void figures_of_a_period_do_not_depend_on_other_reports()
    {
        QFETCH(int, other_days_back);
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 cbc = db.add_test("CBC", 100.0);
        const qint64 hb = db.add_test("Hb", 50.5);
        const qint64 cbc_again = db.add_test("CBC", 20.0);
        const QString now = stored(stats_now());
        // Three Hb, one CBC and one more test named CBC, none of them linked, so each is priced by
        // its own test. The report added next is linked to both names.
        for (qint64 test : {hb, cbc, hb, cbc_again, hb}) db.add_report(patient, test, "2026-01-01", now);
        const qint64 multi = db.add_report(patient, cbc, "2026-01-01", now);
        db.link_report_test(multi, cbc);
        db.link_report_test(multi, hb);
        if (other_days_back >= 0) {
            db.add_report(patient, hb, "2026-01-01", stored(local_at(today().addDays(-other_days_back), 12)));
        }
        const QString month = today().toString("yyyy-MM");
        // The other report may bring rows for its own month, so the current month is picked out
        // before names and counts are compared.
        Records this_month;
        for (const Record& row : get_monthly_reports_by_test(db.conn(), 12)) {
            if (row.value("month").toString() == month) this_month.append(row);
        }
        // The report of CBC and Hb counts for both tests.
        QCOMPARE(column(this_month, "test_name"), QStringList({"Hb", "CBC"}));
        QCOMPARE(column(this_month, "count"), QStringList({"4", "3"}));
        // Six reports, although the counts by test add up to seven: the report with two links is
        // one report here. The current month comes last because months are listed in rising order.
        QCOMPARE(get_monthly_reports(db.conn(), 12).constLast().value("count").toInt(), 6);
        // Three Hb at 50.5, the two CBC at 100 and 20, and 150.5 for the linked pair: 422. From
        // here on the name hides the function today(), so calls to it have to stand above this
        // line.
        const double today = 3 * 50.5 + 100.0 + 20.0 + 150.5;
        QCOMPARE(get_daily_revenue(db.conn(), 0).value(0).value("revenue").toDouble(), today);
        QCOMPARE(get_income_data(db.conn(), 12).constLast().value("income").toDouble(), today);
        // A second month appears only for the report 45 days back. Without another report, or with
        // one before the window, the current month is alone.
        QCOMPARE(get_income_data(db.conn(), 12).size(), other_days_back == 45 ? 2 : 1);
    }

    // Reports stamped around the local midnights of the windows, some with stamps that are not
    // plain "yyyy-MM-dd HH:mm:ss": each figure holds exactly the reports whose stamp text lies
    // within its period, priced as the report is worth.
    void period_figures_take_the_reports_their_stamps_place_in_them_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("UTC") << QByteArray("UTC0");
        QTest::newRow("India") << QByteArray("IST-5:30");
        QTest::newRow("Nepal") << QByteArray("NPT-5:45");
        QTest::newRow("New York, with summer time") << QByteArray("EST5EDT,M3.2.0,M11.1.0");
    }
    void period_figures_take_the_reports_their_stamps_place_in_them()
    {
        QFETCH(QByteArray, zone);
        set_zone(zone);
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 cbc = db.add_test("CBC", 1.0);
        const qint64 lipid = db.add_test("Lipid", 10.0);
        const QDate today = ::today();
        int n = 0;
        // Days at, just inside and just outside the edges that are used: 30 days for the daily
        // revenue and 360 for the months. The values between them fall near other multiples of
        // thirty days.
        for (const int back : {0, 1, 29, 30, 31, 59, 60, 61, 180, 181, 359, 360, 361}) {
            const QDate day = today.addDays(-back);
            const QString date = day.toString(Qt::ISODate);
            // Stamps are compared as text, which orders these forms in its own way: a bare date
            // sorts before the same date with a blank or a time, and "T" sorts after a blank, so
            // "T12:00:00" comes after " 23:59:59" of the same date.
            QStringList stamps = {date, date + " ", date + "T12:00:00", date + " 00:00:00", date + " 23:59:59"};
            // Adds the exact local midnight and noon, each with the second before it. In a zone
            // away from UTC the midnight pair lies at the true edge of a local day, which the
            // stamps above do not touch.
            for (const int hour : {0, 12})
                stamps << stored(local_at(day, hour)) << stored(local_at(day, hour).addSecs(-1));
            for (const QString& stamp : stamps) {
                const qint64 report = db.add_report(patient, cbc, "2026-01-01", stamp);
                // With CBC at 1 and Lipid at 10 the sum tells how a report was priced: 1 by its
                // own test, 10 for every third through a link, and 11 for every sixth, which is
                // linked to both.
                if (++n % 3 == 0) db.link_report_test(report, lipid);
                if (n % 6 == 0) db.link_report_test(report, cbc);
            }
        }

        // Takes the bounds from local_periods and asks the database once for each period. This
        // tests how the figures gather reports into periods, not where local_periods places the
        // bounds.
        const auto expected = [&](const QDate& first_day, PeriodLength length, const QString& figure) {
            Records rows;
            for (const LocalPeriod& period : local_periods(db.conn(), first_day, today, length)) {
                // A report with any link is summed over its links, otherwise the price of its own
                // test is read. The finish is bound twice: first to see whether the period has an
                // upper bound, then to compare with it.
                const QVariant value = db.conn().scalar(
                    figure == "count"
                        ? "SELECT COUNT(*) FROM reports WHERE created_at >= ? AND (? = '' OR created_at < ?)"
                        : "SELECT SUM(CASE WHEN EXISTS (SELECT 1 FROM report_tests x WHERE x.report_id = r.id) "
                          "THEN (SELECT SUM(t.price) FROM report_tests x JOIN diagnostic_tests t ON t.id = x.test_id "
                          "WHERE x.report_id = r.id) "
                          "ELSE (SELECT t.price FROM diagnostic_tests t WHERE t.id = r.test_id) END) "
                          "FROM reports r WHERE created_at >= ? AND (? = '' OR created_at < ?)",
                    {period.start, period.finish, period.finish});
                // A period without reports gives a count of 0 or a NULL sum, and both convert to
                // 0. Such periods are left out, as the functions list only those with reports.
                if (value.toDouble() > 0)
                    rows.append({{length == PeriodLength::Day ? "date" : "month", period.key}, {figure, value}});
            }
            return rows;
        };
        // Writes each row as key and number. The functions and the plain reading may hold the same
        // figure as an integer or as a double, which would differ as variants.
        const auto figures = [](const Records& rows, const QString& key, const QString& figure) {
            QStringList lines;
            for (const Record& row : rows)
                lines << row.value(key).toString() + " " + QString::number(row.value(figure).toDouble());
            return lines;
        };
        const QStringList daily = figures(get_daily_revenue(db.conn(), 30), "date", "revenue");
        const QStringList monthly = figures(get_monthly_reports(db.conn(), 12), "month", "count");
        const QStringList income = figures(get_income_data(db.conn(), 12), "month", "income");
        const QStringList daily_expected =
            figures(expected(today.addDays(-30), PeriodLength::Day, "revenue"), "date", "revenue");
        const QStringList monthly_expected =
            figures(expected(today.addDays(-360), PeriodLength::Month, "count"), "month", "count");
        // The plain reading calls its sum "revenue" for months too, while get_income_data names
        // the column "income". The lines leave out the column name, so they still compare.
        const QStringList income_expected =
            figures(expected(today.addDays(-360), PeriodLength::Month, "revenue"), "month", "revenue");
        QCOMPARE(daily, daily_expected);
        QCOMPARE(monthly, monthly_expected);
        QCOMPARE(income, income_expected);
        // Two empty lists would be equal as well; this makes sure that the comparisons had rows to
        // work on.
        QVERIFY2(daily.size() >= 4 && monthly.size() >= 4, qPrintable(daily.join(",") + " | " + monthly.join(",")));
    }

    // The counts by test and the money of one load, read the plain way for each period: reports on
    // the local midnights of the windows, priced by several links, by their own test, by a test
    // since deleted, with prices binary fractions do not hold.
    // Reports with ids far apart are read in ranges of ids, on connections of their own at once,
    // or all on the caller's one while it holds a write the others would not see or while a
    // restore has the file's gate shut.
    void a_dashboard_load_matches_a_plain_reading_of_each_period_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("id_step");
        QTest::addColumn<bool>("one_uncommitted");
        QTest::addColumn<bool>("gate_shut");
        QTest::newRow("UTC") << QByteArray("UTC0") << 1 << false << false;
        QTest::newRow("Nepal") << QByteArray("NPT-5:45") << 1 << false << false;
        QTest::newRow("New York, with summer time") << QByteArray("EST5EDT,M3.2.0,M11.1.0") << 1 << false << false;
        // A step of 997 multiplies each id, which leaves long gaps between reports. The rows with
        // a step of 1 keep the ids as they were given.
        QTest::newRow("ids far apart") << QByteArray("UTC0") << 997 << false << false;
        QTest::newRow("ids far apart, Nepal") << QByteArray("NPT-5:45") << 997 << false << false;
        QTest::newRow("ids far apart, one report not committed") << QByteArray("UTC0") << 997 << true << false;
        QTest::newRow("ids far apart, the gate shut") << QByteArray("UTC0") << 997 << false << true;
    }
    void a_dashboard_load_matches_a_plain_reading_of_each_period()
    {
        QFETCH(QByteArray, zone);
        QFETCH(int, id_step);
        QFETCH(bool, one_uncommitted);
        QFETCH(bool, gate_shut);
        set_zone(zone);
        RepoDatabase db;
        // Needed for the changes below: a test in use is deleted, and report ids are changed one
        // statement before the links that point to them.
        db.conn().execute("PRAGMA foreign_keys = OFF");
        const qint64 patient = db.add_patient();
        const qint64 cbc = db.add_test("CBC", 0.1);
        const qint64 lipid = db.add_test("Lipid", 19.99);
        const qint64 cbc_again = db.add_test("CBC", 1234.57);  // one line with the other CBC
        const qint64 gone = db.add_test("Gone", 7.3);
        // Links are chosen by n modulo 6 and the report's own test by n modulo 5. As 5 and 6 share
        // no factor, thirty reports in a row go through each pairing, such as no link with a
        // deleted test of its own, or a link to the deleted test.
        const QList<QList<qint64>> linked = {{}, {lipid}, {cbc, lipid, cbc_again}, {gone}, {}, {cbc_again}};
        const QList<qint64> own = {cbc, lipid, gone, cbc_again, gone};
        const QDate today = ::today();
        int n = 0;
        // Surrounds the starts of the three windows read below: 30 days for the daily revenue, 180
        // for the counts by test and 360 for the income.
        for (const int back : {0, 1, 29, 30, 31, 150, 179, 180, 181, 359, 360, 361}) {
            const QDate day = today.addDays(-back);
            for (const QDateTime& moment :
                 {local_at(day, 0), local_at(day, 0).addSecs(-1), local_at(day, 12), local_at(day, 23, 59, 59)}) {
                // n also grows inside the condition. Starting from a multiple of three, the checks
                // are 0 < 1, 1 < 2, 2 < 3 and then 3 < 1, so each moment gets three reports: 12
                // days × 4 moments × 3 make 144.
                for (int copies = 0; copies < 1 + n % 3; ++copies, ++n) {
                    const qint64 report = db.add_report(patient, own.at(n % own.size()), "2026-01-01", stored(moment));
                    for (const qint64 test : linked.at(n % linked.size())) db.link_report_test(report, test);
                }
            }
        }
        // Deleted only now, because the reports and links above had to name it first. What points
        // to it stays behind and must be worth nothing and appear in no count by test.
        db.conn().execute("DELETE FROM diagnostic_tests WHERE id = ?", {gone});
        // As long as the ids are smaller than the step, no multiplied id can meet one that is
        // still waiting. The links are multiplied by the same number in the next statement, so
        // each finds its report again.
        db.conn().execute("UPDATE reports SET id = id * ?", {id_step});
        db.conn().execute("UPDATE report_tests SET report_id = report_id * ?", {id_step});
        db.conn().commit();
        // Guards the rows meant to have ids far apart. 144 reports numbered in a row span 143, and
        // 143 × 997 is 142571, well over the limit. With a step of 1 the check asks for nothing.
        QVERIFY(db.conn().scalar("SELECT MAX(id) - MIN(id) FROM reports").toLongLong() >= (id_step > 1 ? 90000 : 0));
        if (one_uncommitted) {
            // These two inserts stay in an open transaction, visible to this connection alone. The
            // plain reading below runs on the same connection and includes the report, so a load
            // that read through others would miss its 1234.57.
            db.conn().execute(
                "INSERT INTO reports (id, patient_id, test_id, report_date, created_at) "
                "VALUES ((SELECT MAX(id) + 1 FROM reports), ?, ?, '2026-01-01', ?)",
                {patient, lipid, stored(local_at(today, 12))});
            // last_insert_id() is read while the arguments are built, before this insert runs, so
            // it still names the report and not the link.
            db.conn().execute("INSERT INTO report_tests (report_id, test_id) VALUES (?, ?)",
                              {db.conn().last_insert_id(), cbc_again});
            QVERIFY(db.conn().in_transaction());
        }
        // Declared after the database and therefore destroyed before it. The gate stays shut until
        // the test function ends, also when a comparison fails and returns early.
        std::optional<ShutConnectionGate> restore;
        if (gate_shut) {
            // Shut on a thread of its own, as a restore does, and kept shut through the load.
            std::thread([&] { restore.emplace(db.path()); }).join();
        }

        // One row for each test that prices a report. The left join keeps a report without links,
        // and COALESCE then takes its own test. A link to the deleted test finds no row in the
        // last join, so it does not fall back to the report's own.
        const QString priced_tests = QStringLiteral(
            "FROM reports r LEFT JOIN report_tests rt ON rt.report_id = r.id "
            "JOIN diagnostic_tests t ON t.id = COALESCE(rt.test_id, r.test_id) "
            "WHERE r.created_at >= ? AND (? = '' OR r.created_at < ?)");
        // Prices such as 0.1 and 19.99 have no exact binary form, and adding them in another order
        // can change the last digits. Two decimals compare the money and not the order of adding.
        const auto money = [](const QVariant& value) { return QString::number(value.toDouble(), 'f', 2); };
        // The sum over no rows is NULL and arrives as an invalid variant, so a period without
        // priced tests gets no line, as in the lists it is compared with.
        const auto plain_money = [&](const QDate& first_day, PeriodLength length) {
            QStringList lines;
            for (const LocalPeriod& period : local_periods(db.conn(), first_day, today, length)) {
                const QVariant worth = db.conn().scalar("SELECT SUM(t.price) " + priced_tests,
                                                        {period.start, period.finish, period.finish});
                if (worth.isValid()) lines << period.key + " " + money(worth);
            }
            return lines;
        };
        // Grouping by name joins the two CBC tests in one line. Months come in the order of the
        // periods; within a month the highest count is first and equal counts go by name.
        const auto plain_by_test = [&] {
            QStringList lines;
            for (const LocalPeriod& period :
                 local_periods(db.conn(), today.addDays(-180), today, PeriodLength::Month)) {
                for (const Record& row : db.conn().query(
                         "SELECT t.name, COUNT(*) AS n " + priced_tests + " GROUP BY t.name ORDER BY n DESC, t.name",
                         {period.start, period.finish, period.finish}))
                    lines << period.key + " " + row.value("name").toString() + " " + row.value("n").toString();
            }
            return lines;
        };
        // Joins the named columns of each row with blanks. Only the last column can be money, so
        // as_money rewrites just that one and leaves the date or month as it is.
        const auto listed = [&](const Records& rows, const QStringList& keys, bool as_money) {
            QStringList lines;
            for (const Record& row : rows) {
                QStringList parts;
                for (const QString& key : keys) parts << row.value(key).toString();
                if (as_money) parts.last() = money(row.value(keys.last()));
                lines << parts.join(' ');
            }
            return lines;
        };

        // Everything is loaded in one call before the plain statements run, while the open
        // transaction or the shut gate of this data row is still in place.
        const Record figures =
            load_dashboard_figures(db.conn(), {.revenue = true, .reports = true, .categories = true});
        const QStringList by_test = plain_by_test();
        // Categories are counted by the report's own test, whatever it is linked to, and without a
        // window. Reports whose own test was deleted drop out in the inner join.
        QCOMPARE(listed(figures.value("categories").value<Records>(), {"category", "count"}, false),
                 listed(db.conn().query("SELECT COALESCE(tc.name, 'Uncategorized') AS category, COUNT(*) AS count "
                                        "FROM reports r JOIN diagnostic_tests t ON t.id = r.test_id "
                                        "LEFT JOIN test_categories tc ON tc.id = t.category_id "
                                        "GROUP BY 1 ORDER BY 2 DESC, 1"),
                        {"category", "count"}, false));
        QCOMPARE(listed(figures.value("reports_by_test").value<Records>(), {"month", "test_name", "count"}, false),
                 by_test);
        // The single function has to agree with the plain reading too, not only the figures from
        // the load. Its six months are the 180 days used there.
        QCOMPARE(listed(get_monthly_reports_by_test(db.conn(), 6), {"month", "test_name", "count"}, false), by_test);
        QCOMPARE(listed(figures.value("daily_revenue").value<Records>(), {"date", "revenue"}, true),
                 plain_money(today.addDays(-30), PeriodLength::Day));
        QCOMPARE(listed(figures.value("income").value<Records>(), {"month", "income"}, true),
                 plain_money(today.addDays(-360), PeriodLength::Month));
        QCOMPARE(money(figures.value("overview").toMap().value("revenue")),
                 money(db.conn().scalar("SELECT SUM(t.price) " + priced_tests, {QString(), QString(), QString()})));
        // Ensures that the windows really held several months and tests, so that agreement means
        // more than two short lists.
        QVERIFY2(by_test.size() >= 8, qPrintable(by_test.join(", ")));
    }

    // One list element per month, k months back from the current one; each figure is that month's income.
    void growth_against_the_previous_listed_month_data()
    {
        QTest::addColumn<Ints>("months_back");
        QTest::addColumn<Doubles>("incomes");
        QTest::addColumn<Doubles>("growth");
        // 100 to 150 is 50 percent up, 150 to 0 is 100 percent down, and 0 to 50 counts as 100,
        // since no ratio to zero exists. The first listed month has nothing before it and shows 0.
        QTest::newRow("rise, fall to zero, return")
            << Ints({3, 2, 1, 0}) << Doubles({100, 150, 0, 50}) << Doubles({0, 50, -100, 100});
        // These months have a report whose test costs nothing, so they are listed with an income
        // of 0. A month without any report is not listed.
        QTest::newRow("zero then zero") << Ints({1, 0}) << Doubles({0, 0}) << Doubles({0, 0});
        QTest::newRow("zero then income") << Ints({1, 0}) << Doubles({0, 250}) << Doubles({0, 100});
        // 300 to 400 is 33.33 percent, expected with one decimal, as is the fall from 300 to 100
        // in the next row.
        QTest::newRow("a third up") << Ints({1, 0}) << Doubles({300, 400}) << Doubles({0, 33.3});
        QTest::newRow("two thirds down") << Ints({1, 0}) << Doubles({300, 100}) << Doubles({0, -66.7});
        // The month between the two has no report, so growth is measured from 100 to 150 over the
        // gap and not from zero.
        QTest::newRow("a gap month is skipped") << Ints({3, 1}) << Doubles({100, 150}) << Doubles({0, 50});
        QTest::newRow("a single month") << Ints({0}) << Doubles({80}) << Doubles({0});
    }
    void growth_against_the_previous_listed_month()
    {
        QFETCH(Ints, months_back);
        QFETCH(Doubles, incomes);
        QFETCH(Doubles, growth);
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        // Counting back from the first of the month keeps addMonths() from meeting a day that a
        // shorter month lacks. The reports then go to the 15th at noon, far from either end of
        // their month.
        const QDate this_month(today().year(), today().month(), 1);
        for (int i = 0; i < months_back.size(); ++i) {
            const qint64 test = db.add_test(QStringLiteral("T%1").arg(i), incomes.at(i));
            db.add_report(patient, test, "2026-01-01",
                          stored(local_at(this_month.addMonths(-months_back.at(i)).addDays(14), 12)));
        }
        const Records trend = get_growth_trend(db.conn());
        QCOMPARE(column(trend, "month"), column(get_income_data(db.conn()), "month"));
        Doubles found;
        for (const Record& row : trend) {
            QCOMPARE(row.value("growth_pct").typeId(), QMetaType::Double);
            found << row.value("growth_pct").toDouble();
        }
        QCOMPARE(found, growth);
    }

    // Instants at which the local date and the UTC date differ, or a month or the length of a day
    // changes. Reports sit at the edges of today, this month and the window; every listed day or
    // month must hold reports, and exactly the reports whose local day or month it is.
    void periods_hold_only_their_reports_at_any_instant_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("now");
        const QByteArray india = "IST-5:30";
        const QByteArray new_york = "EST5EDT,M3.2.0,M11.1.0";
        const QByteArray london = "GMT0BST,M3.5.0/1,M10.5.0";
        // 18:30 UTC is exactly 00:00 in India, the first instant of a new local day. At 23:59:59
        // UTC the local date has long been one ahead.
        QTest::newRow("India, 18:30 UTC: local midnight") << india << utc("2026-12-21T18:30:00");
        QTest::newRow("India, 21:00 UTC") << india << utc("2026-12-21T21:00:00");
        QTest::newRow("India, 23:59:59 UTC") << india << utc("2026-12-21T23:59:59");
        QTest::newRow("India, last local evening of a month") << india << utc("2026-01-31T17:00:00");
        QTest::newRow("India, first local hour of a month") << india << utc("2026-01-31T19:00:00");
        QTest::newRow("India, first local day of a year") << india << utc("2026-12-31T20:00:00");
        // 04:00 UTC on 1 March is still 23:00 on 28 February in New York. Two hours later, in the
        // next row, the local month has changed as well.
        QTest::newRow("New York, last evening of February") << new_york << utc("2026-03-01T04:00:00");
        QTest::newRow("New York, first local day of a month") << new_york << utc("2026-03-01T06:00:00");
        QTest::newRow("New York, summer time begins") << new_york << utc("2026-03-08T07:30:00");
        QTest::newRow("New York, evening after summer time begins") << new_york << utc("2026-03-09T03:30:00");
        QTest::newRow("New York, summer time ends") << new_york << utc("2026-11-01T06:30:00");
        QTest::newRow("New York, evening after summer time ends") << new_york << utc("2026-11-02T04:30:00");
        QTest::newRow("London, summer time begins") << london << utc("2026-03-29T01:30:00");
        QTest::newRow("London, summer time ends") << london << utc("2026-10-25T01:30:00");
        QTest::newRow("London, last evening of October") << london << utc("2026-10-31T23:30:00");
        // Summer time that begins at midnight: the day has no 00:00.
        QTest::newRow("Brazil's former rule, summer time begins")
            << QByteArray("BRT3BRST,M10.3.0/0,M2.3.0/0") << utc("2026-10-18T12:00:00");
        QTest::newRow("Brazil's former rule, day after")
            << QByteArray("BRT3BRST,M10.3.0/0,M2.3.0/0") << utc("2026-10-19T12:00:00");
    }
    void periods_hold_only_their_reports_at_any_instant()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, now);
        set_zone(zone);
        // Stands in for the instant that init() fixed. The zone is set first, because the local
        // date worked out from this instant below depends on it.
        const FixedStatsClock clock(now);
        const QDateTime local_now = now.toLocalTime();
        const QDate day = local_now.date();
        const QDate first_of_month(day.year(), day.month(), 1);
        // Pairs of moments on both sides of each edge: the start of today, the start of the month,
        // and the starts of the 30-day and 360-day windows. The minute before now and two noons
        // lie away from the edges, except where now itself is close to midnight.
        const QList<QDateTime> moments = {
            local_now.addSecs(-60),
            local_at(day, 0, 0, 1),
            local_at(day.addDays(-1), 23, 59, 59),
            local_at(first_of_month, 0, 0, 1),
            local_at(first_of_month.addDays(-1), 23, 59, 59),
            local_at(day.addDays(-29), 12),
            local_at(day.addDays(-30), 0, 0, 1),
            local_at(day.addDays(-31), 23, 59, 59),
            local_at(day.addDays(-200), 12),
            local_at(day.addDays(-360), 0, 0, 1),
            local_at(day.addDays(-361), 23, 59, 59),
        };
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 test = db.add_test("CBC", 10.0);
        // The expected counts are built by day and by month from the same moments. Two of them may
        // fall on one day, as when today is the first of its month, and then simply add up.
        QMap<QString, int> days;
        QMap<QString, int> months;
        for (const QDateTime& moment : moments) {
            db.add_report(patient, test, "2026-01-01", stored(moment));
            // A time that the zone skips stands for the moment it is moved to.
            const QDate date = moment.toUTC().toLocalTime().date();
            // Only the lower edge needs a check, since no moment lies after the local day of now.
            if (date >= day.addDays(-30)) ++days[date.toString(Qt::ISODate)];
            if (date >= day.addDays(-360)) ++months[date.toString("yyyy-MM")];
        }
        // Divides each figure by the price of one report, 10, so that revenue and income turn into
        // numbers of reports and can be compared with the same maps as the count.
        const auto listed = [](const Records& rows, const QString& key, const QString& figure, double unit) {
            QMap<QString, int> found;
            for (const Record& row : rows)
                found.insert(row.value(key).toString(), qRound(row.value(figure).toDouble() / unit));
            return found;
        };

        QCOMPARE(listed(get_daily_revenue(db.conn(), 30), "date", "revenue", 10.0), days);
        QCOMPARE(listed(get_monthly_reports(db.conn(), 12), "month", "count", 1.0), months);
        const Records income = get_income_data(db.conn(), 12);
        QCOMPARE(listed(income, "month", "income", 10.0), months);
        const Records growth = get_growth_trend(db.conn(), 12);
        QCOMPARE(column(growth, "month"), column(income, "month"));
        // Each month with a report has an income of at least 10, so none can fall by the full 100
        // percent. A month listed without reports would show exactly that fall.
        for (const Record& row : growth)
            QVERIFY2(row.value("growth_pct").toDouble() > -100.0, qPrintable(row.value("month").toString()));
        for (const Record& row : get_monthly_reports_by_test(db.conn(), 6)) QVERIFY(row.value("count").toInt() > 0);
    }

    // A clock that ran ahead, or a stamp typed by hand, lies after today: all such reports make
    // one more row, named by the newest, however far ahead it lies; text that is no time counts
    // today. Also when no report is stamped today or before, and on the last day text can name.
    void stamps_after_today_make_one_row_data()
    {
        QTest::addColumn<bool>("one_now");  // a report stamped now besides
        QTest::addColumn<QStringList>("stamps");
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QStringList>("months");
        QTest::addColumn<QString>("last_revenue");
        QTest::newRow("two days ahead") << true << QStringList({"2026-06-18 09:00:00"})
                                        << QStringList({"2026-06-16", "2026-06-18"}) << QStringList({"2026-06"})
                                        << "10";
        QTest::newRow("year 9999") << true << QStringList({"9999-06-30 12:00:00"})
                                   << QStringList({"2026-06-16", "9999-06-30"}) << QStringList({"2026-06", "9999-06"})
                                   << "10";
        // The 20 is both reports together: they share a single row although they lie thousands of
        // years apart, and the later one names it.
        QTest::newRow("ahead and far ahead")
            << true << QStringList({"2026-07-02 09:00:00", "9999-06-30 12:00:00"})
            << QStringList({"2026-06-16", "9999-06-30"}) << QStringList({"2026-06", "9999-06"}) << "20";
        // 20:00 UTC on that day is already 01:30 in India on the first day of year 10000, which
        // the four-digit text cannot name. The row has to keep the last day of 9999.
        QTest::newRow("the last day of year 9999")
            << true << QStringList({"2027-01-05 09:00:00", "9999-12-31 20:00:00"})
            << QStringList({"2026-06-16", "9999-12-31"}) << QStringList({"2026-06", "9999-12"}) << "20";
        QTest::newRow("not a time: today")
            << true << QStringList({"someday"}) << QStringList({"2026-06-16"}) << QStringList({"2026-06"}) << "20";
        // The days and months divide differently here. After today both reports share the row of 5
        // July, but 20 June still belongs to the current month, so only the July report makes a
        // month of its own.
        QTest::newRow("only after today: this month and the next")
            << false << QStringList({"2026-06-20 09:00:00", "2026-07-05 09:00:00"}) << QStringList({"2026-07-05"})
            << QStringList({"2026-06", "2026-07"}) << "20";
        // With text that is no time among the stamps, the dated one is not listed apart either:
        // both reports count today, 20 in one row.
        QTest::newRow("only after today and not a time")
            << false << QStringList({"2026-07-05 09:00:00", "someday"}) << QStringList({"2026-06-16"})
            << QStringList({"2026-06"}) << "20";
    }
    void stamps_after_today_make_one_row()
    {
        QFETCH(bool, one_now);
        QFETCH(QStringList, stamps);
        QFETCH(QStringList, days);
        QFETCH(QStringList, months);
        QFETCH(QString, last_revenue);
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 test = db.add_test("CBC", 10.0);
        if (one_now) db.add_report(patient, test, "2026-01-01", stored(stats_now()));
        for (const QString& stamp : stamps) db.add_report(patient, test, "2026-01-01", stamp);
        const Records daily = get_daily_revenue(db.conn(), 30);
        QCOMPARE(column(daily, "date"), days);
        // Rows come in rising order, so the last one is the row after today where there is one,
        // and otherwise today's own. Its sum shows that no report was lost.
        QCOMPARE(daily.constLast().value("revenue").toString(), last_revenue);
        QCOMPARE(column(get_monthly_reports(db.conn(), 12), "month"), months);
        QCOMPARE(column(get_growth_trend(db.conn(), 12), "month"), months);
    }

    // A window of any length, even one that starts after today, lists only days with reports.
    void windows_of_any_length_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QStringList>("months");
        QTest::newRow("today on") << 0 << QStringList({"2026-06-16", "2026-06-18"}) << QStringList({"2026-06"});
        // The window opens on 18 June, after today, so the report of today is left out and the one
        // ahead remains.
        QTest::newRow("from two days ahead") << -2 << QStringList({"2026-06-18"}) << QStringList({"2026-06"});
        // So many days reach back before year 1. The list must still hold just the three days that
        // have reports.
        QTest::newRow("a million days") << 1000000 << QStringList({"2020-01-01", "2026-06-16", "2026-06-18"})
                                        << QStringList({"2020-01", "2026-06"});
    }
    void windows_of_any_length()
    {
        QFETCH(int, days);
        QFETCH(QStringList, dates);
        QFETCH(QStringList, months);
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 test = db.add_test("CBC", 10.0);
        for (const QDate& day : {QDate(2020, 1, 1), today(), today().addDays(2)}) {
            db.add_report(patient, test, "2026-01-01", stored(local_at(day, 12)));
        }
        QCOMPARE(column(get_daily_revenue(db.conn(), days), "date"), dates);
        // Thirty days a month.
        QCOMPARE(column(get_monthly_reports(db.conn(), days / 30), "month"), months);
    }

    // One dashboard load prices the reports once for all its revenue figures: at the instants where
    // days and months are hardest to cut, with reports at the window's edges, before it and after
    // today, and reports priced by their links, by their own test or not at all, it must list what
    // each figure's own function lists.
    void a_dashboard_load_lists_what_each_figure_lists_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("later");  // stamps after today
        const QByteArray india = "IST-5:30";
        const QByteArray new_york = "EST5EDT,M3.2.0,M11.1.0";
        QTest::newRow("India, local midnight") << india << utc("2026-12-21T18:30:00") << QStringList();
        QTest::newRow("India, first local hour of a month, a stamp two days ahead")
            << india << utc("2026-01-31T19:00:00") << QStringList({"2026-02-02 09:00:00"});
        QTest::newRow("New York, summer time begins, year 9999 and text")
            << new_york << utc("2026-03-08T07:30:00") << QStringList({"9999-06-30 12:00:00", "someday"});
        QTest::newRow("London, last evening of October, next month")
            << QByteArray("GMT0BST,M3.5.0/1,M10.5.0") << utc("2026-10-31T23:30:00")
            << QStringList({"2026-11-01 09:00:00"});
    }
    void a_dashboard_load_lists_what_each_figure_lists()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, now);
        QFETCH(QStringList, later);
        set_zone(zone);
        const FixedStatsClock clock(now);
        const QDate day = now.toLocalTime().date();
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 cbc = db.add_test("CBC", 10.0, db.add_category("Blood"));
        const qint64 lipid = db.add_test("Lipid", 250.5);
        const qint64 gone = db.add_test("Gone", 99.0);
        // The links go round in fours: one test, two tests, none, and a test that is deleted
        // later. A report without links is then worth its own test, and one whose only link is the
        // deleted test is worth nothing.
        const QList<QList<qint64>> linked = {{cbc}, {cbc, lipid}, {}, {gone}};
        // The moments lie just outside and just inside the windows of 360 and 30 days, with others
        // between them, on the last second of yesterday and close to now. The first is before each
        // window and can count only in figures without one.
        const QList<QDateTime> moments = {
            local_at(day.addDays(-400), 12),        local_at(day.addDays(-361), 23, 59, 59),
            local_at(day.addDays(-360), 0, 0, 1),   local_at(day.addDays(-45), 12),
            local_at(day.addDays(-31), 23, 59, 59), local_at(day.addDays(-30), 0, 0, 1),
            local_at(day.addDays(-1), 23, 59, 59),  local_at(day, 0, 0, 1),
            now.toLocalTime().addSecs(-60),
        };
        QStringList stamps = later;
        for (const QDateTime& moment : moments) stamps << stored(moment);
        for (qsizetype i = 0; i < stamps.size(); ++i) {
            const qint64 report = db.add_report(patient, i % 2 ? lipid : cbc, "2026-01-01", stamps.at(i));
            for (const qint64 test : linked.at(i % linked.size())) db.link_report_test(report, test);
        }
        // A stamp written as a blob is in no period but still in the total.
        db.conn().execute("UPDATE reports SET created_at = CAST(? AS BLOB) WHERE id = ?",
                          {stored(now), db.add_report(patient, lipid)});
        db.conn().execute("PRAGMA foreign_keys = OFF");
        db.conn().execute("DELETE FROM diagnostic_tests WHERE id = ?", {gone});
        db.conn().commit();

        const Record figures =
            load_dashboard_figures(db.conn(), {.revenue = true, .reports = true, .categories = true});
        // A key that the load did not fill gives an empty list here, which then fails against a
        // function that lists rows.
        const auto listed = [&](const char* key) { return figures.value(QLatin1String(key)).value<Records>(); };
        // The windows passed to the single functions, 30 days, 12 months and 6 months, have to be
        // those that the load uses itself, or the lists would differ at their older end.
        QCOMPARE(listed("daily_revenue"), get_daily_revenue(db.conn(), 30));
        QCOMPARE(listed("income"), get_income_data(db.conn(), 12));
        QCOMPARE(listed("growth"), get_growth_trend(db.conn(), 12));
        QCOMPARE(listed("monthly_reports"), get_monthly_reports(db.conn(), 12));
        QCOMPARE(listed("reports_by_test"), get_monthly_reports_by_test(db.conn(), 6));
        QCOMPARE(listed("categories"), get_test_category_distribution(db.conn()));
        // Shows that the equal lists above were not equal merely because both were empty.
        QVERIFY(!listed("daily_revenue").isEmpty());
        QCOMPARE(figures.value("overview").toMap(), get_overview(db.conn()));
    }

    // The overview always; each chart group only when asked for. Without reports the revenue is
    // the integer 0 whichever way it is worked out.
    void a_dashboard_load_reads_the_groups_asked_for_data()
    {
        QTest::addColumn<bool>("revenue");
        QTest::addColumn<bool>("reports");
        QTest::addColumn<bool>("categories");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("none") << false << false << false << QStringList({"overview"});
        // The keys are written in alphabetical order because the map returns them sorted. Growth
        // is worked out from income, and both belong to the revenue group.
        QTest::newRow("revenue") << true << false << false
                                 << QStringList({"daily_revenue", "growth", "income", "overview"});
        QTest::newRow("reports") << false << true << false
                                 << QStringList({"monthly_reports", "overview", "reports_by_test"});
        QTest::newRow("categories") << false << false << true << QStringList({"categories", "overview"});
    }
    void a_dashboard_load_reads_the_groups_asked_for()
    {
        QFETCH(bool, revenue);
        QFETCH(bool, reports);
        QFETCH(bool, categories);
        QFETCH(QStringList, keys);
        RepoDatabase db;
        const DashboardGroups groups{.revenue = revenue, .reports = reports, .categories = categories};
        // Read before any report exists. The type must be the integer one whether or not the
        // revenue group was asked for, so that the overview looks the same either way.
        const QVariant none = load_dashboard_figures(db.conn(), groups).value("overview").toMap().value("revenue");
        QCOMPARE(none.typeId(), QMetaType::LongLong);
        QCOMPARE(none.toLongLong(), 0);

        // 500 days back is before the 360-day window, so this report is in no revenue chart. The
        // overview has no window and must still include its 10.5, also when the total is gathered
        // along with the charts.
        db.add_report(db.add_patient(), db.add_test("CBC", 10.5), "2026-01-01", stored(stats_now().addDays(-500)));
        const Record figures = load_dashboard_figures(db.conn(), groups);
        QCOMPARE(figures.keys(), keys);
        QCOMPARE(figures.value("overview").toMap(), get_overview(db.conn()));
    }

    // The dashboard's loader reads on a connection of its own while the desk may be saving.
    void a_loader_connection_sees_what_is_committed()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 test = db.add_test("CBC", 10.0);
        db.add_report(patient, test, "2026-01-01", stored(stats_now()));
        // Unlike the report added through the helper, this one stays in an open transaction until
        // the commit further down, so the other connection must go on counting one report.
        db.conn().execute(
            "INSERT INTO reports (patient_id, test_id, report_date, created_at) VALUES (?, ?, '2026-01-01', ?)",
            {patient, test, stored(stats_now())});
        const std::unique_ptr<Db> loader = db.other_connection();
        QCOMPARE(column(get_daily_revenue(*loader, 30), "revenue"), QStringList({"10"}));
        QCOMPARE(get_overview(*loader).value("reports").toInt(), 1);
        db.conn().commit();
        // The same connection is asked again after the commit and must now see both reports. A
        // read left open by the first call would still show the old state.
        QCOMPARE(column(get_daily_revenue(*loader, 30), "revenue"), QStringList({"20"}));
        // Both reports are in the same month, the only one listed, so there is no earlier month to
        // grow from.
        QCOMPARE(column(get_growth_trend(*loader, 12), "growth_pct"), QStringList({"0"}));
    }

    void todays_actions_are_those_of_the_local_day()
    {
        RepoDatabase db;
        const QDate today = ::today();
        const QString iso = "yyyy-MM-ddTHH:mm:ss";
        // Now is 01:30 local time; it counts with the first and the last second of today, which
        // makes 3. The last second of yesterday and the first of tomorrow stay out. The log is
        // written in local time with a "T", so these moments are not converted to UTC as those of
        // reports are.
        for (const QDateTime& when : {stats_now().toLocalTime(), local_at(today, 0, 0, 0), local_at(today, 23, 59, 59),
                                      local_at(today.addDays(-1), 23, 59, 59), local_at(today.addDays(1), 0, 0, 0)}) {
            db.conn().execute(
                "INSERT INTO activity_log (username, action, module, timestamp) VALUES ('anu', 'login', 'auth', ?)",
                {when.toString(iso)});
        }
        db.conn().commit();
        QCOMPARE(get_overview(db.conn()).value("today_actions").toInt(), 3);
    }

    void staff_activity_newest_first_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("default") << 50 << QStringList({"third", "second", "first"});
        QTest::newRow("two") << 2 << QStringList({"third", "second"});
        QTest::newRow("zero") << 0 << QStringList();
        // SQLite reads a negative LIMIT as no limit, so -1 lists as much as the 50 above.
        QTest::newRow("negative is every row") << -1 << QStringList({"third", "second", "first"});
    }
    void staff_activity_newest_first()
    {
        QFETCH(int, limit);
        QFETCH(QStringList, actions);
        RepoDatabase db;
        // Stored neither in rising nor in falling order, so the expected order can only come from
        // sorting by time.
        for (const char* row :
             {"2026-01-02T10:00:00|second", "2026-01-01T09:00:00|first", "2026-01-03T08:00:00|third"}) {
            const QStringList parts = QString::fromLatin1(row).split('|');
            db.conn().execute(
                "INSERT INTO activity_log (username, action, module, details, timestamp) VALUES ('anu', ?, NULL, '', "
                "?)",
                {parts.at(1), parts.at(0)});
        }
        const Records found = get_staff_activity_summary(db.conn(), limit);
        QCOMPARE(column(found, "action"), actions);
        if (!found.isEmpty()) {
            // The record keeps its five columns whatever they hold. The NULL module stays an
            // invalid variant instead of turning into text.
            QCOMPARE(found.first().keys(), QStringList({"action", "details", "module", "timestamp", "username"}));
            QVERIFY(!found.first().value("module").isValid());
        }
    }

    // A file whose report_samples lost its key may list one link twice: the report still counts
    // once for the doctor.
    void reports_at_both_ends_of_the_id_range_count()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 test = db.add_test("CBC", 10.0);
        // The smallest and the largest id that SQLite can store. Their distance is 2^64 - 1, which
        // does not fit in a qint64, so splitting the ids into ranges must not rest on a plain
        // subtraction.
        const QList<qint64> ids = {std::numeric_limits<qint64>::min(), -1, 0, 1, std::numeric_limits<qint64>::max()};
        for (const qint64 id : ids) {
            // Written with SQL because the helper that adds reports gives out the ids itself.
            db.conn().execute("INSERT INTO reports (id, patient_id, test_id, report_date, created_at) "
                              "VALUES (?, ?, ?, '2026-01-01', ?)",
                              {id, patient, test, stored(stats_now())});
        }
        db.conn().commit();
        const Record figures =
            load_dashboard_figures(db.conn(), {.revenue = true, .reports = true, .categories = true});
        // Five reports at 10 each. A range that left out its first or last id would show 40 here.
        QCOMPARE(figures.value("overview").toMap().value("revenue").toDouble(), 50.0);
        QCOMPARE(column(figures.value("daily_revenue").value<Records>(), "revenue"), QStringList({"50"}));
        QCOMPARE(column(figures.value("categories").value<Records>(), "count"), QStringList({"5"}));
    }

    void a_link_listed_twice_counts_once()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 doctor = db.add_doctor("Mehta");
        const qint64 sample = db.add_sample(patient, doctor);
        const qint64 report = db.add_report(patient, db.add_test("CBC", 100.0));
        db.link_report_test(report, db.add_test("Lipid", 40.0));
        db.link_report_test(report, db.add_test("Sugar", 60.0));
        // The new table has no key, so it accepts the same pair of report and sample twice.
        db.conn().execute_script(
            "DROP TABLE report_samples; CREATE TABLE report_samples (report_id INTEGER, sample_id INTEGER)");
        for (int i = 0; i < 2; ++i) db.link_report_sample(report, sample);
        // Lipid and Sugar make 100 for the report. Summing once per link row would give 200.
        QCOMPARE(get_doctors_hierarchy(db.conn()).value(0).value("revenue").toDouble(), 100.0);
    }

    void doctors_with_patients_and_revenue()
    {
        RepoDatabase db;
        db.conn().execute("INSERT INTO clinics (name) VALUES ('Apollo')");
        const qint64 apollo = db.conn().last_insert_id();
        db.conn().commit();
        const qint64 mehta = db.add_doctor("Mehta", apollo);
        const qint64 bose = db.add_doctor("bose");
        // This doctor gets no sample and no further details, to show what the list gives where
        // there is nothing to count.
        db.add_doctor("Anand");
        db.conn().execute("UPDATE doctors SET education = 'MD', contact_number = '+91 5' WHERE id = ?", {mehta});
        db.conn().commit();
        const qint64 asha = db.add_patient("Asha");
        const qint64 ravi = db.add_patient("Ravi");
        const qint64 cbc = db.add_test("CBC", 100.0);
        const qint64 lipid = db.add_test("Lipid", 250.0);
        // Asha: two samples with Mehta, one report linked to both; Ravi: a sample with no report.
        const qint64 first = db.add_sample(asha, mehta);
        const qint64 second = db.add_sample(asha, mehta);
        db.add_sample(ravi, mehta);
        const qint64 shared = db.add_report(asha, cbc);
        db.link_report_test(shared, cbc);
        db.link_report_test(shared, lipid);
        db.link_report_sample(shared, first);
        db.link_report_sample(shared, second);
        const qint64 plain = db.add_report(asha, cbc);
        db.link_report_sample(plain, second);
        const qint64 with_bose = db.add_sample(ravi, bose);
        db.link_report_sample(db.add_report(ravi, lipid), with_bose);
        // A report on samples of both doctors, one of Mehta's taken after Bose's: once for each.
        const qint64 both = db.add_report(asha, cbc);
        db.link_report_test(both, lipid);
        for (const qint64 sample : {first, with_bose, db.add_sample(asha, mehta)}) db.link_report_sample(both, sample);

        const Records doctors = get_doctors_hierarchy(db.conn());
        // Sorted by character code, in which capital letters come before small ones; that is why
        // "bose" is last.
        QCOMPARE(column(doctors, "name"), QStringList({"Anand", "Mehta", "bose"}));
        const Record anand = doctors.at(0);
        // The specialty shown is the name of the doctor's clinic, and "General" for a doctor
        // without one.
        QCOMPARE(anand.value("specialty").toString(), QStringLiteral("General"));
        QCOMPARE(anand.value("qualification"), QVariant(QString()));
        QCOMPARE(anand.value("contact"), QVariant(QString()));
        QCOMPARE(anand.value("patients").toInt(), 0);
        // A doctor without reports has the integer 0 as revenue, not NULL and not a double.
        QCOMPARE(anand.value("revenue").typeId(), QMetaType::LongLong);
        QCOMPARE(anand.value("revenue").toInt(), 0);
        QCOMPARE(anand.value("status").toString(), QStringLiteral("Active"));
        const Record m = doctors.at(1);
        QCOMPARE(m.value("id").toLongLong(), mehta);
        QCOMPARE(m.value("specialty").toString(), QStringLiteral("Apollo"));
        QCOMPARE(m.value("qualification").toString(), QStringLiteral("MD"));
        QCOMPARE(m.value("contact").toString(), QStringLiteral("+91 5"));
        // Patients are counted once however many samples they have: Asha has three with this
        // doctor. Ravi counts through his sample alone, although it belongs to no report.
        QCOMPARE(m.value("patients").toInt(), 2);
        // The report on two samples is worth 100 + 250 and counts once, the plain one is worth its
        // own 100, and the report shared with the other doctor is worth 250 through its link: 700
        // in all.
        QCOMPARE(m.value("revenue").toDouble(), 350.0 + 100.0 + 250.0);
        // Ravi's report has no link and is worth its own test's 250; the shared report adds its
        // full 250 here as well, not a half. Revenues of all doctors can therefore add up to more
        // than the overview shows.
        QCOMPARE(doctors.at(2).value("revenue").toDouble(), 250.0 + 250.0);
        QCOMPARE(doctors.at(2).value("patients").toInt(), 1);
        QCOMPARE(m.size(), 8);

        // Unlike the guarded counts of the overview, this list has no fallback: a missing link
        // table is an error and not a list of zeros.
        db.conn().execute("DROP TABLE report_samples");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, get_doctors_hierarchy(db.conn()));
    }
};

QTEST_GUILESS_MAIN(StatsTest)
#include "test_repo_stats.moc"
