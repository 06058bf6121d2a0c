#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/receipts.h"
#include "operations/receipts/bill_figures.h"
#include "operations/receipts/receipt_billing.h"
#include "support/repo_database.h"

#include <QtTest>

namespace {

qint64 add_advance(Db& conn, qint64 id, qint64 patient, qint64 report, double amount, const QVariant& mode,
                   const QString& status = QStringLiteral("active"))
{
    conn.execute(
        "INSERT INTO advance_payments (id, patient_id, report_id, amount, payment_mode, payment_date, status) "
        "VALUES (?, ?, ?, ?, ?, '2024-01-05 10:30:00', ?)",
        {id, patient, report, amount, mode, status});
    conn.commit();
    return id;
}

Record bill(qint64 patient)
{
    return {{"patient_id", patient},
            {"patient_name_snapshot", "Asha Rao"},
            {"total_amount", 100.0},
            {"discount", 0.0},
            {"tax", 0.0},
            {"grand_total", 100.0},
            {"payment_status", "Paid"},
            {"amount_paid", 100.0},
            {"due_amount", 0.0}};
}

}  // namespace

// The figures of a bill, the advances it deducts and its one write.
class ReceiptBillingTest : public QObject {
    Q_OBJECT

private slots:
    void figures_data()
    {
        QTest::addColumn<QList<double>>("inputs");   // subtotal, flat, percent, tax percent, advance
        QTest::addColumn<QList<double>>("figures");  // discount, tax, grand total, net
        QTest::newRow("discounts then tax") << QList<double>{1000, 100, 10, 5, 0} << QList<double>{200, 40, 840, 840};
        QTest::newRow("advance deducted") << QList<double>{1000, 100, 10, 5, 300} << QList<double>{200, 40, 840, 540};
        QTest::newRow("advance beyond the bill") << QList<double>{1000, 0, 0, 0, 1500} << QList<double>{0, 0, 1000, 0};
        // Beyond the subtotal the discount bills nothing and is stored as the whole subtotal.
        QTest::newRow("discount beyond the subtotal")
            << QList<double>{1000, 1500, 10, 5, 0} << QList<double>{1000, 0, 0, 0};
        // Rounded parts that still add up: 99.99 - 10.00 + 4.50.
        QTest::newRow("cents") << QList<double>{99.99, 0, 10, 5, 0} << QList<double>{10, 4.5, 94.49, 94.49};
        QTest::newRow("nothing billed") << QList<double>{0, 0, 0, 18, 0} << QList<double>{0, 0, 0, 0};
    }
    void figures()
    {
        QFETCH(QList<double>, inputs);
        QFETCH(QList<double>, figures);
        const BillFigures worked = bill_figures({inputs[0], inputs[1], inputs[2], inputs[3], inputs[4]});
        QCOMPARE(worked.subtotal, inputs[0]);
        QCOMPARE(worked.discount, figures[0]);
        QCOMPARE(worked.tax, figures[1]);
        QCOMPARE(worked.grand_total, figures[2]);
        QCOMPARE(worked.net, figures[3]);
        QCOMPARE(cents(worked.subtotal - worked.discount + worked.tax), worked.grand_total);
    }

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
        add_advance(db.conn(), 12, patient, second, 50, QVariant());
        add_advance(db.conn(), 13, patient, second, 999, "UPI", "refunded");
        add_advance(db.conn(), 14, patient, other, 40, "Card");

        const AdvanceDeduction deduction = advance_deduction(db.conn(), {first, second});
        QCOMPARE(deduction.total, 350.0);
        QCOMPARE(deduction.references, (QStringList{"ADV-0007 (Cash, 2024-01-05)", "ADV-0012 (N/A, 2024-01-05)"}));
        QCOMPARE(advance_deduction(db.conn(), {}).total, 0.0);

        // Advances adding up to nothing give no references.
        const qint64 unpaid = db.add_report(patient, test);
        add_advance(db.conn(), 20, patient, unpaid, 0, "Cash");
        QVERIFY(advance_deduction(db.conn(), {unpaid}).references.isEmpty());

        // A lookup that cannot run counts as no advance.
        db.conn().execute("DROP TABLE advance_payments");
        db.conn().commit();
        const AdvanceDeduction none = advance_deduction(db.conn(), {first});
        QCOMPARE(none.total, 0.0);
        QVERIFY(none.references.isEmpty());
    }

    void the_save_is_one_write()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 report = db.add_report(patient, db.add_test("CBC", 100));
        const Records lines{{{"report_id", report},
                             {"test_name_snapshot", "CBC"},
                             {"unit_price_snapshot", 100.0},
                             {"quantity", 1},
                             {"subtotal", 100.0}}};
        const qint64 id = save_receipt(db.conn(), bill(patient), lines);
        QVERIFY(!db.conn().in_transaction());
        QVERIFY(get_receipt_with_items(*db.other_connection(), id));

        // The same report from a form that had not seen that receipt yet.
        QVERIFY_THROWS_EXCEPTION(DataError, save_receipt(db.conn(), bill(patient), lines));
        QVERIFY(!db.conn().in_transaction());
        QCOMPARE(db.count("receipts"), 1);

        Record broken = bill(patient);
        broken.insert("discount", -5.0);
        QVERIFY_THROWS_EXCEPTION(DataError, save_receipt(db.conn(), broken, {}));
        QCOMPARE(db.count("receipts"), 1);
    }
};

QTEST_GUILESS_MAIN(ReceiptBillingTest)
#include "test_receipt_billing.moc"
