/*
 * Checks advance payments from the typed form fields down to the stored row. The first tests call
 * the plain check and text functions with table rows; each slot ending in _data fills the table
 * that the slot of the same name reads one row at a time. The later tests build their own
 * database, save or delete through AdvancesService, and mostly read the result over a second
 * connection, so that only committed work counts. Refusals by the service are expected as a
 * DataError with an exact message, while a second advance for a report is expected as the return
 * value Duplicate.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "operations/advance_payments/advance_payments_service.h"
#include "operations/advance_payments/advance_texts.h"
#include "operations/patients/patient_columns.h"
#include "operations/patients/patients_service.h"
#include "operations/receipts/receipts_service.h"
#include "operations/reports/reports_service.h"
#include "support/database_snapshot.h"
#include "support/held_write.h"
#include "support/repo_database.h"

#include <QtTest>

#include <cmath>

namespace {

const QString kPleaseAmount = QStringLiteral("Please enter a valid amount.");
const QString kAboveZero = QStringLiteral("Amount must be greater than zero.");
const QString kTwoLineDuplicate =
    QStringLiteral("This report already has an advance payment.\nEach report can only have ONE advance payment.");

QVariant patient_row() { return QVariantMap{{"id", 1}}; }
// Only has_advance varies between the rows of the check table; the report id is fixed, since no
// database stands behind these values.
QVariant report_row(int has_advance = 0)
{
    AdvanceReport report;
    report.report_id = 2;
    report.has_advance = has_advance != 0;
    return QVariant::fromValue(report);
}

// Joins title and message into one string, so a single column of the table pins both; a check that
// refuses nothing reads as "passes".
QString refusal_text(const std::optional<AdvanceRefusal>& refusal)
{
    return refusal ? refusal->title + QStringLiteral(" | ") + refusal->message : QStringLiteral("passes");
}

// Ordered by id, so rows[0] is the advance stored first. The connection is a parameter because
// most tests pass a second one, which cannot see a write that was left uncommitted.
Records advance_rows(Db& conn)
{
    return conn.query(
        QStringLiteral("SELECT patient_id, report_id, amount, payment_mode, payment_date, notes, status, "
                       "sample_id FROM advance_payments ORDER BY id"));
}

// A report with a 300 and a 500 test (800) for Asha; optionally billed on RCPT-1001.
struct BilledDesk {
    // The members below call db in their initialisers, and C++ initialises members in the order
    // they are declared, so db has to stay first and cbc has to come before report.
    RepoDatabase db;
    qint64 patient = db.add_patient();
    qint64 cbc = db.add_test(QStringLiteral("CBC"), 300);
    qint64 report = db.add_report(patient, cbc);
    qint64 other_report = db.add_report(patient, db.add_test(QStringLiteral("LFT"), 120));
    BilledDesk()
    {
        // Both tests are linked to the report, which gives the price the bounds tests rely on: 300
        // + 500 = 800.
        db.link_report_test(report, cbc);
        db.link_report_test(report, db.add_test(QStringLiteral("ESR"), 500));
    }
    // Writes the receipt rows directly, without the receipts service, and leaves the
    // advance_payments table alone. What marks the report as billed is therefore the receipt item
    // that names it.
    void bill(qint64 billed_report)
    {
        db.conn().execute(QStringLiteral("INSERT INTO receipts (receipt_number, patient_id, "
                                         "patient_name_snapshot, payment_status) VALUES ('RCPT-1001', ?, "
                                         "'Asha Rao', 'Paid')"),
                          {patient});
        // last_insert_id is read while the arguments are built, before this insert runs, so it
        // still gives the id of the receipt above.
        db.conn().execute(QStringLiteral("INSERT INTO receipt_items (receipt_id, report_id, test_name_snapshot, "
                                         "unit_price_snapshot, quantity, subtotal) VALUES (?, ?, 'CBC', 0, 1, 0)"),
                          {db.conn().last_insert_id(), billed_report});
        // Without the commit the connection would still be in a transaction, and the later checks
        // that a refusal leaves none open would fail for the wrong reason.
        db.conn().commit();
    }
};

}  // namespace

// What the advance screens check before they store, the texts they offer, and the one write.
class AdvanceEntryTest : public QObject {
    Q_OBJECT

private slots:
    void checks_in_order_data()
    {
        QTest::addColumn<QVariant>("patient");
        QTest::addColumn<QVariant>("report");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("expected");
        const QString validation = QStringLiteral("Validation | ");
        // The first three rows break more than one rule at once, the amount "abc" among them, so
        // the expected message shows which check runs first: patient, then report, then an
        // existing advance, then the amount.
        QTest::newRow("no patient comes first")
            << QVariant() << QVariant() << "abc" << validation + "Please select a patient.";
        QTest::newRow("no report") << patient_row() << QVariant() << "abc" << validation + "Please select a report.";
        QTest::newRow("paid report before the amount")
            << patient_row() << report_row(1) << "abc" << QStringLiteral("Duplicate | ") + kTwoLineDuplicate;
        QTest::newRow("letters") << patient_row() << report_row() << "abc" << validation + kPleaseAmount;
        // A grouped number is refused as a whole; it is not read as 1 or as 1000.
        QTest::newRow("thousands separator") << patient_row() << report_row() << "1,000" << validation + kPleaseAmount;
        QTest::newRow("currency sign") << patient_row() << report_row() << "\u20B9100" << validation + kPleaseAmount;
        // The words for NaN and infinity are ones a number parser may accept, so these rows
        // require them to be turned away as invalid text and not as a matter of size.
        QTest::newRow("nan") << patient_row() << report_row() << "nan" << validation + kPleaseAmount;
        QTest::newRow("inf") << patient_row() << report_row() << "inf" << validation + kPleaseAmount;
        QTest::newRow("-infinity") << patient_row() << report_row() << "-infinity" << validation + kPleaseAmount;
        // Blanks and an empty field differ: "   " is not a number, while "" counts as 0 and so
        // fails the later rule that the amount must be above zero.
        QTest::newRow("blanks only") << patient_row() << report_row() << "   " << validation + kPleaseAmount;
        QTest::newRow("empty is zero") << patient_row() << report_row() << "" << validation + kAboveZero;
        // The upper limit is inclusive: 99999999.99 passes, and the message for anything larger
        // names that same figure.
        QTest::newRow("largest amount") << patient_row() << report_row() << "99999999.99"
                                        << "passes";
        // 1e308 still fits in a double, so it gets past the number check and has to be stopped by
        // the upper limit.
        QTest::newRow("huge but finite") << patient_row() << report_row() << "1e308"
                                         << validation + QStringLiteral("Amount cannot be more than 99,999,999.99.");
        QTest::newRow("zero") << patient_row() << report_row() << "0" << validation + kAboveZero;
        QTest::newRow("negative") << patient_row() << report_row() << "-5" << validation + kAboveZero;
        QTest::newRow("exponent") << patient_row() << report_row() << "1e3"
                                  << "passes";
        QTest::newRow("blanks around") << patient_row() << report_row() << " 12.50 "
                                       << "passes";
    }

    void checks_in_order()
    {
        QFETCH(QVariant, patient);
        QFETCH(QVariant, report);
        QFETCH(QString, amount);
        QFETCH(QString, expected);
        QCOMPARE(refusal_text(check_advance_entry(patient, report, amount)), expected);
    }

    // The forms that pass the entry check must also convert to the value meant: "1e3" gives 1000,
    // and blanks around a number are ignored.
    void amounts_read_as_typed()
    {
        QCOMPARE(advance_amount(QStringLiteral("1e3")), 1000.0);
        QCOMPARE(advance_amount(QStringLiteral(" 99.75 ")), 99.75);
    }

    void report_texts_data()
    {
        QTest::addColumn<QVariantMap>("report");
        QTest::addColumn<int>("mark");
        QTest::addColumn<QString>("expected");
        // The base record; the ones below are copies with one or two fields changed. Its test name
        // carries a short form in brackets, and the expected texts show only that part, "CBC".
        const QVariantMap cbc{{"report_date", "2025-01-31 09:15:00"},
                              {"test_names", "Complete Blood Count (CBC)"},
                              {"total_price", 450.0},
                              {"has_advance", 0},
                              {"advance_amount", QVariant()}};
        QVariantMap paid = cbc;
        paid.insert("has_advance", 1);
        paid.insert("advance_amount", 200.0);
        // The next three prices fix the rounding to whole rupees. A half goes to the even
        // neighbour: 849.5 becomes 850, and 850.5 becomes 850 as well, where rounding halves up
        // would give 851. 450.75 is no tie and becomes 451.
        QVariantMap half_up = cbc;
        half_up.insert("total_price", 849.5);
        QVariantMap fraction = cbc;
        fraction.insert("total_price", 450.75);
        QVariantMap even_down = cbc;
        even_down.insert("total_price", 850.5);
        // Null fields, and no advance_amount key at all: the date and the names come out empty and
        // the price as 0, but the dash and the brackets stay.
        QVariantMap bare{
            {"report_date", QVariant()}, {"test_names", QVariant()}, {"total_price", QVariant()}, {"has_advance", 0}};
        QTest::newRow("plain") << cbc << int(PaidMark::Long) << "2025-01-31 \u2014 CBC (\u20B9450)";
        // The two marks differ in more than their wording: the long one starts with the warning
        // sign plus U+FE0F, the emoji variation selector, and the short one with the bare sign.
        QTest::newRow("paid, form") << paid << int(PaidMark::Long)
                                    << "\u26A0\uFE0F 2025-01-31 \u2014 CBC (\u20B9450) (Already Paid: \u20B9200)";
        QTest::newRow("paid, dialog") << paid << int(PaidMark::Short)
                                      << "\u26A0 2025-01-31 \u2014 CBC (\u20B9450) (Paid: \u20B9200)";
        QTest::newRow("849.5 to even") << half_up << int(PaidMark::Long) << "2025-01-31 \u2014 CBC (\u20B9850)";
        QTest::newRow("850.5 to even") << even_down << int(PaidMark::Long) << "2025-01-31 \u2014 CBC (\u20B9850)";
        QTest::newRow("450.75") << fraction << int(PaidMark::Short) << "2025-01-31 \u2014 CBC (\u20B9451)";
        QTest::newRow("nothing known") << bare << int(PaidMark::Long) << " \u2014  (\u20B90)";
    }

    void report_texts()
    {
        QFETCH(QVariantMap, report);
        QFETCH(int, mark);
        QFETCH(QString, expected);
        // The mark travels through the table as an int, a type Qt Test can store without
        // registration, and is cast back here.
        QCOMPARE(advance_report_text(advance_report_from_record(report), QStringLiteral("\u20B9"), PaidMark(mark)),
                 expected);
    }

    void patient_texts_data()
    {
        QTest::addColumn<QVariantMap>("patient");
        QTest::addColumn<QString>("expected");
        // U+2068 and U+2069 open and close a Unicode isolate around the name and around the phone.
        // Text inside an isolate cannot change the display order of what lies outside it.
        QTest::newRow("all parts") << QVariantMap{{"title", "Mr"},
                                                  {"first_name", "Ravi"},
                                                  {"last_name", "Kumar"},
                                                  {"phone", "+91 98765"}}
                                   << "\u2068Mr Ravi Kumar\u2069 \u2014 \u2068+91 98765\u2069";
        // Missing parts leave no stray blanks: the name starts without a space, and the text ends
        // at the dash, with no empty isolate after it.
        QTest::newRow("no title, no phone")
            << QVariantMap{{"title", QVariant()}, {"first_name", "Asha"}, {"last_name", "Rao"}, {"phone", QVariant()}}
            << "\u2068Asha Rao\u2069 \u2014";
        // Here the isolates matter: without them the right-to-left last name could pull the dash
        // and the digits of the phone out of place on screen.
        QTest::newRow("a right-to-left name") << QVariantMap{{"title", "Mr."},
                                                             {"first_name", "ليلى 😀"},
                                                             {"last_name", "حسن"},
                                                             {"phone", "+91 9833333333"}}
                                              << "\u2068Mr. ليلى 😀 حسن\u2069 \u2014 \u2068+91 9833333333\u2069";
    }

    void patient_texts()
    {
        QFETCH(QVariantMap, patient);
        QFETCH(QString, expected);
        QCOMPARE(advance_patient_text(patient_from_record(patient)), expected);
    }

    // A null symbol and an empty one both fall back to the rupee sign; any other text, such as
    // "$", is kept.
    void currency_defaults_to_the_rupee()
    {
        QCOMPARE(advance_currency({{"currency_symbol", QVariant()}}), QStringLiteral("\u20B9"));
        QCOMPARE(advance_currency({{"currency_symbol", ""}}), QStringLiteral("\u20B9"));
        QCOMPARE(advance_currency({{"currency_symbol", "$"}}), QStringLiteral("$"));
    }

    void records_one_advance()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 report = db.add_report(patient, db.add_test(QStringLiteral("CBC"), 450));
        const AdvanceEntry entry{
            patient, report, 99.5, QStringLiteral("UPI"), QStringLiteral("2025-01-31"), QStringLiteral("first visit")};
        QCOMPARE(AdvancesService(db.conn()).record(entry), AdvanceSave::Recorded);
        // Read over a second connection, so the test fails if record returns Recorded without
        // having committed.
        const Records rows = advance_rows(*db.other_connection());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("amount").toDouble(), 99.5);
        QCOMPARE(rows[0].value("payment_date").toString(), QStringLiteral("2025-01-31"));
        QCOMPARE(rows[0].value("payment_mode").toString(), QStringLiteral("UPI"));
        QCOMPARE(rows[0].value("status").toString(), QStringLiteral("active"));
        QVERIFY(rows[0].value("sample_id").isNull());

        // The same entry again is answered with Duplicate, not with an exception, and the count
        // below shows that no second row was added.
        QCOMPARE(AdvancesService(db.conn()).record(entry), AdvanceSave::Duplicate);
        QCOMPARE(advance_rows(*db.other_connection()).size(), 1);
    }

    void an_advance_of_another_status_still_counts()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 report = db.add_report(patient, db.add_test(QStringLiteral("CBC"), 450));
        // Inserted by hand to get a status other than "active". The rule of one advance per report
        // looks at the row's existence, so even a refunded one blocks the next.
        db.conn().execute(QStringLiteral("INSERT INTO advance_payments (patient_id, report_id, amount, status) "
                                         "VALUES (?, ?, 10, 'refunded')"),
                          {patient, report});
        db.conn().commit();
        QCOMPARE(AdvancesService(db.conn()).record(
                     {patient, report, 5, QStringLiteral("Cash"), QStringLiteral("2026-01-11"), {}}),
                 AdvanceSave::Duplicate);
        QCOMPARE(db.count(QStringLiteral("advance_payments")), 1);
    }

    // Another window stores its advance for the report while this save waits for the lock.
    void a_write_of_another_connection_is_seen()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 report = db.add_report(patient, db.add_test(QStringLiteral("CBC"), 450));
        // Starts as the wrong answer, so the Duplicate compared below can only have come from the
        // call to record.
        AdvanceSave outcome = AdvanceSave::Recorded;
        {
            // The inner block ends the held write before the rows are read. The two amounts
            // differ, 300 here and 50 in the save, so the remaining row shows whose advance was
            // stored.
            HeldWrite other(db.path(),
                            QStringLiteral("INSERT INTO advance_payments (patient_id, report_id, amount) VALUES "
                                           "(%1, %2, 300)")
                                .arg(patient)
                                .arg(report),
                            300);
            outcome = AdvancesService(db.conn()).record(
                {patient, report, 50, QStringLiteral("Cash"), QStringLiteral("2026-01-11"), {}});
            // Confirms that the other write really went through; without it a Duplicate would say
            // nothing about the race.
            QVERIFY(other.committed());
        }
        QCOMPARE(outcome, AdvanceSave::Duplicate);
        const Records rows = advance_rows(*db.other_connection());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("amount").toDouble(), 300.0);
    }

    void a_refused_amount_leaves_nothing_pending()
    {
        RepoDatabase db;
        const qint64 patient = db.add_patient();
        const qint64 report = db.add_report(patient, db.add_test(QStringLiteral("CBC"), 450));
        // The refused save must not leave the connection in a state that spoils the next one, so
        // the valid save below reuses the same connection and has to end up committed as the only
        // row.
        QVERIFY_THROWS_EXCEPTION(std::exception, AdvancesService(db.conn()).record({patient, report, -1, {}, {}, {}}));
        QCOMPARE(AdvancesService(db.conn()).record(
                     {patient, report, 5, QStringLiteral("Cash"), QStringLiteral("2026-01-11"), {}}),
                 AdvanceSave::Recorded);
        QCOMPARE(advance_rows(*db.other_connection()).size(), 1);
    }

    void the_report_bounds_the_advance_data()
    {
        QTest::addColumn<bool>("billed");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("refusal");
        // 100 is well under the price of 800, so only the receipt can be the reason for this
        // refusal.
        QTest::newRow("billed report") << true << 100.0 << "This report is already billed.";
        QTest::newRow("above the price") << false << 5000.0
                                         << "The advance cannot be more than the report's price of \u20B9800.00.";
        // The two sides of the limit: 800.01 is refused, and 800.00, the whole price, is stored.
        QTest::newRow("a cent above") << false << 800.01
                                      << "The advance cannot be more than the report's price of \u20B9800.00.";
        QTest::newRow("the whole price") << false << 800.0 << "";
    }
    void the_report_bounds_the_advance()
    {
        QFETCH(bool, billed);
        QFETCH(double, amount);
        QFETCH(QString, refusal);
        BilledDesk desk;
        if (billed) desk.bill(desk.report);
        const AdvanceEntry entry{
            desk.patient, desk.report, amount, QStringLiteral("Cash"), QStringLiteral("2026-01-11"), {}};
        // An empty refusal means the row expects a stored advance; the return keeps such rows away
        // from the refusal part below.
        if (refusal.isEmpty()) {
            QCOMPARE(AdvancesService(desk.db.conn()).record(entry), AdvanceSave::Recorded);
            QCOMPARE(advance_rows(*desk.db.other_connection()).size(), 1);
            return;
        }
        try {
            AdvancesService(desk.db.conn()).record(entry);
            // QFAIL leaves the test function, so the checks after the catch run only when the
            // service has thrown.
            QFAIL("the advance was stored");
        } catch (const DataError& error) {
            QCOMPARE(error.message(), refusal);
        }
        // A refusal must also end the transaction the save may have opened, or the connection
        // would go on holding it.
        QVERIFY(!desk.db.conn().in_transaction());
        QCOMPARE(advance_rows(*desk.db.other_connection()).size(), 0);
    }

    // What the advance screens never hand over is refused by the service with their message (the
    // date as a day the calendar does not have), writing nothing; what they hand over is stored.
    void what_the_screens_refuse_is_refused_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("refusal");
        const QString not_above_zero = QStringLiteral("Amount must be greater than zero.");
        QTest::newRow("amount 0") << 0.0 << "2026-01-11" << not_above_zero;
        QTest::newRow("negative amount") << -5.0 << "2026-01-11" << not_above_zero;
        // NaN needs a row of its own because every ordered comparison with it is false, so a test
        // such as amount <= 0 would let it through.
        QTest::newRow("amount NaN") << std::nan("") << "2026-01-11" << not_above_zero;
        // One cent above the largest amount, 99,999,999.99.
        QTest::newRow("amount past the largest") << 100'000'000.0 << "2026-01-11"
                                                 << "Amount cannot be more than 99,999,999.99.";
        QTest::newRow("blank date") << 50.0 << ""
                                    << "Payment date is required.";
        QTest::newRow("date of spaces") << 50.0 << "   "
                                        << "Payment date is required.";
        // Impossible days in several notations, one with a trailing letter, and "11/01/2026",
        // which could be a real day but is refused with the same message. The date is part of the
        // row name, so a failure shows which one it was.
        for (const char* date :
             {"2026/02/30", "30.02.2026", "Feb 30, 2026", "31 Sept 2026", "2026-02-30x", "2026-02-30", "11/01/2026"}) {
            QTest::addRow("paid on %s", date)
                << 50.0 << date
                << QStringLiteral("Payment date %1 is not a day of the calendar.").arg(QLatin1String(date));
        }
        // The accepted case sits on two edges: the smallest amount above zero in whole cents, and
        // 29 February in a leap year.
        QTest::newRow("a cent on a leap day") << 0.01 << "2024-02-29"
                                              << "";
    }
    void what_the_screens_refuse_is_refused()
    {
        QFETCH(double, amount);
        QFETCH(QString, date);
        QFETCH(QString, refusal);
        BilledDesk desk;
        const AdvanceEntry entry{desk.patient, desk.report, amount, QStringLiteral("Cash"), date, {}};
        // Taken before the save and compared after it, so a refusal that wrote to some table other
        // than advance_payments would show as well.
        const QStringList before = database_snapshot(*desk.db.other_connection());
        if (refusal.isEmpty()) {
            QCOMPARE(AdvancesService(desk.db.conn()).record(entry), AdvanceSave::Recorded);
            // The date has to be stored exactly as it was handed over, not reformatted.
            QCOMPARE(advance_rows(*desk.db.other_connection()).value(0).value("payment_date").toString(), date);
            return;
        }
        try {
            AdvancesService(desk.db.conn()).record(entry);
            QFAIL("the advance was stored");
        } catch (const DataError& error) {
            QCOMPARE(error.message(), refusal);
        }
        QVERIFY(!desk.db.conn().in_transaction());
        QCOMPARE(database_snapshot(*desk.db.other_connection()), before);
    }

    void a_deducted_advance_stays()
    {
        BilledDesk desk;
        Db& conn = desk.db.conn();
        QCOMPARE(AdvancesService(conn).record(
                     {desk.patient, desk.report, 150, QStringLiteral("Cash"), QStringLiteral("2026-01-11"), {}}),
                 AdvanceSave::Recorded);
        // A second advance for the same patient but on a report that stays unbilled; it shows that
        // the receipt ties up only the advance of its own report.
        QCOMPARE(AdvancesService(conn).record(
                     {desk.patient, desk.other_report, 50, QStringLiteral("Cash"), QStringLiteral("2026-01-11"), {}}),
                 AdvanceSave::Recorded);
        desk.bill(desk.report);
        const qint64 deducted =
            conn.scalar("SELECT id FROM advance_payments WHERE report_id = ?", {desk.report}).toLongLong();
        const qint64 open =
            conn.scalar("SELECT id FROM advance_payments WHERE report_id = ?", {desk.other_report}).toLongLong();
        try {
            AdvancesService(conn).remove(deducted);
            QFAIL("the deducted advance was deleted");
        } catch (const DataError& error) {
            QCOMPARE(error.message(),
                     QStringLiteral("This advance is deducted on RCPT-1001; delete that receipt first."));
        }
        QVERIFY(!conn.in_transaction());
        // The unbilled advance can go. The second call finds no such row and answers false instead
        // of throwing.
        QVERIFY(AdvancesService(conn).remove(open));
        QVERIFY(!AdvancesService(conn).remove(open));
        const Records left = advance_rows(*desk.db.other_connection());
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0].value("report_id").toLongLong(), desk.report);
    }

    // Billed through the form's own save, then the report (or its patient) is deleted: the
    // advance still belongs to that receipt until the receipt goes.
    void a_deducted_advance_outlives_its_report_data()
    {
        QTest::addColumn<QString>("deleted");
        QTest::newRow("report") << "report";
        QTest::newRow("patient") << "patient";
    }
    void a_deducted_advance_outlives_its_report()
    {
        QFETCH(QString, deleted);
        BilledDesk desk;
        Db& conn = desk.db.conn();
        QCOMPARE(AdvancesService(conn).record(
                     {desk.patient, desk.report, 150, QStringLiteral("Cash"), QStringLiteral("2026-01-11"), {}}),
                 AdvanceSave::Recorded);
        const qint64 advance =
            conn.scalar("SELECT id FROM advance_payments WHERE report_id = ?", {desk.report}).toLongLong();
        // The item names the report and no test. Saving through the service matters here, as the
        // receipt has to keep its hold on the advance after the report is gone, which the plain
        // rows written by bill would not show.
        const ReceiptSave saved = ReceiptsService(conn).save({.patient_id = desk.patient,
                                                              .patient_name = QStringLiteral("Asha Rao"),
                                                              .items = {{.test_id = std::nullopt,
                                                                         .report_id = desk.report,
                                                                         .test_name = "CBC",
                                                                         .unit_price = 800,
                                                                         .quantity = 1,
                                                                         .subtotal = 800}},
                                                              .payment_status = QStringLiteral("Paid"),
                                                              .payment_mode = QStringLiteral("Cash")});
        QVERIFY(saved.refusal.isEmpty());
        // The advance is taken off the bill: 800 - 150 = 650.
        QCOMPARE(saved.figures.net, 650.0);
        if (deleted == "report") {
            QVERIFY(ReportsService(conn).remove(desk.report));
        } else {
            QCOMPARE(PatientsService(conn).delete_patients({desk.patient}), 0);
        }
        conn.commit();
        // Either deletion keeps the advance but clears its report_id, so the refusal below cannot
        // be found by way of the report.
        QVERIFY(conn.scalar("SELECT report_id FROM advance_payments WHERE id = ?", {advance}).isNull());

        try {
            AdvancesService(conn).remove(advance);
            QFAIL("the deducted advance was deleted");
        } catch (const DataError& error) {
            QCOMPARE(error.message(),
                     QStringLiteral("This advance is deducted on RCPT-1001; delete that receipt first."));
        }
        QCOMPARE(desk.db.other_connection()->scalar("SELECT COUNT(*) FROM advance_payments").toInt(), 1);

        // Order matters: once the receipt is deleted nothing holds the advance any more, and the
        // same remove call that was refused above now succeeds.
        QVERIFY(ReceiptsService(conn).remove(saved.receipt_id));
        QVERIFY(AdvancesService(conn).remove(advance));
        QCOMPARE(desk.db.other_connection()->scalar("SELECT COUNT(*) FROM advance_payments").toInt(), 0);
    }
};

// Runs the slots under a QCoreApplication, without a display, which is enough because no widget is
// used here.
QTEST_GUILESS_MAIN(AdvanceEntryTest)
#include "test_advance_entry.moc"
