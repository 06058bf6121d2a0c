/*
 * Runs bills and advances through ReceiptsService and AdvancesService and checks both their
 * answers and the stored rows. AdvancedDesk prepares a report with two tests and an advance, and
 * its bill() gives a valid entry that the tests save as it is or spoil in one respect. Saving ties
 * the advance to the receipt, which blocks removing the advance and billing the report again as
 * open; removing the receipt undoes that. Stored rows are mostly counted over a second connection,
 * which sees only what was committed.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "operations/advance_payments/advance_payments_service.h"
#include "operations/receipts/receipt_invoice.h"
#include "operations/receipts/receipts_service.h"
#include "support/database_snapshot.h"
#include "support/repo_database.h"

#include <QtTest>

namespace {

// Asha's report of a 500 and a 300 test (800), with an advance of 150 taken against it.
struct AdvancedDesk {
    // Members are initialised in the order of their declaration, and the ones below use db, with
    // report also needing patient and cbc. Changing the order would use them before they exist.
    RepoDatabase db;
    qint64 patient = db.add_patient();
    qint64 cbc = db.add_test(QStringLiteral("CBC"), 500);
    qint64 report = db.add_report(patient, cbc);
    AdvancedDesk()
    {
        // Both tests are linked explicitly; billing_reads_the_patient_typed expects to find
        // exactly two, together priced at 800.
        db.link_report_test(report, cbc);
        db.link_report_test(report, db.add_test(QStringLiteral("ESR"), 300));
        AdvancesService(db.conn()).record(
            {patient, report, 150, QStringLiteral("UPI"), QStringLiteral("2026-01-11"), {}});
    }

    // Holds what is typed into the form: prices, percentages and the amount paid. Discount, tax,
    // grand total and due amount are left for save to work out. ESR is billed as 2 times 150,
    // which still makes the 300 of its test, and it copies the CBC line to keep the same report
    // id.
    ReceiptEntry bill() const
    {
        ReceiptItem cbc_line;
        cbc_line.report_id = report;
        cbc_line.test_name = QStringLiteral("CBC");
        cbc_line.unit_price = 500;
        cbc_line.quantity = 1;
        cbc_line.subtotal = 500;
        ReceiptItem esr_line = cbc_line;
        esr_line.test_name = QStringLiteral("ESR");
        esr_line.unit_price = 150;
        esr_line.quantity = 2;
        esr_line.subtotal = 300;
        return {.patient_id = patient,
                .patient_name = QStringLiteral("Asha Rao"),
                .items = {cbc_line, esr_line},
                .flat_discount = 50,
                .discount_percent = 10,
                .tax_percent = 5,
                .payment_status = QStringLiteral("Partial"),
                .payment_mode = QStringLiteral("Card"),
                .typed_paid = 200};
    }

    // Opens another connection on each call, so rows of an unfinished transaction are not counted.
    // The table name is joined into the statement because SQL cannot bind one as a parameter.
    qint64 count(const QString& table) const
    {
        return db.other_connection()->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }
};

}  // namespace

// The billing and advance services over a real database file: what a save stores is what the
// typed receipt reads back, and a save or deletion that fails leaves the database as it was.
class ReceiptsServiceTest : public QObject {
    Q_OBJECT

private slots:
    void a_stored_receipt_reads_back_as_it_was_billed()
    {
        AdvancedDesk desk;
        const ReceiptSave saved = ReceiptsService(desk.db.conn()).save(desk.bill());
        // An empty refusal means that the receipt was stored. It is checked first because
        // receipt_id is 0 after a refusal.
        QVERIFY2(saved.refusal.isEmpty(), qPrintable(saved.refusal));

        // Read on a connection of its own: the save committed.
        auto other = desk.db.other_connection();
        const std::optional<Receipt> receipt = ReceiptsService(*other).receipt(saved.receipt_id);
        // Ends the test when nothing was found, before the optional is dereferenced below.
        QVERIFY(receipt);
        // The number is 1000 plus the row id, so the first receipt is RCPT-1001.
        QCOMPARE(receipt->receipt_number, QStringLiteral("RCPT-%1").arg(1000 + saved.receipt_id));
        QCOMPARE(receipt->patient_id, std::optional<qint64>(desk.patient));
        QCOMPARE(receipt->patient_name, QStringLiteral("Asha Rao"));
        // 800 less 50 and 10 % (130) is 670, 5 % tax 33.50 makes 703.50, less the advance 553.50.
        QCOMPARE(receipt->subtotal, 800.0);
        // The 10 % is taken from the full 800 and gives 80, to which the flat 50 is added. Taken
        // from the remaining 750 it would give 75 and a discount of 125.
        QCOMPARE(receipt->discount, 130.0);
        QCOMPARE(receipt->tax, 33.5);
        // The stored grand total already has the advance taken off, so the due amount is 553.50
        // less the 200 paid.
        QCOMPARE(receipt->grand_total, 553.5);
        QCOMPARE(receipt->amount_paid, 200.0);
        QCOMPARE(receipt->due_amount, 353.5);
        QCOMPARE(receipt->payment_status, QStringLiteral("Partial"));
        QCOMPARE(receipt->payment_mode, QStringLiteral("Card"));
        // Follows from the other figures as well: 800 less 130 plus 33.50 is 703.50, and 553.50 of
        // that is left to pay.
        QCOMPARE(receipt->advance_deducted(), 150.0);
        // One id per line and not per report, so the report appears twice.
        QCOMPARE(receipt->report_ids(), (QList<qint64>{desk.report, desk.report}));
        QCOMPARE(receipt->items.size(), 2);
        QCOMPARE(receipt->items.at(1).test_name, QStringLiteral("ESR"));
        QCOMPARE(receipt->items.at(1).quantity, 2);
        QCOMPARE(receipt->items.at(1).unit_price, 150.0);
        // The entry gave no test id, and reading back must not make one up.
        QVERIFY(!receipt->items.at(1).test_id);

        // The painter is handed the same advance the HTML receipt shows.
        QCOMPARE(receipt_invoice_data(*receipt).advance, 150.0);
        const Receipt again = receipt_from_record(receipt_to_record(*receipt));
        // Compared as records, so that one check covers every field receipt_to_record writes.
        QCOMPARE(receipt_to_record(again), receipt_to_record(*receipt));

        // The list reads the same receipt without its lines.
        const QList<Receipt> listed = ReceiptsService(*other).receipts();
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().grand_total, 553.5);
        QVERIFY(listed.first().items.isEmpty());
        // An id that was never stored gives an empty optional and no exception.
        QVERIFY(!ReceiptsService(*other).receipt(saved.receipt_id + 1));
    }

    // The receipt's insert has run when tying the advances to it fails: none of it may stay.
    void a_save_that_fails_midway_leaves_the_database_as_it_was()
    {
        AdvancedDesk desk;
        // Fires only when receipt_id of an advance is updated, so the inserts before it go
        // through. It is committed at once; otherwise it would belong to an open transaction and
        // could disappear with the rollback it is meant to cause.
        desk.db.conn().execute(
            QStringLiteral("CREATE TRIGGER refuse_tie BEFORE UPDATE OF receipt_id ON advance_payments "
                           "BEGIN SELECT RAISE(ABORT, 'the advance cannot be tied'); END"));
        desk.db.conn().commit();
        QVERIFY_THROWS_EXCEPTION(std::exception, ReceiptsService(desk.db.conn()).save(desk.bill()));
        // The failed save must also end its transaction, or later writes on this connection would
        // join it.
        QVERIFY(!desk.db.conn().in_transaction());
        QCOMPARE(desk.count("receipts"), 0);
        QCOMPARE(desk.count("receipt_items"), 0);
        // The desk has a single advance, so no WHERE is needed. NULL means that it is still free
        // to be deducted.
        QVERIFY(desk.db.other_connection()->scalar("SELECT receipt_id FROM advance_payments").isNull());
    }

    // What the new-receipt form refuses or never hands over is the save's refusal, with the form's
    // message where it has one, and nothing is stored.
    void what_the_form_refuses_is_refused_data()
    {
        // "change" is a key that the test below turns into one alteration of a valid bill; for the
        // two status rows it is the status itself. A new key needs a branch there, or the bill
        // stays valid and the row fails for want of a refusal.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no items") << "no items"
                                  << "Please select at least one report.";
        QTest::newRow("no patient and a blank name") << "no patient"
                                                     << "Please select a patient first.";
        QTest::newRow("a status outside the list") << "Bogus"
                                                   << "Payment status \"Bogus\" is not one of Paid, Unpaid, Partial.";
        // The status is matched with its case, so "paid" is refused although "Paid" is allowed.
        QTest::newRow("a status in another case") << "paid"
                                                  << "Payment status \"paid\" is not one of Paid, Unpaid, Partial.";
        QTest::newRow("quantity 0 with a subtotal of 100") << "quantity 0"
                                                           << "The quantity of CBC must be at least 1.";
        QTest::newRow("a subtotal off its quantity") << "subtotal off"
                                                     << "The subtotal of ESR must be its quantity times its price.";
    }
    void what_the_form_refuses_is_refused()
    {
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        AdvancedDesk desk;
        ReceiptEntry entry = desk.bill();
        if (change == QLatin1String("no items")) entry.items.clear();
        // Id and name are both taken away, since the row is about a bill that has neither. Blanks
        // count as no name.
        if (change == QLatin1String("no patient")) {
            entry.patient_id.reset();
            entry.patient_name = QStringLiteral("  ");
        }
        if (change == QLatin1String("Bogus") || change == QLatin1String("paid")) entry.payment_status = change;
        if (change == QLatin1String("quantity 0")) {
            entry.items.first().quantity = 0;
            entry.items.first().subtotal = 100;
        }
        // Two times 150 is 300, so a difference of one hundredth is already refused.
        if (change == QLatin1String("subtotal off")) entry.items.last().subtotal = 299.99;
        // Taken before the save and compared afterwards, so a change in other tables would be
        // noticed too, not just a new receipt.
        const QStringList before = database_snapshot(*desk.db.other_connection());
        const ReceiptSave saved = ReceiptsService(desk.db.conn()).save(entry);
        QCOMPARE(saved.refusal, refusal);
        QCOMPARE(saved.receipt_id, qint64(0));
        QVERIFY(!desk.db.conn().in_transaction());
        QCOMPARE(database_snapshot(*desk.db.other_connection()), before);
    }

    void a_removed_receipt_frees_its_report_and_advance()
    {
        AdvancedDesk desk;
        Db& conn = desk.db.conn();
        const qint64 id = ReceiptsService(conn).save(desk.bill()).receipt_id;
        const qint64 advance = conn.scalar("SELECT id FROM advance_payments").toLongLong();
        // While the receipt exists its advance cannot be removed: the attempt throws and the row
        // stays.
        QVERIFY_THROWS_EXCEPTION(DataError, AdvancesService(conn).remove(advance));
        QCOMPARE(desk.count("advance_payments"), 1);
        // A billed report takes no further advance. After the receipt is removed the same question
        // is answered with yes.
        QVERIFY(!AdvancesService(conn).report_takes_advance(desk.report));

        QVERIFY(ReceiptsService(conn).remove(id));
        QVERIFY(!conn.in_transaction());
        QCOMPARE(desk.count("receipts"), 0);
        QCOMPARE(desk.count("receipt_items"), 0);
        // Removing a receipt that is already gone returns false and does not throw.
        QVERIFY(!ReceiptsService(conn).remove(id));
        QVERIFY(AdvancesService(conn).report_takes_advance(desk.report));
        QVERIFY(AdvancesService(conn).remove(advance));
        QCOMPARE(desk.count("advance_payments"), 0);
    }

    void the_advance_choices_leave_out_billed_reports()
    {
        AdvancedDesk desk;
        Db& conn = desk.db.conn();
        // A second report that has neither an advance nor a bill, to be the one left over at the
        // end.
        const qint64 open = desk.db.add_report(desk.patient, desk.db.add_test(QStringLiteral("LFT"), 120),
                                               QStringLiteral("2026-02-01"));
        QList<AdvanceReport> reports = AdvancesService(conn).reports_for_advance(desk.patient);
        QCOMPARE(reports.size(), 2);
        QCOMPARE(reports.at(0).report_id, open);
        QVERIFY(!reports.at(0).has_advance);
        QCOMPARE(reports.at(1).report_id, desk.report);
        // A report with an advance is still offered, but marked and with its amount. Only billing
        // takes it off the list.
        QVERIFY(reports.at(1).has_advance);
        QCOMPARE(reports.at(1).advance_amount, 150.0);

        ReceiptsService(conn).save(desk.bill());
        reports = AdvancesService(conn).reports_for_advance(desk.patient);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first().report_id, open);
    }

    // A quantity past 32 bits is what the form lets through: it is refused whole, never stored
    // as what is left of it in fewer bits.
    void a_quantity_past_32_bits_is_refused_whole()
    {
        AdvancedDesk desk;
        ReceiptEntry entry = desk.bill();
        entry.items = {entry.items.first()};
        // This is 2 to the power of 32 plus 1, so its lower 32 bits are just 1. Cut down to them
        // it would be stored as a believable quantity of 1.
        entry.items.first().quantity = 4'294'967'297;
        // The low price keeps the rest of the line valid: the subtotal is exactly quantity times
        // price and stays below 99,999,999.99, so the quantity is the only thing left to refuse.
        entry.items.first().unit_price = 0.01;
        entry.items.first().subtotal = 42'949'672.97;
        // Written as try and catch because the message is checked too. This limit is reported by a
        // thrown DataError and not through the refusal of ReceiptSave.
        try {
            ReceiptsService(desk.db.conn()).save(entry);
            QFAIL("the receipt was stored");
        } catch (const DataError& error) {
            QCOMPARE(error.message(), QStringLiteral("Quantity must be at most 99,999,999.99."));
        }
        QCOMPARE(desk.count("receipts"), 0);
        QCOMPARE(desk.count("receipt_items"), 0);
    }

    void billing_reads_the_patient_typed()
    {
        AdvancedDesk desk;
        ReceiptsService receipts(desk.db.conn());
        const QList<BillablePatient> patients = receipts.billable_patients();
        QCOMPARE(patients.size(), 1);
        QCOMPARE(patients.first().id, desk.patient);
        QCOMPARE(patients.first().report_count, 1);
        QCOMPARE(patients.first().receipted_count, 0);
        const QList<BillableTest> tests = receipts.billable_tests(desk.patient);
        QCOMPARE(tests.size(), 2);
        QCOMPARE(tests.at(0).report_id, desk.report);
        // Adds the two prices, so the test does not depend on the order of the tests.
        QCOMPARE(tests.at(0).price + tests.at(1).price, 800.0);
        QCOMPARE(receipts.billable_reports(desk.patient).first().report_id, desk.report);

        receipts.save(desk.bill());
        QCOMPARE(receipts.billable_patients().first().receipted_count, 1);
        // The id is listed once although two lines of the receipt carry it, unlike in
        // Receipt::report_ids.
        QCOMPARE(receipts.receipted_report_ids(desk.patient), QList<qint64>{desk.report});
    }
};

// Nothing is painted here, so a core application is enough, even though receipt_invoice_data is
// called.
QTEST_GUILESS_MAIN(ReceiptsServiceTest)
#include "test_receipts_service.moc"
