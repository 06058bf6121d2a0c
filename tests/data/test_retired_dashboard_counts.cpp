/*
 * Checks that opening a database removes the dashboard tables and triggers of two earlier versions
 * and leaves alone whatever merely resembles them. Each data row supplies a script and the names
 * that must survive it. The test runs the script in one LocalDatabase, closes it, opens a second
 * one and compares the remaining names, then writes a patient, a report and a report test through
 * the cleaned database.
 */
#include "data/connection.h"
#include "data/local_db.h"
#include "support/temp_app_data.h"

#include <QtTest>

namespace {

// The tables and triggers that earlier versions kept for the dashboard, as they created them.
QString earlier_objects(const QString& version)
{
    // The fixtures are found through CORVUN_SOURCE_DIR, so the variable must point at the source
    // tree when the test runs.
    return QString::fromUtf8(read_file(qEnvironmentVariable("CORVUN_SOURCE_DIR")
                                       + QStringLiteral("/tests/data/fixtures/dashboard_counts_%1.sql").arg(version)));
}

QStringList objects_named_stats(Db& conn)
{
    QStringList names;
    // A bare underscore matches any character in LIKE, hence the escape: stats_notes matches,
    // statsXnotes does not. Tables, triggers and views all count, and sorting lets the result be
    // compared with a fixed list.
    for (const Row& row : conn.rows(
             QStringLiteral("SELECT name FROM sqlite_master WHERE name LIKE 'stats\\_%' ESCAPE '\\' ORDER BY name"))) {
        names << row.value(0).toString();
    }
    return names;
}

}  // namespace

class RetiredDashboardCountsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row writes `script` into a database of the current schema and opens it again.
    void opening_drops_exactly_the_earlier_objects_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("first version") << earlier_objects("first") << QStringList();
        QTest::newRow("second version") << earlier_objects("second") << QStringList();
        QTest::newRow("a laboratory's own table of the same name") << QStringLiteral(
            "CREATE TABLE stats_day_tests (day TEXT, note TEXT); INSERT INTO stats_day_tests VALUES ('2026-01-01', "
            "'audit');") << QStringList({"stats_day_tests"});
        // The trigger keeps its earlier name but has another body, so a clean-up that went by name
        // alone would fail this row.
        QTest::newRow("one trigger changed by hand")
            << earlier_objects("second")
                   + QStringLiteral(
                       "DROP TRIGGER stats_samples_doctor; "
                       "CREATE TRIGGER stats_samples_doctor AFTER UPDATE ON samples BEGIN SELECT 1; END;")
            << QStringList({"stats_samples_doctor"});
        QTest::newRow("a laboratory's own objects beside the earlier ones")
            << earlier_objects("first")
                   + QStringLiteral(
                       "CREATE TABLE stats_notes (note TEXT); INSERT INTO stats_notes VALUES ('kept'); "
                       "CREATE VIEW stats_view AS SELECT 1;")
            << QStringList({"stats_notes", "stats_view"});
    }
    void opening_drops_exactly_the_earlier_objects()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, kept);
        const TempAppData data;
        {
            // The inner scope closes this connection before the second start, which is the one
            // under test.
            LocalDatabase first;
            first.get_connection().execute_script(script);
            first.get_connection().commit();
        }
        LocalDatabase again;
        Db& conn = again.get_connection();
        QCOMPARE(objects_named_stats(conn), kept);
        // Reading the row back shows that the table kept its contents, not just its name.
        if (kept.contains("stats_notes"))
            QCOMPARE(conn.scalar("SELECT note FROM stats_notes").toString(), QStringLiteral("kept"));
        if (kept.contains("stats_day_tests"))
            QCOMPARE(conn.scalar("SELECT note FROM stats_day_tests").toString(), QStringLiteral("audit"));

        // Clinical writes no longer reach any count table.
        conn.execute("INSERT INTO patients (first_name, last_name) VALUES ('Asha', 'Rao')");
        // Read this before the next insert, which changes the last id.
        const qint64 patient = conn.last_insert_id();
        conn.execute(
            "INSERT INTO reports (patient_id, test_id, report_date) VALUES (?, (SELECT MIN(id) FROM diagnostic_tests), "
            "'2026-01-10')",
            {patient});
        conn.execute("INSERT INTO report_tests (report_id, test_id) VALUES (?, (SELECT MIN(id) FROM diagnostic_tests))",
                     {conn.last_insert_id()});
        conn.commit();
        // A leftover trigger writing to a dropped table would have made one of these inserts fail.
        QCOMPARE(conn.scalar("SELECT COUNT(*) FROM report_tests").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(RetiredDashboardCountsTest)
#include "test_retired_dashboard_counts.moc"
