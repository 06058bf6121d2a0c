/*
 * Tests the whole life of a receipt in the database: numbering, storing, refusing bad amounts,
 * paying, deleting, listing and searching, along with the queries that tell which patients and
 * reports can be billed. Static helpers supply a valid receipt and valid lines, and a test spoils
 * or replaces just the values it is about. Where it matters that a write was really committed, the
 * result is read back through a second connection, since the writing connection would also see its
 * own uncommitted rows. Failure tests check both the error and what is left behind: row counts, an
 * open transaction, or the lock that would stop another writer.
 */
#include "core/errors.h"
#include "data/input_map.h"
#include "data/repositories/billable_patients.h"
#include "data/repositories/receipts.h"
#include "support/committed.h"
#include "support/held_write.h"
#include "support/repo_database.h"

#include <QtTest>

#include <algorithm>
#include <limits>
#include <mutex>
#include <thread>

// Each test function builds its own RepoDatabase, and a data-driven one does so for every row. Ids
// therefore start at 1 and numbers at RCPT-1001 each time, and the expected values below rely on
// that.
class ReceiptRepositoryTest : public QObject {
    Q_OBJECT

    static Record bill(const QVariant& patient_id, const QString& name = QStringLiteral("Asha Rao"))
    {
        // The due amount is the grand total less what was paid: 315 - 100 = 215. The
        // advance_amount key is there to show that a key the receipt does not store is ignored and
        // not refused. No payment_mode or notes are given, so their defaults can be checked.
        return {{"patient_id", patient_id},
                {"patient_name_snapshot", name},
                {"total_amount", 350.0},
                {"discount", 50.0},
                {"tax", 5.0},
                {"grand_total", 315.0},
                {"payment_status", "Partial"},
                {"amount_paid", 100.0},
                {"due_amount", 215.0},
                {"advance_amount", 20.0}};
    }

    static Record line(const QString& name, double price, const QVariant& report_id = {}, const QVariant& test_id = {})
    {
        Record item = {
            {"test_name_snapshot", name}, {"unit_price_snapshot", price}, {"quantity", 1}, {"subtotal", price}};
        // Both links are optional. An invalid QVariant leaves the key out, which is how a line for
        // something other than a reported test is passed.
        if (report_id.isValid()) item.insert("report_id", report_id);
        if (test_id.isValid()) item.insert("test_id", test_id);
        return item;
    }

    static QString number_of(Db& conn, qint64 id)
    {
        return conn.scalar("SELECT receipt_number FROM receipts WHERE id = ?", {id}).toString();
    }

private slots:
    // Each step: "+" creates a receipt, "-N" deletes the Nth created, "-all" deletes every one.
    void numbers_are_never_issued_twice_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("next_number");
        QTest::newRow("empty table") << QStringList() << "RCPT-1001";
        QTest::newRow("three created") << QStringList({"+", "+", "+"}) << "RCPT-1004";
        QTest::newRow("newest deleted") << QStringList({"+", "+", "+", "-3"}) << "RCPT-1004";
        // Traced: three receipts take 1001 to 1003, the third is deleted, the next takes 1004 and
        // is deleted as well, so the receipt after that must be 1005. Taking the highest remaining
        // number plus one would give 1003 again.
        QTest::newRow("newest deleted twice over") << QStringList({"+", "+", "+", "-3", "+", "-4"}) << "RCPT-1005";
        QTest::newRow("middle deleted") << QStringList({"+", "+", "+", "-2"}) << "RCPT-1004";
        // Emptying the table must not start the numbering over: after 1001 and 1002 the next
        // number is 1003.
        QTest::newRow("all deleted") << QStringList({"+", "+", "-all"}) << "RCPT-1003";
    }
    void numbers_are_never_issued_twice()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, next_number);
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        QList<qint64> created;
        QStringList issued;
        for (const QString& step : steps) {
            if (step == "+") {
                // The number is noted at once, because a later step may delete the row it is read
                // from.
                created.append(create_receipt(committed(db.conn()), bill(patient), {}));
                issued.append(number_of(db.conn(), created.last()));
            } else if (step == "-all") {
                for (qint64 id : created) delete_receipt(committed(db.conn()), id);
            } else {
                // Dropping the minus sign leaves N, counted from 1, so "-3" takes index 2. Deleted
                // ids stay in the list, which keeps N tied to the order of creation: in "+ + + -3
                // + -4" the last step means the fourth receipt created.
                delete_receipt(committed(db.conn()), created.at(step.mid(1).toInt() - 1));
            }
        }
        const qint64 id = create_receipt(committed(db.conn()), bill(patient), {});
        QCOMPARE(number_of(db.conn(), id), next_number);
        QVERIFY(!issued.contains(next_number));
        // Row ids are not reused either. With three created and the newest deleted, the next id is
        // 4 and not 3.
        QCOMPARE(id, created.isEmpty() ? 1 : created.last() + 1);
    }

    void a_receipt_is_stored_whole_and_committed()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 test = db.add_test("CBC", 100);
        const qint64 report = db.add_report(patient, test);
        const qint64 id =
            create_receipt(committed(db.conn()), bill(patient), {line("CBC", 100, report, test), line("Visit", 250)});
        QVERIFY(!db.conn().in_transaction());
        // The second connection sees only what has been committed, so finding the receipt here
        // proves that the write ended.
        const auto receipt = get_receipt_with_items(*db.other_connection(), id);
        QVERIFY(receipt);
        QCOMPARE(receipt->value("receipt_number").toString(), QStringLiteral("RCPT-1001"));
        QCOMPARE(receipt->value("grand_total").toDouble(), 315.0);
        QCOMPARE(receipt->value("payment_status").toString(), QStringLiteral("Partial"));
        // A payment mode that was not given is stored as empty text, while missing notes stay
        // null. Code that reads a receipt has to expect both forms.
        QCOMPARE(receipt->value("payment_mode"), QVariant(QString()));
        QVERIFY(!receipt->value("notes").isValid());
        QVERIFY(!receipt->contains("advance_amount"));
        QVariantList items = receipt->value("items").toList();
        QCOMPARE(items.size(), 2);
        // Sorting by id puts the lines in the order they were inserted, so the checks below do not
        // depend on the order the query returns them in.
        std::sort(items.begin(), items.end(), [](const QVariant& a, const QVariant& b) {
            return a.toMap().value("id").toLongLong() < b.toMap().value("id").toLongLong();
        });
        QCOMPARE(items.at(0).toMap().value("report_id").toLongLong(), report);
        QCOMPARE(items.at(0).toMap().value("test_id").toLongLong(), test);
        // The second line was passed without links, and they must read back as null, not as 0,
        // which would look like an id.
        QVERIFY(!items.at(1).toMap().value("report_id").isValid());
        QVERIFY(!items.at(1).toMap().value("test_id").isValid());
        QCOMPARE(items.at(1).toMap().value("subtotal").toDouble(), 250.0);
        QCOMPARE(get_receipted_report_ids(db.conn(), patient), QList<qint64>({report}));

        // A receipt without lines is valid and has an empty list of items. An id that does not
        // exist gives no receipt at all, so callers must test the result before using it.
        const qint64 empty = create_receipt(committed(db.conn()), bill(patient), {});
        QCOMPARE(get_receipt_with_items(db.conn(), empty)->value("items").toList().size(), 0);
        QVERIFY(!get_receipt_with_items(db.conn(), empty + 1));
    }

    void missing_values_are_refused_before_anything_is_written_data()
    {
        // A row names one key to drop, either from the receipt or from its second line. The first
        // line is complete in every row, so a missing value in a later line must also stop the
        // whole receipt.
        QTest::addColumn<QString>("receipt_key");
        QTest::addColumn<QString>("line_key");
        QTest::newRow("receipt without grand total") << "grand_total"
                                                     << "";
        QTest::newRow("receipt without patient") << "patient_id"
                                                 << "";
        QTest::newRow("second line without subtotal") << ""
                                                      << "subtotal";
        QTest::newRow("second line without name") << ""
                                                  << "test_name_snapshot";
    }
    void missing_values_are_refused_before_anything_is_written()
    {
        QFETCH(QString, receipt_key);
        QFETCH(QString, line_key);
        RepoDatabase db;
        Record data = bill(db.add_patient());
        data.remove(receipt_key);
        Record second = line("ESR", 80);
        second.remove(line_key);
        // A missing key is reported by its own error type, distinct from the DataError expected
        // for a bad amount.
        QVERIFY_THROWS_EXCEPTION(MissingKeyError,
                                 create_receipt(committed(db.conn()), data, {line("CBC", 100), second}));
        QVERIFY(!db.conn().in_transaction());
        QCOMPARE(db.count("receipts"), 0);
    }

    void money_below_zero_or_not_finite_is_refused_data()
    {
        QTest::addColumn<QString>("where");  // "receipt", "line" (the second line) or "payment"
        QTest::addColumn<QString>("key");
        // The amount is a QVariant because the rows mix whole numbers, doubles and text, and the
        // repository has to judge them all.
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<bool>("refused");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("negative discount") << "receipt"
                                           << "discount" << QVariant(-0.01) << true;
        QTest::newRow("discount not a number") << "receipt"
                                               << "discount" << QVariant(nan) << true;
        // Text gets no exemption: "-5" must be refused just like the number, and so must a word
        // that is no number at all.
        QTest::newRow("discount as text") << "receipt"
                                          << "discount" << QVariant("-5") << true;
        QTest::newRow("discount of words") << "receipt"
                                           << "discount" << QVariant("five") << true;
        // Zero is the lower edge and is allowed. The three rows that expect no refusal hold the
        // rule to "0 or more", so tightening it to "above 0" would fail here.
        QTest::newRow("no discount") << "receipt"
                                     << "discount" << QVariant(0) << false;
        QTest::newRow("negative amount paid") << "receipt"
                                              << "amount_paid" << QVariant(-100) << true;
        QTest::newRow("infinite amount paid") << "receipt"
                                              << "amount_paid" << QVariant(inf) << true;
        QTest::newRow("negative total") << "receipt"
                                        << "total_amount" << QVariant(-100) << true;
        QTest::newRow("negative tax") << "receipt"
                                      << "tax" << QVariant(-5) << true;
        QTest::newRow("infinite grand total") << "receipt"
                                              << "grand_total" << QVariant(inf) << true;
        QTest::newRow("negative amount due") << "receipt"
                                             << "due_amount" << QVariant(-50) << true;
        QTest::newRow("amount due not a number") << "receipt"
                                                 << "due_amount" << QVariant(nan) << true;
        QTest::newRow("negative quantity") << "line"
                                           << "quantity" << QVariant(-3) << true;
        QTest::newRow("negative unit price") << "line"
                                             << "unit_price_snapshot" << QVariant(-80.0) << true;
        QTest::newRow("negative line subtotal") << "line"
                                                << "subtotal" << QVariant(-80.0) << true;
        // Negative infinity breaks both halves of the rule, being below zero and not finite.
        QTest::newRow("infinite line subtotal") << "line"
                                                << "subtotal" << QVariant(-inf) << true;
        QTest::newRow("free line") << "line"
                                   << "unit_price_snapshot" << QVariant(0.0) << false;
        QTest::newRow("negative payment") << "payment"
                                          << "amount_paid" << QVariant(-1) << true;
        QTest::newRow("payment not a number") << "payment"
                                              << "amount_paid" << QVariant(nan) << true;
        // Here the payment itself is acceptable and only the amount left to pay is negative, so an
        // update has to check both of its amounts.
        QTest::newRow("payment leaving a negative due") << "payment"
                                                        << "due_amount" << QVariant(-95) << true;
        QTest::newRow("payment of nothing") << "payment"
                                            << "amount_paid" << QVariant(0.0) << false;
    }
    void money_below_zero_or_not_finite_is_refused()
    {
        QFETCH(QString, where);
        QFETCH(QString, key);
        QFETCH(QVariant, amount);
        QFETCH(bool, refused);
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        Record data = bill(patient);
        Record second = line("ESR", 80);
        if (where == "receipt") data.insert(key, amount);
        // The spoiled line is the second one, so checking only the first line of a receipt would
        // not pass.
        if (where == "line") second.insert(key, amount);
        // One lambda serves the accepted and the refused rows, so both go through exactly the same
        // call. The cast to void drops the new id and gives both branches the same return type.
        const auto write = [&] {
            if (where != "payment") return void(create_receipt(committed(db.conn()), data, {line("CBC", 100), second}));
            // The payment starts out valid and one key is then overwritten, so a refusal can only
            // come from the amount under test. Id 1 is the receipt created just below, the first
            // in a new database.
            Record payment = {{"payment_status", "Paid"}, {"amount_paid", 0.0}, {"due_amount", 0.0}};
            payment.insert(key, amount);
            update_receipt_payment(committed(db.conn()), 1, payment);
        };
        // This must run before the snapshot is taken, both to give the payment a receipt to change
        // and to have that receipt included in the comparison.
        if (where == "payment") create_receipt(committed(db.conn()), bill(patient), {});
        // The snapshot joins id and amount paid of every receipt into one text, so an added
        // receipt or a changed payment both show. With no receipts the result is null and reads as
        // an empty text.
        const QString before =
            db.conn().scalar("SELECT group_concat(id || ':' || amount_paid) FROM receipts").toString();
        if (!refused) {
            write();
            // One query serves all three places. Ordering by line id downwards picks the second
            // line, which holds the amount in the "line" rows, and the left join keeps the payment
            // receipt, which has no lines. The key is put in as a column name, which cannot be
            // bound as a parameter.
            QCOMPARE(db.other_connection()->scalar(QStringLiteral("SELECT %1 FROM receipts r LEFT JOIN receipt_items i "
                                                                  "ON i.receipt_id = r.id ORDER BY i.id DESC LIMIT 1")
                                                       .arg(key)),
                     amount);
            return;
        }
        try {
            write();
            QFAIL("the amount was taken");
        } catch (const DataError& error) {
            // Matching only the common end of the message lets it name a different field in each
            // row.
            QVERIFY2(error.message().contains("must be a number of 0 or more"), qPrintable(error.message()));
        }
        QVERIFY(!db.conn().in_transaction());
        QCOMPARE(db.conn().scalar("SELECT group_concat(id || ':' || amount_paid) FROM receipts").toString(), before);
        // This holds for payment rows too, because their receipt was created without lines.
        QCOMPARE(db.count("receipt_items"), 0);
    }

    void a_failing_line_leaves_nothing_for_a_later_commit()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        // This insert is left uncommitted on purpose, so the receipt below is created while the
        // connection already has a write pending.
        db.conn().execute("INSERT INTO clinics (name) VALUES ('pending clinic')");
        Record broken = line("ESR", 80);
        broken.insert("report_id", 9999);  // no such report
        // The first line is good and the second fails, so a partly written receipt would be caught
        // by the counts below. The unknown report is refused by the database, hence DatabaseError
        // and not DataError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 create_receipt(committed(db.conn()), bill(patient), {line("CBC", 100), broken}));
        QCOMPARE(db.count("receipts"), 0);
        QCOMPARE(db.count("receipt_items"), 0);
        QCOMPARE(db.count("clinics"), 1);  // the caller's own pending write is left to the caller
        // The caller now commits its own write. Any rows the failed receipt had left pending would
        // become permanent at this point, and the second connection would see them.
        db.conn().commit();
        QCOMPARE(db.other_connection()->scalar("SELECT COUNT(*) FROM receipts").toInt(), 0);
        // The number goes back along with the failed receipt. It was never issued to anyone, so
        // using RCPT-1001 now does not break the rule that numbers are not repeated.
        QCOMPARE(number_of(db.conn(), create_receipt(committed(db.conn()), bill(patient), {})),
                 QStringLiteral("RCPT-1001"));
    }

    // With nothing pending the receipt opened the write itself: a failure must end it, or the
    // connection would keep every other writer out.
    void a_failing_receipt_of_its_own_leaves_the_database_free()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        Record broken = line("ESR", 80);
        broken.insert("report_id", 9999);  // no such report
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 create_receipt(committed(db.conn()), bill(patient), {line("CBC", 100), broken}));
        QVERIFY(!db.conn().in_transaction());
        auto other = db.other_connection();
        // BEGIN IMMEDIATE asks SQLite for the write lock straight away, and only one connection
        // can hold it. It would fail here if the failed receipt had left its transaction open.
        other->execute("BEGIN IMMEDIATE");
        other->execute("INSERT INTO clinics (name) VALUES ('written elsewhere')");
        other->commit();
        QCOMPARE(db.count("receipts"), 0);
        QCOMPARE(db.count("receipt_items"), 0);
    }

    void a_receipt_waits_for_another_connections_write()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        // Another connection is already writing when the receipt is created. The call must wait
        // for its turn and then succeed, not give up because the database is locked.
        HeldWrite other(db.path(), "INSERT INTO clinics (name) VALUES ('written elsewhere')", 1000);
        const qint64 id = create_receipt(committed(db.conn()), bill(patient), {line("CBC", 100)});
        // Checked right after the call returns: the other write has to be finished by then, or the
        // receipt did not wait for it.
        QVERIFY(other.committed());
        auto reader = db.other_connection();
        QCOMPARE(get_receipt_with_items(*reader, id)->value("items").toList().size(), 1);
        QCOMPARE(reader->scalar("SELECT COUNT(*) FROM clinics").toInt(), 1);
    }

    void two_connections_billing_at_once_get_distinct_numbers()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        // The mutex protects only the list of failures. Each thread opens its own connection, and
        // the patient id is only read.
        std::mutex guard;
        QStringList failures;
        const auto bill_hundred = [&] {
            // An exception that leaves a std::thread function ends the whole program, so errors
            // are collected as text and compared on the test's own thread after both joins.
            try {
                auto conn = db.other_connection();
                for (int i = 0; i < 100; ++i) create_receipt(committed(*conn), bill(patient), {line("CBC", 100)});
            } catch (const std::exception& error) {
                const std::lock_guard<std::mutex> lock(guard);
                failures.append(QString::fromUtf8(error.what()));
            }
        };
        std::thread first(bill_hundred);
        std::thread second(bill_hundred);
        first.join();
        second.join();
        // Comparing the list itself puts the error texts into the test output, which says more
        // than a wrong count would.
        QCOMPARE(failures, QStringList());
        QCOMPARE(db.count("receipts"), 200);
        QCOMPARE(db.count("receipt_items"), 200);
        // Reading the last number and writing the next one must happen under one write lock.
        // Otherwise both threads could read the same last number, and fewer than 200 distinct ones
        // would remain.
        QCOMPARE(db.conn().scalar("SELECT COUNT(DISTINCT receipt_number) FROM receipts").toInt(), 200);
    }

    void payment_update_changes_only_the_payment()
    {
        RepoDatabase db;
        const qint64 id = create_receipt(committed(db.conn()), bill(db.add_patient()), {line("CBC", 100)});
        // The extra grand_total of 1.0 must be ignored: the stored total is still 315 afterwards.
        // Only status, amount paid and amount due are taken from this record.
        update_receipt_payment(
            committed(db.conn()), id,
            {{"payment_status", "Paid"}, {"amount_paid", 315.0}, {"due_amount", 0.0}, {"grand_total", 1.0}});
        QVERIFY(!db.conn().in_transaction());
        const Record receipt = *get_receipt_with_items(*db.other_connection(), id);
        QCOMPARE(receipt.value("payment_status").toString(), QStringLiteral("Paid"));
        QCOMPARE(receipt.value("amount_paid").toDouble(), 315.0);
        QCOMPARE(receipt.value("due_amount").toDouble(), 0.0);
        QCOMPARE(receipt.value("payment_mode"), QVariant(QString()));
        QCOMPARE(receipt.value("grand_total").toDouble(), 315.0);
        QCOMPARE(receipt.value("items").toList().size(), 1);
        // All three payment values are required. An update with the status alone is refused, so a
        // receipt cannot be marked as paid while its amounts stay old.
        QVERIFY_THROWS_EXCEPTION(MissingKeyError,
                                 update_receipt_payment(committed(db.conn()), id, {{"payment_status", "Paid"}}));
        // No receipt has this id. Updating it changes nothing and raises no error, so a caller
        // cannot learn from this call that the receipt is gone.
        update_receipt_payment(committed(db.conn()), id + 7,
                               {{"payment_status", "Paid"}, {"amount_paid", 1}, {"due_amount", 0}});
    }

    void deleting_a_receipt_makes_its_reports_billable_again()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 report = db.add_report(patient, db.add_test("CBC", 100));
        const qint64 id = create_receipt(committed(db.conn()), bill(patient), {line("CBC", 100, report)});
        // The count goes from 1 to 0 with the deletion, so it has to follow the receipt lines that
        // exist at the moment.
        QCOMPARE(get_patients_from_reports(db.conn()).first().value("receipted_count").toInt(), 1);
        delete_receipt(committed(db.conn()), id);
        QVERIFY(!db.conn().in_transaction());
        auto other = db.other_connection();
        QCOMPARE(other->scalar("SELECT COUNT(*) FROM receipt_items").toInt(), 0);
        QVERIFY(get_receipted_report_ids(*other, patient).isEmpty());
        QCOMPARE(get_patients_from_reports(*other).first().value("receipted_count").toInt(), 0);
        // Deleting the same receipt again must pass without an error.
        delete_receipt(committed(db.conn()), id);
    }

    void billing_snapshots_outlive_what_they_name()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 test = db.add_test("CBC", 100);
        const qint64 report = db.add_report(patient, test);
        const qint64 id = create_receipt(committed(db.conn()), bill(patient), {line("CBC", 100, report, test)});
        // The receipt outlives both the report and the patient. Their links on it become null,
        // while the name copied at billing time still tells who was billed.
        db.conn().execute("DELETE FROM reports WHERE id = ?", {report});
        db.conn().execute("DELETE FROM patients WHERE id = ?", {patient});
        db.conn().commit();
        const Record receipt = *get_receipt_with_items(db.conn(), id);
        QVERIFY(!receipt.value("patient_id").isValid());
        QCOMPARE(receipt.value("patient_name_snapshot").toString(), QStringLiteral("Asha Rao"));
        QVERIFY(!receipt.value("items").toList().first().toMap().value("report_id").isValid());
    }

    void billable_patients_are_listed_once_latest_first()
    {
        RepoDatabase db;
        const qint64 test = db.add_test("CBC", 100);
        const qint64 asha = db.add_patient("Asha");
        const qint64 ravi = db.add_patient("Ravi");
        db.add_patient("No reports");
        QList<qint64> asha_reports;
        // The latest date stands in the middle, so neither the first nor the last report added
        // would give the expected last_report_date by chance.
        for (const char* date : {"2026-01-01", "2026-03-01", "2026-02-01"})
            asha_reports << db.add_report(asha, test, date);
        db.add_report(ravi, test, "2026-04-01");
        // Two lines for one report count as one billed report. With the next receipt, two of
        // Asha's three reports are billed, so receipted_count must be 2, not the 3 lines that
        // carry a report.
        create_receipt(committed(db.conn()), bill(asha),
                       {line("CBC", 100, asha_reports.at(0)), line("CBC", 100, asha_reports.at(0))});
        // The Visit line has no report and must not raise the count.
        create_receipt(committed(db.conn()), bill(asha), {line("CBC", 100, asha_reports.at(1)), line("Visit", 50)});
        const Records patients = get_patients_from_reports(db.conn());
        // Three patients exist, but the one without reports is left out. Asha has three reports
        // and two receipts and still appears only once.
        QCOMPARE(patients.size(), 2);
        QCOMPARE(patients.at(0).value("id").toLongLong(), ravi);
        QCOMPARE(patients.at(1).value("first_name").toString(), QStringLiteral("Asha"));
        QCOMPARE(patients.at(1).value("last_report_date").toString(), QStringLiteral("2026-03-01"));
        QCOMPARE(patients.at(1).value("report_count").toInt(), 3);
        QCOMPARE(patients.at(1).value("receipted_count").toInt(), 2);
        // Sorted because the order of the ids is not part of what is promised here.
        QList<qint64> receipted = get_receipted_report_ids(db.conn(), asha);
        std::sort(receipted.begin(), receipted.end());
        QCOMPARE(receipted, QList<qint64>({asha_reports.at(0), asha_reports.at(1)}));
    }

    void billable_reports_name_and_price_all_their_tests()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 cbc = db.add_test("CBC", 100);
        const qint64 lipid = db.add_test("Lipid Profile", 250);
        const qint64 multi = db.add_report(patient, cbc, "2026-02-01");
        // CBC is both the report's own test and a linked one, yet it is billed once: 100 + 250 =
        // 350, not 450.
        db.link_report_test(multi, cbc);
        db.link_report_test(multi, lipid);
        const qint64 single = db.add_report(patient, lipid, "2026-01-01");
        db.add_report(db.add_patient("Other"), cbc, "2026-05-01");
        const Records reports = get_reports_for_patient(db.conn(), patient);
        QCOMPARE(reports.size(), 2);
        QCOMPARE(reports.at(0).value("report_id").toLongLong(), multi);
        // The names arrive as one text joined by commas. They are split and sorted so that only
        // the set of names counts, not their order.
        QStringList names = reports.at(0).value("test_name").toString().split(", ");
        names.sort();
        QCOMPARE(names, QStringList({"CBC", "Lipid Profile"}));
        QCOMPARE(reports.at(0).value("total_price").toDouble(), 350.0);
        QCOMPARE(reports.at(1).value("report_id").toLongLong(), single);
        QCOMPARE(reports.at(1).value("test_name").toString(), QStringLiteral("Lipid Profile"));
        QCOMPARE(reports.at(1).value("total_price").toDouble(), 250.0);
        QCOMPARE(reports.at(1).value("report_date").toString(), QStringLiteral("2026-01-01"));
        // A patient that does not exist gives an empty list, not an error.
        QVERIFY(get_reports_for_patient(db.conn(), patient + 100).isEmpty());
    }

    void ordered_tests_repeat_per_sample()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 cbc = db.add_test("CBC", 100);
        // The same test is ordered on two samples and must come back as two rows, since each order
        // is billed separately. Merging rows by test would lose one charge.
        for (int i = 0; i < 2; ++i) db.order_test_on_sample(db.add_sample(patient), cbc);
        db.order_test_on_sample(db.add_sample(db.add_patient("Other")), cbc);
        const Records tests = get_patient_tests_for_billing(db.conn(), patient);
        QCOMPARE(tests.size(), 2);
        for (const Record& test : tests) {
            QCOMPARE(test.value("test_id").toLongLong(), cbc);
            QCOMPARE(test.value("test_name").toString(), QStringLiteral("CBC"));
            QCOMPARE(test.value("test_price").toDouble(), 100.0);
        }
    }

    void the_list_holds_the_newest_five_hundred()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        for (int i = 0; i < 502; ++i) create_receipt(committed(db.conn()), bill(patient), {});
        // Receipts created in a quick loop can share a creation time, which would leave their
        // order open. Setting each one a minute after the one before makes "newest first" the same
        // as highest id first.
        db.conn().execute("UPDATE receipts SET created_at = datetime('2026-01-01', '+' || id || ' minutes')");
        db.conn().commit();
        const Records receipts = get_all_receipts(db.conn());
        QCOMPARE(receipts.size(), 500);
        // The 502 receipts are numbered 1001 to 1502. The newest 500 run from 1502 down to 1003,
        // so 1001 and 1002 fall off the end.
        QCOMPARE(receipts.first().value("receipt_number").toString(), QStringLiteral("RCPT-1502"));
        QCOMPARE(receipts.last().value("receipt_number").toString(), QStringLiteral("RCPT-1003"));
    }

    // The oldest receipt is Ravi's, paid by card; 501 newer ones are Asha's, partly paid in cash.
    void a_search_looks_past_the_newest_500_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("newest_number");
        // The stored name is Ravi Kumar, so this row asks for a match on part of the name that
        // ignores case.
        QTest::newRow("patient name") << "ravi" << 1 << "RCPT-1001";
        QTest::newRow("receipt number") << "RCPT-1001" << 1 << "RCPT-1001";
        QTest::newRow("payment mode") << "Card" << 1 << "RCPT-1001";
        // The 501 other receipts have the status Partial, which this search must not match.
        QTest::newRow("payment status") << "Paid" << 1 << "RCPT-1001";
        QTest::newRow("no search") << "" << 500 << "RCPT-1502";
        // 501 receipts match, one more than the limit, so the limit still applies to search
        // results.
        QTest::newRow("many matches") << "Asha" << 500 << "RCPT-1502";
        // The quotes must be looked for as ordinary text. If the search were pasted into the
        // query, they would end the string there and change its condition.
        QTest::newRow("found nowhere") << "x' OR '1'='1" << 0 << "";
    }
    void a_search_looks_past_the_newest_500()
    {
        QFETCH(QString, search);
        QFETCH(int, found);
        QFETCH(QString, newest_number);
        RepoDatabase db;
        Record oldest = bill(db.add_patient("Ravi"), "Ravi Kumar");
        oldest.insert("payment_status", "Paid");
        oldest.insert("payment_mode", "Card");
        // Created first, this receipt gets id 1 and the earliest time. The 501 that follow push it
        // out of the newest 500, so it can be found only if the search runs before the limit is
        // applied.
        create_receipt(committed(db.conn()), oldest, {});
        const qint64 asha = db.add_patient();
        Record cash = bill(asha);
        cash.insert("payment_mode", "Cash");
        for (int i = 0; i < 501; ++i) create_receipt(committed(db.conn()), cash, {});
        db.conn().execute("UPDATE receipts SET created_at = datetime('2026-01-01', '+' || id || ' minutes')");
        db.conn().commit();
        const Records receipts = get_all_receipts(db.conn(), search);
        QCOMPARE(receipts.size(), found);
        // An empty result has no first element to read, so the number is compared only when
        // something was found.
        if (found > 0) QCOMPARE(receipts.first().value("receipt_number").toString(), newest_number);
    }
    // The largest amount stores; a cent more is refused by name, and so is the total of a bill
    // whose two largest lines add up beyond it.
    void amounts_above_the_largest_are_refused_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("largest line and total") << 99'999'999.99 << 99'999'999.99 << QString();
        // The total stays within the limit here, so the refusal can only come from the line and
        // must name the unit price.
        QTest::newRow("a line a cent above")
            << 100'000'000.0 << 99'999'999.99 << QStringLiteral("Unit price must be at most 99,999,999.99.");
        QTest::newRow("a bill of two largest lines")
            << 99'999'999.99 << 199'999'999.98 << QStringLiteral("Total must be at most 99,999,999.99.");
        // 1e308 is still a finite double, so the check for infinite values does not catch it and
        // the upper limit has to.
        QTest::newRow("an enormous total") << 100.0 << 1e308 << QStringLiteral("Total must be at most 99,999,999.99.");
    }
    void amounts_above_the_largest_are_refused()
    {
        QFETCH(double, price);
        QFETCH(double, total);
        QFETCH(QString, refusal);
        RepoDatabase db;
        Record data = bill(db.add_patient());
        // The totals are set directly and not summed from the lines. That lets a row put only the
        // line or only the total over the limit. The same value goes into the due amount, since
        // nothing is paid.
        for (const char* key : {"total_amount", "grand_total", "due_amount"}) data.insert(key, total);
        data.insert("discount", 0.0);
        data.insert("amount_paid", 0.0);
        try {
            create_receipt(committed(db.conn()), data, {line("CBC", price), line("ESR", 0)});
            // Reached only when the receipt was accepted. A row that expects a refusal fails here,
            // because its text is not empty.
            QCOMPARE(QString(), refusal);
            QCOMPARE(db.other_connection()->scalar("SELECT grand_total FROM receipts").toDouble(), total);
        } catch (const DataError& error) {
            // The whole message is compared, so the field name and the way the limit is written
            // are both fixed. In a row that expects success, any refusal fails at this line.
            QCOMPARE(error.message(), refusal);
            QCOMPARE(db.count("receipts"), 0);
            QVERIFY(!db.conn().in_transaction());
        }
    }
};

// Supplies main() with a core application and no GUI. The include after it brings in the generated
// Qt code, which is needed because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_GUILESS_MAIN(ReceiptRepositoryTest)
#include "test_repo_receipts.moc"
