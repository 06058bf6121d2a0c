/*
 * Checks how reports are created, read, edited, linked and deleted, using a fixture with one
 * patient, a doctor, three tests and two samples. Each database test builds its own fixture, adds
 * reports and results through its helpers, calls the functions under test and compares the records
 * they return. Writes go through committed(...) when they should last, or through a Transaction
 * that is left to expire when they should vanish. Several tests then roll back or read from a
 * second connection, since the writing connection would also see work that was never committed.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/reports.h"
#include "support/clinical_rows.h"
#include "data/transaction.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

namespace {

// The assign_ functions take their ids as a list of variants. The given order is kept, which lets
// tests pass ids in an unsorted order.
QVariantList ids(std::initializer_list<qint64> values)
{
    QVariantList list;
    for (const qint64 value : values) list << value;
    return list;
}

// Folds each result row into "parameter@test", for example "Hb@CBC", so one list comparison checks
// names, their tests and the order. A null test name and an empty one both give "Hb@", and a
// record without a parameters key gives an empty list.
QStringList parameter_summary(const Record& detail)
{
    QStringList summary;
    for (const QVariant& row : detail.value(QStringLiteral("parameters")).toList()) {
        const Record map = row.toMap();
        summary << map.value(QStringLiteral("parameter_name")).toString() + QLatin1Char('@')
                       + map.value(QStringLiteral("test_name")).toString();
    }
    return summary;
}

// A patient with a referring doctor at a clinic, three catalogue tests, a centre and two samples.
struct ReportFixture {
    // Declared first and so built first; the constructor body needs the open connection to fill in
    // the ids below.
    RepoDatabase db{Catalogue::BuiltIn};
    qint64 patient = 0, clinic = 0, doctor = 0, cbc = 0, lipid = 0, thyroid = 0, centre = 0, early = 0, late = 0;

    ReportFixture()
    {
        Db& conn = db.conn();
        patient = add_patient(conn, QStringLiteral("Mira"), QStringLiteral("Sen"), QStringLiteral("Ms"));
        // Has no WHERE clause, so it has to run before a test adds more patients. Those added
        // later do not get these values.
        conn.execute(QStringLiteral(
            "UPDATE patients SET age = 41, gender = 'F', phone = '98450', email = 'm@x', dob = '1983-01-02'"));
        conn.commit();
        // The clinic comes before the doctor, who is stored with its id.
        clinic = add_clinic(conn, QStringLiteral("City Clinic"));
        doctor = add_doctor(conn, QStringLiteral("Iyer"), clinic);
        cbc = add_test(conn, QStringLiteral("CBC"));
        lipid = add_test(conn, QStringLiteral("Lipid"));
        thyroid = add_test(conn, QStringLiteral("Thyroid"));
        centre = add_center(conn, QStringLiteral("North"));
        // early has the lower id, the earlier date and a centre, while late has no centre. Tests
        // that link both can tell from the record which sample was used.
        early = add_sample(conn, patient, QStringLiteral("S-EARLY"), QStringLiteral("2024-02-01"), centre);
        late = add_sample(conn, patient, QStringLiteral("S-LATE"), QStringLiteral("2024-03-10"));
    }

    qint64 test_id(const QString& name) const
    {
        // Names other than CBC and Lipid fall through to thyroid.
        return name == QLatin1String("CBC") ? cbc : name == QLatin1String("Lipid") ? lipid : thyroid;
    }
    qint64 report(qint64 test, const QVariant& doctor_id = {})
    {
        // An invalid variant, the default, stands for a report without a referring doctor.
        return add_report(db.conn(), patient, test, doctor_id);
    }
    void result(qint64 report_id, const QString& name, const QVariant& test_name = {})
    {
        Record data{{"parameter_name", name}};
        // An invalid variant leaves the key out altogether, while an empty QString is still a
        // valid variant and is passed on. Tests use this to tell "no name given" from "empty
        // name".
        if (test_name.isValid()) data.insert(QStringLiteral("test_name"), test_name);
        create_report_parameter(committed(db.conn()), report_id, data);
        db.conn().commit();
    }
};

}  // namespace

class RepoReportsTest : public QObject {
    Q_OBJECT

private slots:
    void list_reports_returns_the_500_newest()
    {
        ReportFixture f;
        Db& conn = f.db.conn();
        // The recursive query counts from 1 to 520 and inserts one report per number. One
        // statement replaces 520 calls, and the shared report_date leaves only the id to order the
        // rows.
        conn.execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 520) "
                           "INSERT INTO reports (patient_id, test_id, report_date) SELECT ?, ?, '2024-01-01' FROM n"),
            {f.patient, f.cbc});
        conn.commit();
        const Records rows = list_reports(conn);
        QCOMPARE(rows.size(), 500);
        // Newest first with a limit of 500: ids 520 down to 21, since 520 - 500 + 1 = 21. The
        // reports table is empty before the insert, so ids start at 1.
        QCOMPARE(rows.first().value("id").toLongLong(), 520);
        QCOMPARE(rows.last().value("id").toLongLong(), 21);
        // The patient's title and phone are joined into each list row.
        QCOMPARE(rows.first().value("title").toString(), QStringLiteral("Ms"));
        QCOMPARE(rows.first().value("patient_phone").toString(), QStringLiteral("98450"));
    }

    void test_names_follow_the_links_data()
    {
        QTest::addColumn<QStringList>("linked");
        QTest::addColumn<QString>("expected");
        // The report itself is for Lipid in each of these rows, so that name appears only when
        // there are no links.
        QTest::newRow("no links: first test") << QStringList{} << "Lipid";
        // Linked as Thyroid then CBC, but shown as CBC first, because the fixture adds CBC earlier
        // and it has the lower id. Lipid is gone: links replace the report's own test instead of
        // adding to it.
        QTest::newRow("links in test id order") << QStringList{"Thyroid", "CBC"} << "CBC, Thyroid";
        QTest::newRow("one link") << QStringList{"Thyroid"} << "Thyroid";
    }

    void test_names_follow_the_links()
    {
        QFETCH(QStringList, linked);
        QFETCH(QString, expected);
        ReportFixture f;
        const qint64 report = f.report(f.lipid);
        QVariantList links;
        for (const QString& name : linked) links << f.test_id(name);
        assign_tests(committed(f.db.conn()), report, links);
        // The list and the single report must build the same text, so both are checked against one
        // expected value.
        QCOMPARE(list_reports(f.db.conn()).first().value("test_name").toString(), expected);
        QCOMPARE(get_report(f.db.conn(), report)->value("test_name").toString(), expected);
    }

    void get_report_builds_the_detail()
    {
        ReportFixture f;
        const qint64 report = f.report(f.cbc, f.doctor);
        // Passes the later sample first. The detail must still show S-EARLY, so the order in which
        // samples are linked does not decide.
        assign_samples(committed(f.db.conn()), report, ids({f.late, f.early}));
        const Record detail = *get_report(f.db.conn(), report);
        // Several patient values appear under two keys, such as phone and patient_phone. Both are
        // expected, so dropping either one fails here.
        const QList<QPair<QString, QVariant>> expected = {
            {"id", report},
            {"patient_id", f.patient},
            {"test_id", f.cbc},
            {"report_date", "2024-03-02"},
            {"first_name", "Mira"},
            {"last_name", "Sen"},
            {"age", 41LL},
            {"gender", "F"},
            {"patient_title", "Ms"},
            {"patient_phone", "98450"},
            {"phone", "98450"},
            {"patient_email", "m@x"},
            {"email", "m@x"},
            {"patient_dob", "1983-01-02"},
            {"dob", "1983-01-02"},
            {"test_name", "CBC"},
            {"doctor_title", "Dr."},
            {"doctor_name", "Iyer"},
            {"clinic_name", "City Clinic"},
            {"sample_id", "S-EARLY"},
            {"collection_date", "2024-02-01"},
            {"collected_by", "Ravi"},
            {"center_name", "North"},
        };
        // Compares as text, so the integer type of a column does not matter. A missing key reads
        // as empty text and fails, since none of the expected values is empty.
        for (const auto& [key, value] : expected)
            QVERIFY2(detail.value(key).toString() == value.toString(), qPrintable(key));
        // The plain detail carries no result rows; get_report_with_parameters adds them.
        QVERIFY(!detail.contains("parameters"));
    }

    void get_report_without_doctor_or_sample()
    {
        ReportFixture f;
        const qint64 report = f.report(f.cbc);
        const Record detail = *get_report(f.db.conn(), report);
        // The title falls back to empty text, while the other doctor and sample fields below are
        // null.
        QCOMPARE(detail.value("doctor_title"), QVariant(QString()));
        for (const char* key :
             {"doctor_name", "clinic_name", "sample_id", "collection_date", "collected_by", "center_name"}) {
            // value() gives a null variant for a key that does not exist, so contains() is needed
            // to prove that the field is there and null.
            QVERIFY2(detail.contains(key) && detail.value(key).isNull(), key);
        }
    }

    void readers_give_nothing_for_unknown_ids()
    {
        ReportFixture f;
        QVERIFY(!get_report(f.db.conn(), 999));
        QVERIFY(!get_report_with_parameters(f.db.conn(), 999));
        QVERIFY(!get_all_tests_for_report(f.db.conn(), 999));
        // 999 is a sample id here, not a report id. A sample that exists but has no report gives a
        // preview instead of nothing, as a later test shows.
        QVERIFY(!get_grouped_report_by_sample(f.db.conn(), 999));
    }

    void all_tests_for_report_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QStringList>("expected");
        // The sample is shared with two other reports in this case too, yet their rows stay out
        // because the report's own row names its test.
        QTest::newRow("named rows: own rows only") << "named" << QStringList{"Hb@Blood count"};
        QTest::newRow("legacy rows without a sample: own rows") << "legacy alone" << QStringList{"Hb@"};
        // Rows without a test name pull in the reports that share the sample. Each row then takes
        // the test name of its report: LDL was saved under "Old name" but shows as Lipid, and the
        // empty name of Hb becomes CBC.
        QTest::newRow("legacy rows: every report of the sample, oldest first")
            << "legacy shared" << QStringList{"LDL@Lipid", "Hb@CBC", "T4@Thyroid"};
        // Sharing a sample is not enough. A report with no rows of its own gets none from its
        // neighbours.
        QTest::newRow("no rows: nothing borrowed") << "no rows" << QStringList{};
    }

    void all_tests_for_report()
    {
        QFETCH(QString, shape);
        QFETCH(QStringList, expected);
        ReportFixture f;
        Db& conn = f.db.conn();
        // Creation order sets the ids, so the report asked for lies between an older and a newer
        // one. The expected list can then show sorting by age rather than the asked report coming
        // first.
        const qint64 older = f.report(f.lipid);
        const qint64 report = f.report(f.cbc);
        const qint64 newer = f.report(f.thyroid);
        f.result(older, QStringLiteral("LDL"), QStringLiteral("Old name"));
        f.result(newer, QStringLiteral("T4"));
        if (shape == QLatin1String("named")) f.result(report, QStringLiteral("Hb"), QStringLiteral("Blood count"));
        if (shape.startsWith(QLatin1String("legacy"))) f.result(report, QStringLiteral("Hb"), QString());
        // Only "legacy alone" skips the links. With no sample there is nothing to share, so Hb
        // keeps its empty name.
        if (shape != QLatin1String("legacy alone")) {
            for (const qint64 id : {older, report, newer}) assign_samples(committed(conn), id, ids({f.early}));
        }
        const Record detail = *get_all_tests_for_report(conn, report);
        QCOMPARE(parameter_summary(detail), expected);
        // Even when rows of other reports are included, the header fields still describe the
        // report that was asked for.
        QCOMPARE(detail.value("test_name").toString(), QStringLiteral("CBC"));
        QCOMPARE(detail.value("id").toLongLong(), report);
    }

    void report_with_parameters_reads_own_rows()
    {
        ReportFixture f;
        const qint64 report = f.report(f.cbc);
        const qint64 other = f.report(f.lipid);
        f.result(report, QStringLiteral("Hb"));
        f.result(other, QStringLiteral("LDL"));
        assign_samples(committed(f.db.conn()), report, ids({f.early}));
        assign_samples(committed(f.db.conn()), other, ids({f.early}));
        // Same setup that makes get_all_tests_for_report borrow: an unnamed row and a shared
        // sample. This reader must still return the report's own row only, with its test name left
        // blank.
        QCOMPARE(parameter_summary(*get_report_with_parameters(f.db.conn(), report)), QStringList{"Hb@"});
    }

    void grouped_report_by_sample_takes_the_first_report()
    {
        ReportFixture f;
        const qint64 first = f.report(f.cbc);
        const qint64 second = f.report(f.lipid);
        // Links the second report before the first. The answer must still be the first one, so the
        // report's age decides and not the order of linking.
        assign_samples(committed(f.db.conn()), second, ids({f.early}));
        assign_samples(committed(f.db.conn()), first, ids({f.early}));
        f.result(first, QStringLiteral("Hb"), QStringLiteral("CBC"));
        const Record detail = *get_grouped_report_by_sample(f.db.conn(), f.early);
        QCOMPARE(detail.value("id").toLongLong(), first);
        QCOMPARE(parameter_summary(detail), QStringList{"Hb@CBC"});
    }

    void grouped_report_previews_a_sample_without_report_data()
    {
        QTest::addColumn<QStringList>("ordered");
        QTest::addColumn<QString>("expected");
        // The preview shows a fixed text instead of an empty name when nothing was ordered.
        QTest::newRow("no ordered tests") << QStringList{} << "No Tests Assigned";
        QTest::newRow("ordered tests by id") << QStringList{"Thyroid", "Lipid"} << "Lipid, Thyroid";
    }

    void grouped_report_previews_a_sample_without_report()
    {
        QFETCH(QStringList, ordered);
        QFETCH(QString, expected);
        ReportFixture f;
        for (const QString& name : ordered) {
            // Thyroid goes in before Lipid, the reverse of the expected text, so the names must be
            // sorted by test id and not by insertion.
            f.db.conn().execute(QStringLiteral("INSERT INTO sample_tests VALUES (?, ?)"), {f.early, f.test_id(name)});
        }
        f.db.conn().commit();
        const Record preview = *get_grouped_report_by_sample(f.db.conn(), f.early);
        QCOMPARE(preview.value("test_name").toString(), expected);
        // sample_db_id is the numeric row id, while sample_id is the printed label.
        QCOMPARE(preview.value("sample_db_id").toLongLong(), f.early);
        QCOMPARE(preview.value("sample_id").toString(), QStringLiteral("S-EARLY"));
        // With no report to take a date from, the preview uses the collection date.
        QCOMPARE(preview.value("report_date").toString(), QStringLiteral("2024-02-01"));
        QCOMPARE(preview.value("collection_date").toString(), QStringLiteral("2024-02-01"));
        QCOMPARE(preview.value("patient_id").toLongLong(), f.patient);
        QCOMPARE(preview.value("patient_title").toString(), QStringLiteral("Ms"));
        QCOMPARE(preview.value("phone").toString(), QStringLiteral("98450"));
        QCOMPARE(preview.value("center_name").toString(), QStringLiteral("North"));
        // Missing doctor and clinic read "N/A" here, not null as in get_report, while the doctor's
        // title is empty text in both.
        QCOMPARE(preview.value("doctor_name").toString(), QStringLiteral("N/A"));
        QCOMPARE(preview.value("clinic_name").toString(), QStringLiteral("N/A"));
        QCOMPARE(preview.value("doctor_title"), QVariant(QString()));
        QVERIFY(preview.value("parameters").toList().isEmpty());
        // Fields that belong to a stored report must be absent, not null. Code that needs a report
        // id can thus tell a preview from a real report by the missing key.
        for (const char* key : {"id", "test_id", "result_value", "created_at", "referral_doctor_id"})
            QVERIFY2(!preview.contains(key), key);
    }

    void create_report_defaults_data()
    {
        QTest::addColumn<Record>("data");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("expected");
        // Data slots run before the test builds its fixture, so the fixture's ids are not
        // available. The 1s rely on its first patient and first test getting id 1.
        const Record base{{"patient_id", 1}, {"test_id", 1}, {"report_date", "2024-03-02"}};
        QTest::newRow("result_value absent is empty") << base << "result_value" << QVariant(QString());
        QTest::newRow("file_path absent is empty") << base << "file_path" << QVariant(QString());
        QTest::newRow("result_text absent is null") << base << "result_text" << QVariant();
        QTest::newRow("created_by absent is null") << base << "created_by" << QVariant();
        Record with_null = base;
        // A key present as null is stored as null, while the same key left out becomes empty text.
        // Callers must not treat the two as equal.
        with_null.insert(QStringLiteral("file_path"), QVariant());
        QTest::newRow("file_path present as null") << with_null << "file_path" << QVariant();
        Record with_extras = base;
        // sample_ids is no column of the report and must be ignored without an error, while
        // result_text beside it is stored.
        with_extras.insert(QStringLiteral("sample_ids"), QVariantList{1});
        with_extras.insert(QStringLiteral("result_text"), QStringLiteral("<p>ok</p>"));
        QTest::newRow("other keys ignored") << with_extras << "result_text" << QVariant(QStringLiteral("<p>ok</p>"));
    }

    void create_report_defaults()
    {
        QFETCH(Record, data);
        QFETCH(QString, column);
        QFETCH(QVariant, expected);
        ReportFixture f;
        const qint64 id = create_report(committed(f.db.conn()), data);
        // The column name comes from the data row and is placed in the SQL with arg(), since only
        // values can be bound.
        QCOMPARE(f.db.conn().scalar(QStringLiteral("SELECT %1 FROM reports WHERE id = ?").arg(column), {id}), expected);
    }

    void create_report_errors_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QVariant>("bad_value");
        for (const char* key : {"patient_id", "test_id", "report_date"})
            QTest::addRow("%s absent", key) << key << QVariant();
        // These ids belong to no row, so the insert has to be refused instead of leaving a report
        // that points nowhere.
        QTest::newRow("unknown patient") << "patient_id" << QVariant(999);
        QTest::newRow("unknown doctor") << "referral_doctor_id" << QVariant(999);
        QTest::newRow("unknown user") << "created_by" << QVariant(999);
    }

    void create_report_errors()
    {
        QFETCH(QString, missing);
        QFETCH(QVariant, bad_value);
        ReportFixture f;
        Record data{{"patient_id", f.patient}, {"test_id", f.cbc}, {"report_date", "2024-03-02"}};
        // An invalid bad_value means the named key is removed; a valid one overwrites it, or adds
        // it where the base data lacks it, as for created_by.
        if (bad_value.isValid())
            data.insert(missing, bad_value);
        else
            data.remove(missing);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, create_report(committed(f.db.conn()), data));
        // A refused create must leave no row behind, even though it ran through committed(...).
        QCOMPARE(count_rows(f.db.conn(), QStringLiteral("reports")), 0);
    }

    void create_report_waits_for_a_commit()
    {
        ReportFixture f;
        Db& conn = f.db.conn();
        const Record data{{"patient_id", f.patient}, {"test_id", f.cbc}, {"report_date", "2024-03-02"}};
        qint64 dropped = 0;
        {
            // Leaving this block without a commit rolls the insert back. Inside it the report can
            // be read on the same connection, and after it the id is unknown again.
            Transaction abandoned(conn);
            dropped = create_report(abandoned, data);
            QVERIFY(get_report(conn, dropped));
        }
        QVERIFY(!get_report(conn, dropped));

        const qint64 kept = create_report(committed(conn), data);
        create_report_parameter(committed(conn), kept, {{"parameter_name", "Hb"}});
        assign_tests(committed(conn), kept, ids({f.cbc, f.lipid}));
        // Undoes whatever is still pending. The report, its result and its two test links must all
        // outlast it, so each call has to have committed its own work.
        conn.rollback();
        auto other = f.db.other_connection();
        QCOMPARE(get_report_with_parameters(*other, kept)->value("parameters").toList().size(), 1);
        QCOMPARE(get_report_tests(*other, kept).size(), 2);
    }

    void delete_report_takes_results_and_links()
    {
        ReportFixture f;
        Db& conn = f.db.conn();
        const qint64 report = f.report(f.cbc);
        const qint64 kept = f.report(f.lipid);
        const qint64 pathologist = add_pathologist(conn, QStringLiteral("Rao"));
        f.result(report, QStringLiteral("Hb"));
        assign_tests(committed(conn), report, ids({f.cbc}));
        assign_samples(committed(conn), report, ids({f.early}));
        assign_pathologists(committed(conn), report, ids({pathologist}));
        // This receipt is the first one in the database, so the item below can name it as id 1.
        conn.execute(
            QStringLiteral(
                "INSERT INTO receipts (receipt_number, patient_id, patient_name_snapshot) VALUES ('R1', ?, 'Mira')"),
            {f.patient});
        conn.execute(QStringLiteral(
                         "INSERT INTO receipt_items (receipt_id, report_id, test_name_snapshot) VALUES (1, ?, 'CBC')"),
                     {report});
        // Still pending when delete_report commits, so it is saved with the deletion and must
        // survive the rollback.
        conn.execute(QStringLiteral("INSERT INTO clinics (name) VALUES ('pending before')"));

        delete_report(committed(conn), report);
        // Deleting an unknown id is accepted quietly and must not throw.
        delete_report(committed(conn), 999);
        conn.rollback();

        auto other = f.db.other_connection();
        // The report that stays was given no results or links, so these four tables must be
        // completely empty.
        for (const char* table : {"report_parameters", "report_tests", "report_samples", "report_pathologists"}) {
            QVERIFY2(count_rows(*other, QString::fromLatin1(table)) == 0, table);
        }
        QCOMPARE(list_reports(*other).size(), 1);
        QCOMPARE(list_reports(*other).first().value("id").toLongLong(), kept);
        // Billing history is kept: the receipt item stays and only its pointer to the report is
        // set to null.
        QCOMPARE(count_rows(*other, QStringLiteral("receipt_items"), QStringLiteral("report_id IS NULL")), 1);
        // Only the link to the sample goes; both samples remain.
        QCOMPARE(count_rows(*other, QStringLiteral("samples")), 2);
        QCOMPARE(count_rows(*other, QStringLiteral("clinics"), QStringLiteral("name = 'pending before'")), 1);
    }

    void an_edit_writes_its_columns_and_waits_for_a_commit()
    {
        ReportFixture f;
        Db& conn = f.db.conn();
        const qint64 report = f.report(f.cbc, f.doctor);
        const qint64 ravi = add_patient(conn, QStringLiteral("Ravi"));
        {
            // Holds two edits in one transaction that is never committed. Both must be visible
            // inside the block and both must be gone after it.
            Transaction abandoned(conn);
            QVERIFY(update_report(abandoned, report,
                                  {{"result_text", "normal"}, {"report_date", "2024-04-01"}, {"test_id", f.lipid}}));
            QVERIFY(set_report_patient(abandoned, report, ravi));
            const Record pending = get_report(conn, report).value();
            QCOMPARE(pending.value("result_text").toString(), QStringLiteral("normal"));
            QCOMPARE(pending.value("report_date").toString(), QStringLiteral("2024-04-01"));
            QVERIFY(pending.value("referral_doctor_id").isNull());  // an absent key is written as null
            QCOMPARE(pending.value("test_id").toLongLong(), f.lipid);
            QCOMPARE(pending.value("patient_id").toLongLong(), ravi);
        }
        const Record kept = get_report(conn, report).value();
        QCOMPARE(kept.value("patient_id").toLongLong(), f.patient);
        QCOMPARE(kept.value("test_id").toLongLong(), f.cbc);
        // The next id belongs to no report, since only one was created. Both functions answer
        // false instead of throwing.
        QVERIFY(!update_report(committed(conn), report + 1, {{"test_id", f.cbc}}));
        QVERIFY(!set_report_patient(committed(conn), report + 1, f.patient));
    }

    void latest_reports_are_the_highest_ids_of_the_patients_asked()
    {
        ReportFixture f;
        Db& conn = f.db.conn();
        const qint64 ravi = add_patient(conn, QStringLiteral("Ravi"));
        const qint64 without = add_patient(conn, QStringLiteral("Noor"));
        const qint64 unasked = add_patient(conn, QStringLiteral("Zoya"));
        f.report(f.cbc);
        const qint64 ravis = add_report(conn, ravi, f.cbc);
        const qint64 newest = f.report(f.lipid);
        // Has the highest id of all, but its patient is not asked for. A lookup that forgot to
        // filter by patient would bring it in.
        add_report(conn, unasked, f.cbc);
        const QHash<qint64, qint64> expected{{f.patient, newest}, {ravi, ravis}};
        // Mira has two reports and gets the later one. The patient without reports has no entry
        // rather than a zero, and asking for ravi twice still gives one entry.
        QCOMPARE(get_latest_report_ids(conn, {f.patient, ravi, without, ravi}), expected);
        // An empty request has to give an empty result instead of an error or every patient.
        QVERIFY(get_latest_report_ids(conn, {}).isEmpty());
    }

    void a_test_counts_each_report_naming_it_once()
    {
        ReportFixture f;
        Db& conn = f.db.conn();
        // Names CBC twice, as its own test and through a link, and must count once for it.
        const qint64 first_and_linked = f.report(f.cbc);
        assign_tests(committed(conn), first_and_linked, ids({f.cbc, f.lipid}));
        const qint64 linked_only = f.report(f.thyroid);
        assign_tests(committed(conn), linked_only, ids({f.cbc}));
        f.report(f.lipid);
        // CBC is named by the first two reports, Lipid by the first one's link and by the third
        // report itself. Thyroid counts once through the second report's own test, although that
        // report's links name only CBC.
        QCOMPARE(count_reports_of_test(conn, f.cbc), 2);
        QCOMPARE(count_reports_of_test(conn, f.lipid), 2);
        QCOMPARE(count_reports_of_test(conn, f.thyroid), 1);
        // An id that no test has gives zero, not an error.
        QCOMPARE(count_reports_of_test(conn, f.thyroid + 100), 0);
    }
};

// Builds a main() without a GUI. The moc include has to follow the class, whose generated code
// refers to it.
QTEST_GUILESS_MAIN(RepoReportsTest)
#include "test_repo_reports.moc"
