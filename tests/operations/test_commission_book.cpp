/*
 * Checks the commission figures of referring doctors at every level at which they are read: the
 * book with its doctors and months, the patients and tests of one month, and the printable
 * statement. The tests build reports in a fixture database, load the book, and use a month's key
 * from it to load that month's patients or its statement. The same reports must give the same sums
 * by each route, and the revenue query must agree as well. The last test covers only the naming of
 * statement files.
 */
#include "data/repositories/stats.h"
#include "operations/doctor_commissions/commission_book.h"
#include "operations/doctor_commissions/commission_pdf.h"
#include "operations/doctor_commissions/commission_statement.h"
#include "support/commission_fixture.h"

#include <QtTest>

namespace {

// Keeps the book's order, so comparing the result checks the sorting of months, newest first, as
// well as which months are there.
QStringList month_keys(const CommissionDoctor& doctor)
{
    QStringList keys;
    for (const CommissionMonth& month : doctor.months) keys << month.key;
    return keys;
}

QStringList patient_names(const QList<CommissionPatient>& patients)
{
    QStringList names;
    for (const CommissionPatient& patient : patients) names << patient.name;
    return names;
}

}  // namespace

class CommissionBookTest : public QObject {
    Q_OBJECT

private slots:
    // The smallest case, followed from the doctor down to the single test: 10 % of 1234.5 is
    // 123.45, and with one report that figure is the same for the test and for the doctor.
    void one_report_of_one_patient()
    {
        CommissionFixture f;
        const qint64 a = f.doctor("A", 10.0);
        const qint64 asha = f.db.add_patient("Asha", "Rao");
        f.report_on(f.db.add_sample(asha, a), asha, f.db.add_test("CBC", 1234.5), "2026-05-10 08:00:00");

        const CommissionBook book = load_commission_book(f.db.conn());
        QCOMPARE(book.size(), 1);
        const CommissionDoctor& doctor = book.first();
        QCOMPARE(doctor.name, QStringLiteral("A"));
        // This doctor was created without a contact, and the book gives a placeholder text instead
        // of an empty one.
        QCOMPARE(doctor.contact, QStringLiteral("N/A"));
        QCOMPARE(commission_rate_text(doctor.comm_pct), QStringLiteral("10.0"));
        QCOMPARE(doctor.total_patients, qsizetype(1));
        QCOMPARE(doctor.total_comm, 123.45);
        QCOMPARE(month_keys(doctor), QStringList{"2026-05"});
        const CommissionMonth& month = doctor.months.first();
        QCOMPARE(month.total_amount, 1234.5);
        QCOMPARE(month.patient_count, qsizetype(1));
        // The book holds only sums for a month; its patients are loaded separately, by doctor and
        // month key.
        const QList<CommissionPatient> patients = load_commission_month(f.db.conn(), doctor, month.key);
        QCOMPARE(patient_names(patients), QStringList{"Asha Rao"});
        const CommissionTest& test = patients.first().tests.first();
        QCOMPARE(test.name, QStringLiteral("CBC"));
        QCOMPARE(test.price, 1234.5);
        QCOMPARE(test.comm, 123.45);
        QCOMPARE(test.date, QStringLiteral("2026-05-10"));
    }

    // Guards against counting by joined rows: a report linked to several samples must not be
    // multiplied, while one linked to several tests must bring in each price. Asha's report gives
    // 100, Ravi's 100 + 250 = 350, together 450, and 10 % of that is 45.
    void a_report_counts_once_under_its_own_patient()
    {
        CommissionFixture f;
        const qint64 a = f.doctor("A", 10.0, "+91 98");
        const qint64 asha = f.db.add_patient("Asha");
        const qint64 ravi = f.db.add_patient("Ravi");
        const qint64 cbc = f.db.add_test("CBC", 100.0);
        const qint64 lipid = f.db.add_test("Lipid", 250.0);
        // Linked to two of A's samples, one of them Ravi's: once, under Asha.
        const qint64 twice = f.report_on(f.db.add_sample(asha, a), asha, cbc, "2026-05-10 08:00:00");
        f.db.link_report_sample(twice, f.db.add_sample(ravi, a));
        // Every linked test is priced.
        const qint64 panel = f.report_on(f.db.add_sample(ravi, a), ravi, cbc, "2026-05-11 08:00:00");
        // CBC is already the report's own test, and linking it as well must not price it twice:
        // the panel lists two tests, not three.
        f.db.link_report_test(panel, cbc);
        f.db.link_report_test(panel, lipid);

        const CommissionDoctor doctor = load_commission_book(f.db.conn()).first();
        QCOMPARE(doctor.contact, QStringLiteral("+91 98"));
        QCOMPARE(doctor.total_patients, qsizetype(2));
        const CommissionMonth& month = doctor.months.first();
        const QList<CommissionPatient> patients = load_commission_month(f.db.conn(), doctor, month.key);
        QCOMPARE(patient_names(patients), QStringList({"Asha Rao", "Ravi Rao"}));
        QCOMPARE(month.patient_count, qsizetype(2));
        // Two samples of this doctor lead to the one report, yet it is listed once.
        QCOMPARE(patients.at(0).tests.size(), 1);
        QCOMPARE(patients.at(1).tests.size(), 2);
        QCOMPARE(patients.at(1).amount, 350.0);
        QCOMPARE(month.total_amount, 450.0);
        QCOMPARE(doctor.total_comm, 45.0);
    }

    // Sums at every level must rest on the reports that the month's list shows. At 12.5 %, April
    // has 100 and May 100 + 250 = 350, so May's commission is 43.75 and the doctor's is 12.5 % of
    // 450, or 56.25. March adds nothing to either.
    void doctor_and_month_sums_count_what_the_month_lists()
    {
        CommissionFixture f;
        const qint64 a = f.doctor("A", 12.5);
        const qint64 asha = f.db.add_patient("Asha");
        const qint64 gone = f.db.add_patient("Gone");
        const qint64 cbc = f.db.add_test("CBC", 100.0);
        const qint64 lipid = f.db.add_test("Lipid", 250.0);
        const qint64 asha_a = f.db.add_sample(asha, a);
        // Asha in two months, twice in May.
        f.report_on(asha_a, asha, cbc, "2026-04-02 09:00:00");
        f.report_on(asha_a, asha, cbc, "2026-05-02 09:00:00");
        f.report_on(asha_a, asha, lipid, "2026-05-03 09:00:00");
        // March holds only a report whose patient was deleted: the month stays, empty.
        f.report_on(f.db.add_sample(gone, a), gone, lipid, "2026-03-02 09:00:00");
        // With foreign keys off, the delete removes the patient's row alone and leaves the report
        // pointing at an id that no longer exists.
        f.db.conn().execute("PRAGMA foreign_keys = OFF");
        f.db.conn().execute("DELETE FROM patients WHERE id = ?", {gone});
        f.db.conn().commit();

        const CommissionDoctor doctor = load_commission_book(f.db.conn()).first();
        QCOMPARE(month_keys(doctor), QStringList({"2026-05", "2026-04", "2026-03"}));
        // Patients are counted once per doctor, not once per month: Asha appears in April and in
        // May but is one patient.
        QCOMPARE(doctor.total_patients, qsizetype(1));
        QCOMPARE(doctor.total_comm, 56.25);
        const CommissionMonth& may = doctor.months.at(0);
        QCOMPARE(may.patient_count, qsizetype(1));
        QCOMPARE(may.total_amount, 350.0);
        QCOMPARE(may.total_comm, 43.75);
        const QList<CommissionPatient> may_patients = load_commission_month(f.db.conn(), doctor, may.key);
        QCOMPARE(may_patients.size(), 1);
        QCOMPARE(may_patients.first().tests.size(), 2);
        // May has one patient, so the sums built up from the tests must equal the sums the book
        // holds for the month.
        QCOMPARE(may_patients.first().amount, may.total_amount);
        QCOMPARE(may_patients.first().comm, may.total_comm);
        const CommissionMonth& march = doctor.months.at(2);
        QCOMPARE(march.patient_count, qsizetype(0));
        // QCOMPARE allows doubles a relative difference, which shrinks to nothing against 0.0, so
        // this holds only for an exact zero.
        QCOMPARE(march.total_amount, 0.0);
        QCOMPARE(march.total_comm, 0.0);
        QVERIFY(load_commission_month(f.db.conn(), doctor, march.key).isEmpty());
    }

    void month_is_the_local_month_of_the_stamp_data()
    {
        // The zone needs an explicit QByteArray in each row, because a bare literal streamed into
        // a row becomes a QString and would not match this column's type.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("created_at");
        QTest::addColumn<QString>("month");
        // In this notation the sign is reversed: IST-5:30 lies east of UTC. 20:00 UTC plus 5:30 is
        // 01:30 on 1 June, so the report belongs to June.
        QTest::newRow("India, 20:00 UTC on the last day") << QByteArray("IST-5:30") << "2026-05-31 20:00:00"
                                                          << "2026-06";
        // The last second of May in India: 18:29:59 plus 5:30 is 23:59:59 on 31 May.
        QTest::newRow("India, 18:29 UTC on the last day") << QByteArray("IST-5:30") << "2026-05-31 18:29:59"
                                                          << "2026-05";
        QTest::newRow("UTC, 20:00 on the last day") << QByteArray("UTC0") << "2026-05-31 20:00:00"
                                                    << "2026-05";
        // The opposite direction: 03:00 UTC less 8 hours is 19:00 on 31 May, so the month moves
        // back.
        QTest::newRow("8 h behind, 03:00 UTC on the first day") << QByteArray("PST8") << "2026-06-01 03:00:00"
                                                                << "2026-05";
        QTest::newRow("India, stamped after today") << QByteArray("IST-5:30") << "2027-02-03 10:00:00"
                                                    << "2027-02";
        // The doctor's other report is from January 2025, so the month given here is not borrowed
        // from it.
        QTest::newRow("a stamp that holds no date counts in the last month") << QByteArray("IST-5:30") << "not a date"
                                                                             << "2026-06";
    }

    void month_is_the_local_month_of_the_stamp()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, created_at);
        QFETCH(QString, month);
        CommissionFixture f;
        // Held in a named variable so that it lives until the function ends; a temporary would be
        // gone before the book is loaded.
        const TimeZoneForTest local(zone);
        const qint64 a = f.doctor("A", 10.0);
        const qint64 asha = f.db.add_patient();
        const qint64 cbc = f.db.add_test("CBC", 100.0);
        // Noon in the middle of a month stays in January 2025 in every zone tried, which gives a
        // fixed second month to sort against.
        f.report_on(f.db.add_sample(asha, a), asha, cbc, "2025-01-15 12:00:00");
        f.report_on(f.db.add_sample(asha, a), asha, cbc, created_at);

        const CommissionDoctor doctor = load_commission_book(f.db.conn()).first();
        QCOMPARE(month_keys(doctor), QStringList({month, "2025-01"}));
        const std::optional<CommissionStatement> statement = read_commission_statement(f.db.conn(), a, month);
        QVERIFY(statement);
        // 100 rather than 200: the statement puts the report in the same month as the book does
        // and leaves the January one out.
        QCOMPARE(statement->total_price, 100.0);
    }

    // A doctor stays in the book without a rate or without any report. Bose has no rate but one
    // free test, which still makes a month with a line in it; Chand has a rate and a sample but no
    // report, so no months.
    void doctors_without_figures_are_listed()
    {
        CommissionFixture f;
        const qint64 none = f.doctor("Bose", QVariant());
        const qint64 idle = f.doctor("Chand", 12.5);
        const qint64 patient = f.db.add_patient();
        f.db.add_sample(patient, idle);
        // A sample of Bose's whose report has no price in the catalogue's terms: price 0.
        f.report_on(f.db.add_sample(patient, none), patient, f.db.add_test("Free", 0.0), "2026-05-10 08:00:00");

        const CommissionBook book = load_commission_book(f.db.conn());
        QCOMPARE(book.size(), 2);
        // A missing rate is shown as a bare 0, while a set rate keeps its decimal, as in 12.5.
        QCOMPARE(commission_rate_text(book.at(0).comm_pct), QStringLiteral("0"));
        QCOMPARE(book.at(0).total_comm, 0.0);
        QCOMPARE(load_commission_month(f.db.conn(), book.at(0), book.at(0).months.first().key)
                     .first()
                     .tests.first()
                     .price,
                 0.0);
        QCOMPARE(commission_rate_text(book.at(1).comm_pct), QStringLiteral("12.5"));
        QVERIFY(book.at(1).months.isEmpty());
        QCOMPARE(book.at(1).total_patients, qsizetype(0));
        // No statement is given when there is nothing to list, be it over the whole history or, as
        // for Bose in April, in the month asked for.
        QVERIFY(!read_commission_statement(f.db.conn(), idle));
        QVERIFY(!read_commission_statement(f.db.conn(), none, "2026-04"));
    }

    // Compares three separate readings of the same reports: the book, the statement and the
    // revenue query. For doctor A, March gives 199.99, May 450.5 + 199.99 + 199.99 = 850.48 and
    // June 450.5 + 450.5 = 901, in all 1951.47.
    void statement_tree_and_revenue_agree()
    {
        CommissionFixture f;
        const qint64 a = f.doctor("A", 12.25);
        const qint64 b = f.doctor("B", 5.0);
        const qint64 cbc = f.db.add_test("CBC", 199.99);
        const qint64 lipid = f.db.add_test("Lipid", 450.5);
        const qint64 meera = f.db.add_patient("Meera");
        const qint64 asha = f.db.add_patient("Asha");
        const qint64 meera_a = f.db.add_sample(meera, a);
        const qint64 asha_a = f.db.add_sample(asha, a);
        // Three months; within May, Meera's report is created before Asha's.
        f.report_on(meera_a, meera, cbc, "2026-03-02 09:00:00");
        const qint64 may_meera = f.report_on(meera_a, meera, lipid, "2026-05-03 09:00:00");
        f.db.link_report_test(may_meera, lipid);
        f.db.link_report_test(may_meera, cbc);
        f.report_on(asha_a, asha, cbc, "2026-05-20 09:00:00");
        f.report_on(asha_a, asha, lipid, "2026-06-01 09:00:00");
        // A report on samples of both doctors counts for each.
        const qint64 shared = f.report_on(asha_a, asha, lipid, "2026-06-02 09:00:00");
        // The price is not split: the full 450.5 goes into June for A and again for B, whose only
        // report this is.
        f.db.link_report_sample(shared, f.db.add_sample(asha, b));

        const CommissionBook book = load_commission_book(f.db.conn());
        const Records revenue = get_doctors_hierarchy(f.db.conn());
        // Doctors are matched by position, so the book and the revenue query must list them in the
        // same order.
        for (qsizetype d = 0; d < book.size(); ++d) {
            const CommissionDoctor& doctor = book.at(d);
            const std::optional<CommissionStatement> statement = read_commission_statement(f.db.conn(), doctor.id);
            QVERIFY(statement);
            QCOMPARE(statement->doctor_name, doctor.name);
            QCOMPARE(statement->total_comm, doctor.total_comm);
            QStringList statement_months;
            double tree_amount = 0;
            for (qsizetype m = 0; m < doctor.months.size(); ++m) {
                const StatementMonth& group = statement->months.at(m);
                statement_months << group.key;
                tree_amount += doctor.months.at(m).total_amount;
                QCOMPARE(group.price_sum, doctor.months.at(m).total_amount);
                QCOMPARE(group.comm_sum, doctor.months.at(m).total_comm);
                // Asking for one month must give exactly the group that the whole statement holds
                // for it, with that group's sum as its total.
                const std::optional<CommissionStatement> one =
                    read_commission_statement(f.db.conn(), doctor.id, group.key);
                QVERIFY(one);
                QCOMPARE(one->months.size(), 1);
                QCOMPARE(one->total_price, group.price_sum);
            }
            QCOMPARE(statement_months, month_keys(doctor));
            // The loop walks the book's months, so a priced month found only in the statement
            // would show up here, as a total above the tree's.
            QCOMPARE(statement->total_price, tree_amount);
            QCOMPARE(revenue.at(d).value("revenue").toDouble(), tree_amount);
        }
        QCOMPARE(month_keys(book.first()), QStringList({"2026-06", "2026-05", "2026-03"}));
        // The tree lists May by first name, the statement by report creation.
        QCOMPARE(patient_names(load_commission_month(f.db.conn(), book.first(), book.first().months.at(1).key)),
                 QStringList({"Asha Rao", "Meera Rao"}));
        const CommissionStatement whole = *read_commission_statement(f.db.conn(), a);
        QStringList may;
        for (const StatementLine& line : whole.months.at(1).lines) may << line.patient_name + ' ' + line.test_name;
        QCOMPARE(may, QStringList({"Meera Rao Lipid", "Meera Rao CBC", "Asha Rao CBC"}));
        QCOMPARE(whole.total_price, 199.99 + 450.5 + 199.99 + 199.99 + 450.5 + 450.5);
    }

    // The doctor's name loses dots, slashes, backslashes, colons and asterisks as well as the
    // space at its end, but keeps letters, digits, underscores and inner spaces. The date follows,
    // and then the month if one is given.
    void statement_file_names_data()
    {
        QTest::addColumn<QString>("doc_name");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("file_name");
        QTest::newRow("whole history") << "Dr. A/B "
                                       << ""
                                       << "Dr AB_Report_27-12-2026.pdf";
        QTest::newRow("one month") << "Dr. A/B "
                                   << "2026-05"
                                   << "Dr AB_Report_27-12-2026_2026-05.pdf";
        // When nothing of the name is left, no substitute is put in and the file name starts with
        // the underscore.
        QTest::newRow("only dropped characters") << "./\\:*"
                                                 << ""
                                                 << "_Report_27-12-2026.pdf";
        QTest::newRow("letters of any script") << "Ñandú_Rao 2"
                                               << ""
                                               << "Ñandú_Rao 2_Report_27-12-2026.pdf";
        // With dots and slashes dropped, what was a path becomes one plain word in the file name.
        QTest::newRow("a path in the name") << "../../etc/passwd"
                                            << ""
                                            << "etcpasswd_Report_27-12-2026.pdf";
    }

    void statement_file_names()
    {
        QFETCH(QString, doc_name);
        QFETCH(QString, month);
        QFETCH(QString, file_name);
        // A day above 12 cannot be taken for a month, so the expected 27-12-2026 settles the order
        // of day and month.
        QCOMPARE(commission_pdf_file_name(doc_name, QDate(2026, 12, 27), month), file_name);
    }
};

QTEST_GUILESS_MAIN(CommissionBookTest)
#include "test_commission_book.moc"
