/*
 * Checks how a database record of a report becomes the heading that is printed. A table of small
 * records goes through report_heading_from_record one by one, and each result is compared as a
 * whole with the expected heading. Further tests cover the variant that gives nothing for an empty
 * record, and the full path from a report stored in a database to its header and heading. The
 * tests share no state, so their order does not matter.
 */
#include "operations/reports/report_heading_record.h"
#include "operations/reports/stored_report_pages.h"
#include "support/lab_reports.h"

#include <QtTest>

// A report's row read once into the heading the painters print: the queries' second names of
// a column, the fallbacks between columns, and a missing column kept apart from an empty one.
class ReportHeadingRecordTest : public QObject {
    Q_OBJECT

private slots:
    void reads_the_row_data()
    {
        QTest::addColumn<Record>("row");
        QTest::addColumn<ReportHeading>("heading");
        // A null id counts as absent, so the expected heading is a default one.
        QTest::newRow("nothing stored") << Record{{"id", QVariant()}} << ReportHeading{};
        QTest::newRow("the report's id stands for its own")
            << Record{{"id", 412}, {"patient_id", 77}} << ReportHeading{.report_id = "412", .patient_id = "77"};
        QTest::newRow("a report id column wins over the id")
            << Record{{"id", 1}, {"report_id", 33}} << ReportHeading{.report_id = "33"};
        // An empty text is kept as a value here and must not turn into an unset field, which is
        // what the nulls of the next row give.
        QTest::newRow("empty texts stay empty")
            << Record{{"gender", ""}, {"sample_id", ""}, {"custom_barcode_text", ""}}
            << ReportHeading{.gender = "", .sample_id = "", .custom_barcode_text = ""};
        QTest::newRow("null columns tell nothing")
            << Record{{"gender", QVariant()}, {"sample_id", QVariant()}, {"age", QVariant()}} << ReportHeading{};
        QTest::newRow("numbers as their text")
            << Record{{"age", 45}, {"sample_id", 7}} << ReportHeading{.age = "45", .sample_id = "7"};
        // Where a column has a second name, an empty first column is passed over just like a null
        // one: dob is "", so the heading takes 1990-01-02 from patient_dob.
        QTest::newRow("date of birth from either name")
            << Record{{"dob", ""}, {"patient_dob", "1990-01-02"}} << ReportHeading{.dob = "1990-01-02"};
        QTest::newRow("date of birth under its own name first")
            << Record{{"dob", "1980-05-06"}, {"patient_dob", "1990-01-02"}} << ReportHeading{.dob = "1980-05-06"};
        QTest::newRow("phone from either name")
            << Record{{"phone", QVariant()}, {"patient_phone", "98450 11223"}} << ReportHeading{.phone = "98450 11223"};
        QTest::newRow("email from either name")
            << Record{{"email", ""}, {"patient_email", "p@x.org"}} << ReportHeading{.email = "p@x.org"};
        QTest::newRow("collection day of an older row")
            << Record{{"sample_collection_date", "2024-03-01"}} << ReportHeading{.collection_date = "2024-03-01"};
        // The search goes on past two empty columns: collected_by and collector_name are both "",
        // so Ravi comes from the third name.
        QTest::newRow("collector under its other names")
            << Record{{"collected_by", ""}, {"collector_name", ""}, {"sample_collector_name", "Ravi"}}
            << ReportHeading{.collected_by = "Ravi"};
        QTest::newRow("centre under its other name")
            << Record{{"collection_center", "North"}} << ReportHeading{.center_name = "North"};
        QTest::newRow("a name held whole and the remarks")
            << Record{{"patient_name", "John Doe"}, {"result_text", "<p>Fasting.</p>"}}
            << ReportHeading{.whole_name = "John Doe", .remarks = "<p>Fasting.</p>"};
    }
    void reads_the_row()
    {
        QFETCH(Record, row);
        QFETCH(ReportHeading, heading);
        // Comparing whole headings also catches a value that lands in a second field by mistake.
        QCOMPARE(report_heading_from_record(row), heading);
    }

    void an_empty_row_is_no_report()
    {
        // A record without columns gives no heading at all, while a single filled column is enough
        // for one.
        QVERIFY(!report_heading_unless_empty({}));
        QCOMPARE(report_heading_unless_empty({{"first_name", "Ada"}}), ReportHeading{.first_name = "Ada"});
    }

    void a_stored_report_reads_with_its_heading_and_header()
    {
        LabReports lab;
        const qint64 referred = lab.referred_report();
        const std::optional<StoredReport> stored = load_stored_report(lab.db.conn(), referred);
        // QVERIFY leaves the test when it fails, so the optional is not dereferenced if nothing
        // was loaded.
        QVERIFY(stored);
        QCOMPARE(stored->header.id, referred);
        const ReportHeading& heading = stored->content.heading;
        QCOMPARE(heading.report_id, QString::number(referred));
        QCOMPARE(heading.patient_id, QString::number(lab.patient));
        QCOMPARE(QStringList({heading.patient_title, heading.first_name, heading.last_name, heading.age}),
                 QStringList({"Ms", "Mira", "Sen", "41"}));
        QCOMPARE(heading.gender, QStringLiteral("Female"));
        QCOMPARE(QStringList({heading.dob, heading.phone, heading.email}),
                 QStringList({"1983-01-02", "98450 11223", "m.sen@example.org"}));
        QCOMPARE(heading.sample_id, QStringLiteral("S-1"));
        QCOMPARE(QStringList({heading.collection_date, heading.center_name, heading.test_name}),
                 QStringList({"2024-03-01", "North", "CBC"}));
        QCOMPARE(QStringList({heading.doctor_title, heading.doctor_name, heading.clinic_name}),
                 QStringList({"Dr.", "Iyer", "City Clinic"}));

        // Without a sample the report holds no sample ID, which prints apart from an empty one.
        const std::optional<StoredReport> walk_in = load_stored_report(lab.db.conn(), lab.walk_in_report());
        QVERIFY(walk_in);
        QVERIFY(!walk_in->content.heading.sample_id);
        // The doctor's name is a plain text and not an optional, so its absence shows as an empty
        // string; QString compares null and empty as equal.
        QCOMPARE(walk_in->content.heading.doctor_name, QString());
        // An id 100 above the stored one belongs to no report here, and the loader answers with an
        // empty optional.
        QVERIFY(!load_stored_report(lab.db.conn(), referred + 100));
    }
};

QTEST_MAIN(ReportHeadingRecordTest)
#include "test_report_heading_record.moc"
