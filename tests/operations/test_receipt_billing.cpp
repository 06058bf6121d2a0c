/*
 * Checks how a receipt is worked out, first as plain arithmetic through bill_figures,
 * paid_for_status and amount_due, then through ReceiptsService against a database. The database
 * tests each build their own RepoDatabase, seed a patient, tests and reports, add advances with
 * add_advance where needed, and pass an entry from bill and line_of to save. Results are often
 * read back through other_connection, so a row counts as stored only once it is committed. Two
 * kinds of failure are kept apart: a bill with bad figures comes back with a refusal text, while a
 * report that is already billed raises DataError.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/receipts.h"
#include "operations/receipts/bill_figures.h"
#include "operations/receipts/receipts_service.h"
#include "support/repo_database.h"

#include <QtTest>

namespace {

// Inserts an advance with a fixed payment time, so the reference texts can be compared word for
// word. The mode is a QVariant because a null one must be possible; the status defaults to the one
// that gets deducted.
qint64 add_advance(Db& conn, qint64 id, qint64 patient, qint64 report, double amount, const QVariant& mode,
                   const QString& status = QStringLiteral("active"))
{
    conn.execute(
        "INSERT INTO advance_payments (id, patient_id, report_id, amount, payment_mode, payment_date, status) "
        "VALUES (?, ?, ?, ?, ?, '2024-01-05 10:30:00', ?)",
        {id, patient, report, amount, mode, status});
    // Without the commit the row would stay invisible to a second connection, and the connection
    // would still be in a transaction when the tests later check that none is open.
    conn.commit();
    return id;
}

// A bill of `lines` as the form hands it over: no discount or tax, "Paid" in cash unless asked.
ReceiptEntry bill(qint64 patient, const QList<ReceiptItem>& lines, const QString& status = QStringLiteral("Paid"),
                  double typed_paid = 0)
{
    // Discount and tax fields are left at their defaults, and tests that need them set them on the
    // returned entry. The typed amount matters only with the status "Partial".
    return {.patient_id = patient,
            .patient_name = QStringLiteral("Asha Rao"),
            .items = lines,
            .payment_status = status,
            .payment_mode = QStringLiteral("Cash"),
            .typed_paid = typed_paid};
}

// A single line whose price is given apart from the price stored with the test, so a case can bill
// 150 for a test entered at 300. The name is always "CBC", even for a report of another test.
QList<ReceiptItem> line_of(qint64 report, double price)
{
    ReceiptItem line;
    // The report id is the sole link from a bill to its advances: the entry itself carries no
    // advance, so save has to find them through its lines.
    line.report_id = report;
    line.test_name = QStringLiteral("CBC");
    line.unit_price = price;
    line.subtotal = price;
    return {line};
}

}  // namespace

// The figures of a bill, the advances it deducts and its one write.
class ReceiptBillingTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before figures() and pairs the two by the _data suffix. Rows refused for
    // their amounts still expect the discount worked out, while rows refused for a value out of
    // range expect zeros throughout.
    void figures_data()
    {
        QTest::addColumn<QList<double>>("inputs");   // subtotal, flat, percent, tax percent, advance
        QTest::addColumn<QList<double>>("figures");  // discount, tax, grand total, net
        QTest::addColumn<QString>("refusal");
        // The percentage applies to the full subtotal, not to what the flat discount leaves: 100 +
        // 10 % of 1000 = 200. Tax applies after the discount: 5 % of 800 = 40, giving 840.
        QTest::newRow("discounts then tax")
            << QList<double>{1000, 100, 10, 5, 0} << QList<double>{200, 40, 840, 840} << QString();
        QTest::newRow("advance deducted")
            << QList<double>{1000, 100, 10, 5, 300} << QList<double>{200, 40, 840, 540} << QString();
        QTest::newRow("advance is the whole bill")
            << QList<double>{300, 0, 0, 0, 300} << QList<double>{0, 0, 300, 0} << QString();
        // 900 + 10 % of 1000 is exactly the subtotal, which is still accepted. Taking the
        // percentage after the flat discount would give 910 instead.
        QTest::newRow("discount is the whole subtotal")
            << QList<double>{1000, 900, 10, 5, 0} << QList<double>{1000, 0, 0, 0} << QString();
        QTest::newRow("advance beyond the bill")
            << QList<double>{1000, 0, 0, 0, 1500} << QList<double>{0, 0, 1000, 0}
            << "The advance already paid (1500.00) is more than the total after discount (1000.00).";
        QTest::newRow("discount leaves less than the advance")
            << QList<double>{300, 100, 0, 0, 300} << QList<double>{100, 0, 200, 0}
            << "The advance already paid (300.00) is more than the total after discount (200.00).";
        // Tax is billed too, so it covers part of the advance.
        QTest::newRow("tax covers the advance")
            << QList<double>{300, 100, 0, 50, 300} << QList<double>{100, 100, 300, 0} << QString();
        QTest::newRow("discount beyond the subtotal")
            << QList<double>{1000, 1500, 10, 5, 0} << QList<double>{1600, 0, 0, 0}
            << "The discount (1600.00) is more than the subtotal (1000.00).";
        // Rounded parts that still add up: 99.99 - 10.00 + 4.50.
        QTest::newRow("cents") << QList<double>{99.99, 0, 10, 5, 0} << QList<double>{10, 4.5, 94.49, 94.49}
                               << QString();
        QTest::newRow("nothing billed") << QList<double>{0, 0, 0, 18, 0} << QList<double>{0, 0, 0, 0} << QString();
        QTest::newRow("negative flat discount") << QList<double>{1000, -50, 0, 0, 0} << QList<double>{0, 0, 0, 0}
                                                << "Flat discount cannot be negative.";
        QTest::newRow("negative percentage") << QList<double>{1000, 0, -10, 0, 0} << QList<double>{0, 0, 0, 0}
                                             << "Discount % must be between 0 and 100.";
        QTest::newRow("percentage above the whole") << QList<double>{1000, 0, 100.5, 0, 0}
                                                    << QList<double>{0, 0, 0, 0}
                                                    << "Discount % must be between 0 and 100.";
        QTest::newRow("tax of 99999 %") << QList<double>{1000, 0, 0, 99999, 0} << QList<double>{0, 0, 0, 0}
                                        << "Tax % must be between 0 and 100.";
        QTest::newRow("negative tax") << QList<double>{1000, 0, 0, -5, 0} << QList<double>{0, 0, 0, 0}
                                      << "Tax % must be between 0 and 100.";
        // Both ends of the range are allowed. A discount of 100 % leaves nothing to tax, so even
        // 100 % tax comes to 0.
        QTest::newRow("the bounds themselves") << QList<double>{1000, 0, 100, 100, 0} << QList<double>{1000, 0, 0, 0}
                                               << QString();
    }
    void figures()
    {
        QFETCH(QList<double>, inputs);
        QFETCH(QList<double>, figures);
        QFETCH(QString, refusal);
        // The values go in by position, so the order of the inputs in the rows must match the
        // order of the fields here.
        const BillFigures worked = bill_figures({inputs[0], inputs[1], inputs[2], inputs[3], inputs[4]});
        QCOMPARE(worked.refusal, refusal);
        // The subtotal is handed back unchanged even when the bill is refused.
        QCOMPARE(worked.subtotal, inputs[0]);
        QCOMPARE(worked.discount, figures[0]);
        QCOMPARE(worked.tax, figures[1]);
        QCOMPARE(worked.grand_total, figures[2]);
        QCOMPARE(worked.net, figures[3]);
        // The rounded parts must add up to the rounded total, as they would on paper. This holds
        // for accepted bills only: with a discount of 1600 on 1000 the sum is -600, while the
        // grand total is 0.
        if (refusal.isEmpty()) QCOMPARE(cents(worked.subtotal - worked.discount + worked.tax), worked.grand_total);
    }

    // "Paid" takes the whole net and "Unpaid" takes nothing, both ignoring the typed 12; only
    // "Partial" uses it. The amount due stops at zero, so 540 - 900 gives 0 and not -360.
    void payment_follows_the_status()
    {
        QCOMPARE(paid_for_status("Paid", 540, 12), 540.0);
        QCOMPARE(paid_for_status("Unpaid", 540, 12), 0.0);
        QCOMPARE(paid_for_status("Partial", 540, 12), 12.0);
        QCOMPARE(amount_due(540, 12), 528.0);
        QCOMPARE(amount_due(540, 900), 0.0);
    }

    void advances_of_the_billed_reports()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 test = db.add_test("CBC", 100);
        const qint64 first = db.add_report(patient, test);
        const qint64 second = db.add_report(patient, test);
        const qint64 other = db.add_report(patient, test);
        add_advance(db.conn(), 7, patient, first, 300, "Cash");
        // A null payment mode is shown as N/A in the reference.
        add_advance(db.conn(), 12, patient, second, 50, QVariant());
        // The refunded 999 belongs to a billed report but must not be counted, so the status
        // decides as well as the report.
        add_advance(db.conn(), 13, patient, second, 999, "UPI", "refunded");
        add_advance(db.conn(), 14, patient, other, 40, "Card");

        // Of the four advances two count: 300 + 50 = 350. The 40 belongs to a report that was not
        // asked for. References pad the id to four digits and drop the time of day.
        const AdvanceDeduction deduction = ReceiptsService(db.conn()).advance_deduction({first, second});
        QCOMPARE(deduction.total, 350.0);
        QCOMPARE(deduction.references, (QStringList{"ADV-0007 (Cash, 2024-01-05)", "ADV-0012 (N/A, 2024-01-05)"}));
        QCOMPARE(ReceiptsService(db.conn()).advance_deduction({}).total, 0.0);

        // Advances adding up to nothing give no references.
        const qint64 unpaid = db.add_report(patient, test);
        add_advance(db.conn(), 20, patient, unpaid, 0, "Cash");
        QVERIFY(ReceiptsService(db.conn()).advance_deduction({unpaid}).references.isEmpty());

        // A lookup that cannot run counts as no advance.
        db.conn().execute("DROP TABLE advance_payments");
        // Keep this at the end of the test, as no later step could record or find an advance.
        db.conn().commit();
        const AdvanceDeduction none = ReceiptsService(db.conn()).advance_deduction({first});
        QCOMPARE(none.total, 0.0);
        QVERIFY(none.references.isEmpty());
    }

    void the_save_is_one_write()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 report = db.add_report(patient, db.add_test("CBC", 100));
        const QList<ReceiptItem> lines = line_of(report, 100);
        const qint64 id = ReceiptsService(db.conn()).save(bill(patient, lines)).receipt_id;
        QVERIFY(!db.conn().in_transaction());
        // Reading through a second connection proves that the receipt was committed, not merely
        // written.
        QVERIFY(get_receipt_with_items(*db.other_connection(), id));

        // The same report from a form that had not seen that receipt yet.
        QVERIFY_THROWS_EXCEPTION(DataError, ReceiptsService(db.conn()).save(bill(patient, lines)));
        // The failed save must also close its transaction, or the connection would carry it into
        // the next save.
        QVERIFY(!db.conn().in_transaction());
        QCOMPARE(db.count("receipts"), 1);

        // A bill of a report no receipt bills yet, refused for its figures alone.
        ReceiptEntry broken = bill(patient, line_of(db.add_report(patient, db.add_test("ESR", 50)), 50));
        broken.flat_discount = -5.0;
        QCOMPARE(ReceiptsService(db.conn()).save(broken).refusal, QStringLiteral("Flat discount cannot be negative."));
        QVERIFY(!db.conn().in_transaction());
        QCOMPARE(db.count("receipts"), 1);
    }

    // The form chose the report when it had no advance; another desk records one before the save.
    void the_save_deducts_the_advances_it_finds()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 report = db.add_report(patient, db.add_test("CBC", 800));
        QCOMPARE(ReceiptsService(db.conn()).advance_deduction({report}).total, 0.0);
        // Recorded after the lookup above returned 0, and on another connection, so save can only
        // get the 150 right by looking again itself.
        add_advance(*db.other_connection(), 7, patient, report, 150, "Cash");

        const ReceiptSave saved = ReceiptsService(db.conn()).save(bill(patient, line_of(report, 800)));
        QVERIFY(saved.refusal.isEmpty());
        QCOMPARE(saved.advance.total, 150.0);
        QCOMPARE(saved.advance.references, QStringList{"ADV-0007 (Cash, 2024-01-05)"});
        QCOMPARE(saved.figures.net, 650.0);
        QCOMPARE(saved.paid, 650.0);
        const Record stored = *db.other_connection()->query_one(
            "SELECT total_amount, grand_total, amount_paid, due_amount FROM receipts WHERE id = ?", {saved.receipt_id});
        QCOMPARE(stored.value("total_amount").toDouble(), 800.0);
        // The stored grand_total is the net after the advance, 800 - 150 = 650, unlike the
        // grand_total of BillFigures, which is taken before the advance. The full 800 is in
        // total_amount.
        QCOMPARE(stored.value("grand_total").toDouble(), 650.0);
        QCOMPARE(stored.value("amount_paid").toDouble(), 650.0);
        QCOMPARE(stored.value("due_amount").toDouble(), 0.0);
    }

    // Advance 300 on a report billed at 300: a discount, or a price that fell since the advance
    // was taken, would leave part of the 300 on no document.
    void a_bill_that_would_swallow_the_advance_stores_nothing_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("flat");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("flat discount")
            << 300.0 << 100.0 << 0.0
            << "The advance already paid (300.00) is more than the total after discount (200.00).";
        QTest::newRow("percentage discount")
            << 300.0 << 0.0 << 50.0
            << "The advance already paid (300.00) is more than the total after discount (150.00).";
        QTest::newRow("price halved since")
            << 150.0 << 0.0 << 0.0
            << "The advance already paid (300.00) is more than the total after discount (150.00).";
        // The advance of 300 is not covered here either, but the discount is reported first.
        QTest::newRow("discount beyond the subtotal")
            << 300.0 << 99999.0 << 0.0 << "The discount (99999.00) is more than the subtotal (300.00).";
        QTest::newRow("negative flat discount") << 300.0 << -50.0 << 0.0 << "Flat discount cannot be negative.";
        // 150 % would also exceed the subtotal, yet the range check answers before any amounts are
        // compared.
        QTest::newRow("percentage above the whole") << 300.0 << 0.0 << 150.0 << "Discount % must be between 0 and 100.";
    }
    // The refusal must come from save itself, which reads the advance from the database; the entry
    // says nothing of it. A refused save returns receipt id 0 and leaves neither a receipt nor
    // items behind.
    void a_bill_that_would_swallow_the_advance_stores_nothing()
    {
        QFETCH(double, price);
        QFETCH(double, flat);
        QFETCH(double, percent);
        QFETCH(QString, refusal);
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 report = db.add_report(patient, db.add_test("CBC", 300));
        add_advance(db.conn(), 7, patient, report, 300, "Cash");
        ReceiptEntry entry = bill(patient, line_of(report, price));
        entry.flat_discount = flat;
        entry.discount_percent = percent;
        const ReceiptSave saved = ReceiptsService(db.conn()).save(entry);
        QCOMPARE(saved.refusal, refusal);
        QCOMPARE(saved.receipt_id, 0);
        QVERIFY(!db.conn().in_transaction());
        QCOMPARE(db.other_connection()->scalar("SELECT COUNT(*) FROM receipts").toInt(), 0);
        QCOMPARE(db.other_connection()->scalar("SELECT COUNT(*) FROM receipt_items").toInt(), 0);
    }

    // The limit is the net, after the advance. The due column is read only for accepted rows;
    // refused ones carry 0 as a filler.
    void the_amount_paid_stays_within_the_bill_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("advance");
        QTest::addColumn<double>("paid");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<double>("due");
        QTest::newRow("overpaid") << 300.0 << 0.0 << 5000.0
                                  << "Amount paid (5000.00) cannot be more than the total to pay (300.00)." << 0.0;
        // One cent too much is already refused, so the comparison has no tolerance that large,
        // while exactly 300.00 passes below.
        QTest::newRow("a cent over") << 300.0 << 0.0 << 300.01
                                     << "Amount paid (300.01) cannot be more than the total to pay (300.00)." << 0.0;
        // 250 would fit the price of 300, but the advance leaves only 300 - 100 = 200 to pay.
        QTest::newRow("over once the advance is deducted")
            << 300.0 << 100.0 << 250.0 << "Amount paid (250.00) cannot be more than the total to pay (200.00)." << 0.0;
        QTest::newRow("all of it") << 300.0 << 0.0 << 300.0 << "" << 0.0;
        // 300 - 100 leaves 200 to pay, and 50 of that paid now leaves 150 due.
        QTest::newRow("part of it") << 300.0 << 100.0 << 50.0 << "" << 150.0;
    }
    void the_amount_paid_stays_within_the_bill()
    {
        QFETCH(double, price);
        QFETCH(double, advance);
        QFETCH(double, paid);
        QFETCH(QString, refusal);
        QFETCH(double, due);
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 report = db.add_report(patient, db.add_test("CBC", price));
        if (advance > 0) add_advance(db.conn(), 7, patient, report, advance, "Cash");
        // "Partial" is needed for the typed amount to be used at all; with "Paid" the net would
        // replace it and no row could overpay.
        const ReceiptSave saved =
            ReceiptsService(db.conn()).save(bill(patient, line_of(report, price), "Partial", paid));
        QCOMPARE(saved.refusal, refusal);
        QVERIFY(!db.conn().in_transaction());
        if (!refusal.isEmpty()) {
            QCOMPARE(db.count("receipts"), 0);
            QCOMPARE(db.count("receipt_items"), 0);
            return;
        }
        // The result is dereferenced unchecked. An unexpected refusal does not get this far, since
        // a failed QCOMPARE returns from the test.
        const Record stored = *db.other_connection()->query_one(
            "SELECT amount_paid, due_amount FROM receipts WHERE id = ?", {saved.receipt_id});
        QCOMPARE(stored.value("amount_paid").toDouble(), paid);
        QCOMPARE(stored.value("due_amount").toDouble(), due);
    }
};

// Runs the tests on a QCoreApplication, without a GUI. The moc output is included below because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(ReceiptBillingTest)
#include "test_receipt_billing.moc"
