#include "data/connection.h"
#include "data/local_db.h"
#include "support/temp_app_data.h"

#include <QtTest>

namespace {

QString index_sql(Db& conn, const QString& name)
{
    return conn.scalar("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?", {name}).toString();
}

}  // namespace

class WidenedIndexesTest : public QObject {
    Q_OBJECT

private slots:
    // A database whose index `name` was made by `earlier`, opened again.
    void opening_widens_the_earlier_definitions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("after");
        QTest::newRow("reports by test, as earlier versions made it")
            << "idx_reports_test_id"
            << "CREATE INDEX idx_reports_test_id ON reports(test_id)"
            << "CREATE INDEX idx_reports_test_id ON reports(test_id, created_at)";
        QTest::newRow("reports by creation, as earlier versions made it")
            << "idx_reports_created"
            << "CREATE INDEX idx_reports_created ON reports(created_at)"
            << "CREATE INDEX idx_reports_created ON reports(created_at, test_id)";
        QTest::newRow("samples by doctor, as earlier versions made it")
            << "idx_samples_doctor_id"
            << "CREATE INDEX idx_samples_doctor_id ON samples(doctor_id)"
            << "CREATE INDEX idx_samples_doctor_id ON samples(doctor_id, patient_id)";
        QTest::newRow("samples by status, as earlier versions made it")
            << "idx_samples_status"
            << "CREATE INDEX idx_samples_status ON samples(status)"
            << "CREATE INDEX idx_samples_status ON samples(status, collection_date, created_at)";
        QTest::newRow("a laboratory's own definition is kept")
            << "idx_reports_test_id"
            << "CREATE INDEX idx_reports_test_id ON reports(test_id, patient_id)"
            << "CREATE INDEX idx_reports_test_id ON reports(test_id, patient_id)";
        QTest::newRow("a new database") << "idx_reports_test_id" << QString()
                                        << "CREATE INDEX idx_reports_test_id ON reports(test_id, created_at)";
    }
    void opening_widens_the_earlier_definitions()
    {
        QFETCH(QString, name);
        QFETCH(QString, earlier);
        QFETCH(QString, after);
        const TempAppData data;
        {
            LocalDatabase first;
            Db& conn = first.get_connection();
            if (!earlier.isEmpty()) {
                conn.execute("INSERT INTO patients (first_name, last_name) VALUES ('Asha', 'Rao')");
                conn.execute(
                    "INSERT INTO reports (patient_id, test_id, report_date) VALUES (?, (SELECT MIN(id) FROM "
                    "diagnostic_tests), '2026-01-10')",
                    {conn.last_insert_id()});
                conn.execute("DROP INDEX " + name);
                conn.execute(earlier);
                conn.commit();
            }
        }
        LocalDatabase again;
        Db& conn = again.get_connection();
        QCOMPARE(index_sql(conn, name), after);
        QCOMPARE(
            conn.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx\\_%' ESCAPE '\\'")
                .toInt(),
            36);
        QVERIFY(!conn.in_transaction());
        QCOMPARE(conn.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    }
};

QTEST_GUILESS_MAIN(WidenedIndexesTest)
#include "test_widened_indexes.moc"
