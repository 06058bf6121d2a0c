/*
 * Runs Qt tests of receipt creation and deletion against a database built anew in each test,
 * looking at the rules that tie a receipt line to a report. Static helpers build the records to
 * store and flatten the billing query's rows to text, so that one comparison covers both content
 * and order. A write goes through committed() when it stands alone, or through a Transaction that
 * the test holds and must complete() for its rows to stay. The checks then read error messages,
 * row counts and whether the connection is still in a transaction.
 */
#include "core/errors.h"
#include "data/repositories/receipts.h"
#include "data/transaction.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

// What the receipts repository answers the new-receipt form: the tests a report bills, the rule
// that a report is billed once, and the deletion inside a caller's write.
class ReceiptBillingRepositoryTest : public QObject {
    Q_OBJECT

    static Record bill(qint64 patient_id)
    {
        return {{"patient_id", patient_id},
                {"patient_name_snapshot", "Asha Rao"},
                {"total_amount", 100.0},
                {"discount", 0.0},
                {"tax", 0.0},
                {"grand_total", 100.0},
                {"payment_status", "Paid"},
                {"amount_paid", 100.0},
                {"due_amount", 0.0}};
    }

    static Record line(const QString& name, const QVariant& report_id = {})
    {
        Record item{{"test_name_snapshot", name}, {"unit_price_snapshot", 100.0}, {"quantity", 1}, {"subtotal", 100.0}};
        // A default QVariant is invalid, so a line without a report carries no report_id key at
        // all instead of an empty one.
        if (report_id.isValid()) item.insert("report_id", report_id);
        return item;
    }

    static QStringList billed_lines(const Records& rows)
    {
        QStringList lines;
        for (const Record& row : rows) {
            // The id leads so that a test listed under the wrong report shows up, and the price is
            // fixed at two decimals: 550 reads as 550.00.
            lines << QStringLiteral("%1 %2 %3")
                         .arg(row.value("report_id").toString(), row.value("test_name").toString(),
                              QString::number(row.value("price").toDouble(), 'f', 2));
        }
        return lines;
    }

private slots:
    void each_report_bills_its_tests_at_catalogue_price()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 thyroid = db.add_test("Thyroid Profile (T3, T4, TSH)", 550);
        const qint64 cbc = db.add_test("CBC", 450);
        const qint64 unpriced = db.add_test("Visit", 0);
        const qint64 linked = db.add_report(patient, cbc, "2026-02-01");
        db.link_report_test(linked, thyroid);
        db.link_report_test(linked, cbc);
        // No tests are linked here, so the report is billed by the test it was added with. Its
        // earlier date puts it after the February report, and a price of 0 must still give a line.
        const qint64 own = db.add_report(patient, unpriced, "2026-01-01");
        db.add_report(db.add_patient("Other"), cbc, "2026-03-01");

        const QStringList lines = billed_lines(get_report_tests_for_billing(db.conn(), patient));
        // The name with commas is one test; the links keep the order they were made in.
        QCOMPARE(lines,
                 (QStringList{QStringLiteral("%1 Thyroid Profile (T3, T4, TSH) 550.00").arg(linked),
                              QStringLiteral("%1 CBC 450.00").arg(linked), QStringLiteral("%1 Visit 0.00").arg(own)}));
    }

    void a_report_is_billed_once()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 test = db.add_test("CBC", 100);
        const qint64 first = db.add_report(patient, test);
        const qint64 second = db.add_report(patient, test);
        // Two lines of one report in the same receipt are one bill.
        create_receipt(committed(db.conn()), bill(patient), {line("CBC", first), line("ESR", first)});
        try {
            // The unbilled report comes first and the clash second, so the refusal has to cover
            // the whole receipt. Billing the second report further down works only if nothing of
            // this attempt stayed.
            create_receipt(committed(db.conn()), bill(patient), {line("CBC", second), line("CBC", first)});
            QFAIL("a billed report was billed again");
        } catch (const DataError& error) {
            QCOMPARE(error.message(), QStringLiteral("Report #%1 is already billed on receipt RCPT-1001.").arg(first));
        }
        QVERIFY(!db.conn().in_transaction());
        QCOMPARE(db.count("receipts"), 1);
        QCOMPARE(db.count("receipt_items"), 2);
        // Lines without a report never clash.
        create_receipt(committed(db.conn()), bill(patient), {line("Visit"), line("Visit")});
        create_receipt(committed(db.conn()), bill(patient), {line("Visit"), line("CBC", second)});
        QCOMPARE(db.count("receipts"), 3);
    }

    void a_refused_receipt_leaves_the_callers_write_as_it_was()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 report = db.add_report(patient, db.add_test("CBC", 100));
        create_receipt(committed(db.conn()), bill(patient), {line("CBC", report)});
        {
            Transaction save(db.conn());
            // This receipt is written in the still open transaction. The refusal after it must
            // undo its own work only, so this one can still be read and completed, which makes two
            // receipts with the earlier one.
            const qint64 kept = create_receipt(save, bill(patient), {line("Visit")});
            QVERIFY_THROWS_EXCEPTION(DataError,
                                     create_receipt(save, bill(patient), {line("CBC", report)}));
            QVERIFY(get_receipt_with_items(db.conn(), kept));
            save.complete();
        }
        QCOMPARE(db.count("receipts"), 2);
    }

    void deleting_inside_a_write_waits_for_it()
    {
        RepoDatabase db;
        const qint64 id = create_receipt(committed(db.conn()), bill(db.add_patient()), {line("CBC"), line("ESR")});
        {
            // Leaving the scope without complete() drops the deletion, so both lines are there
            // again.
            Transaction abandoned(db.conn());
            QVERIFY(delete_receipt(abandoned, id));
        }
        QCOMPARE(db.count("receipt_items"), 2);
        {
            Transaction deletion(db.conn());
            QVERIFY(delete_receipt(deletion, id));
            // The same transaction already sees the row as gone, so a second deletion finds
            // nothing and returns false.
            QVERIFY(!delete_receipt(deletion, id));
            deletion.complete();
        }
        QCOMPARE(db.count("receipts"), 0);
        QCOMPARE(db.count("receipt_items"), 0);
    }
};

QTEST_GUILESS_MAIN(ReceiptBillingRepositoryTest)
#include "test_repo_receipt_billing.moc"
