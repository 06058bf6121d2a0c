/*
 * Runs the repositories' single-row updates and deletes against a small database and checks the
 * bool they return. The data slot builds a table of writes, each paired with a function that picks
 * the row it aims at. The test slot then makes a fresh database with the rows in place and calls
 * the write twice: first with an id that names no row, which must return false and change nothing,
 * then with the real id, which must return true and change something. To cover another write, add
 * a line to the table and, if it needs a new kind of row, a member to the fixture.
 */
#include "data/repositories/advance_payments.h"
#include "data/repositories/clinics.h"
#include "data/repositories/collection_centers.h"
#include "data/repositories/doctors.h"
#include "data/repositories/pathologists.h"
#include "data/repositories/patients.h"
#include "data/repositories/receipts.h"
#include "data/repositories/report_links.h"
#include "data/repositories/report_templates.h"
#include "data/repositories/reports.h"
#include "data/repositories/sample_collectors.h"
#include "data/repositories/samples.h"
#include "data/repositories/tests.h"
#include "data/repositories/users.h"
#include "support/clinical_rows.h"
#include "support/committed.h"
#include "support/database_snapshot.h"
#include "support/repo_database.h"
#include "unwired/data/repositories/header_footer_repo.h"

#include <QtTest>

#include <functional>

namespace {

// Must stay above any id the fixture can produce; it adds a handful of rows to each table, so
// their ids stay far below.
constexpr qint64 kMissing = 9999;

// One row of every kind a single-row write can reach, committed.
struct Rows {
    // The members are initialised in the order of their declaration, not of this list. Several use
    // earlier ones: parameter needs test, report needs patient, and advance needs both patient and
    // report. The report gets a second test of its own, so the member test is not the one it was
    // made for.
    explicit Rows(Db& conn)
        : patient(add_patient(conn, QStringLiteral("Asha"))), test(add_test(conn, QStringLiteral("CBC"))),
          parameter(add_test_parameter(conn, test, QStringLiteral("Hb"), 12, 16)),
          category(create_category(committed(conn), QStringLiteral("Blood"), QString())),
          report(add_report(conn, patient, add_test(conn, QStringLiteral("Lipid")))),
          sample(add_sample(conn, patient, QStringLiteral("S-1"))), center(add_center(conn, QStringLiteral("North"))),
          collector(add_collector(conn, QStringLiteral("Ravi"), QVariant())),
          clinic(add_clinic(conn, QStringLiteral("City"))), doctor(add_doctor(conn, QStringLiteral("Nair"))),
          pathologist(add_pathologist(conn, QStringLiteral("Iyer"))),
          user(create_user(committed(conn), {{"username", "desk"}, {"password_hash", "h"}})),
          advance(create_advance_payment(committed(conn), patient, report, 20.0)),
          receipt(create_receipt(committed(conn), bill(patient), {})),
          report_layout(create_report_template(conn, {{"name", "Report"}})),
          invoice_layout(create_invoice_template(conn, {{"name", "Invoice"}})),
          layout(create_template(committed(conn), QStringLiteral("Active")))
    {
        // Orders the test for the sample, so that dropping an ordered test has a link to remove.
        conn.execute(QStringLiteral("INSERT INTO sample_tests (sample_id, test_id) VALUES (?, ?)"), {sample, test});
        // This link and the one after it give the two unlink writes something to find on the
        // report.
        assign_pathologists(committed(conn), report, {pathologist});
        assign_samples(committed(conn), report, {sample});
        // Saves the header section alone; the footer is left out on purpose of the write that
        // needs a section that does not exist.
        save_settings(committed(conn), QStringLiteral("header"), QStringLiteral("text"), Json::object());
        // Ends the fixture's own work, so that what the test compares later comes from the write
        // under test.
        conn.commit();
    }

    // The smallest consistent receipt: nothing charged, nothing paid and nothing due, which fits
    // the status "Paid". It is static because it is called while the object is still being
    // initialised.
    static Record bill(qint64 patient_id)
    {
        return {{"patient_id", patient_id},
                {"patient_name_snapshot", "Asha Rao"},
                {"total_amount", 0.0},
                {"discount", 0.0},
                {"tax", 0.0},
                {"grand_total", 0.0},
                {"payment_status", "Paid"},
                {"amount_paid", 0.0},
                {"due_amount", 0.0}};
    }

    // Keep this order in step with the constructor: moving a member ahead of one it depends on
    // would pass on an id that is not yet set.
    qint64 patient, test, parameter, category, report, sample, center, collector, clinic, doctor, pathologist, user,
        advance, receipt, report_layout, invoice_layout, layout;
};

// A write of one row: the id of the row it aims at among `rows`, and the write, given that id or
// one that names no row.
struct OneRowWrite {
    // A function and not an id, because the table is built before any database or row exists; the
    // id is asked for once the rows are there.
    std::function<qint64(const Rows&)> target;
    // Receives the rows as well as the id, since removing a link needs the other end of it, which
    // stays valid even when the id is the missing one.
    std::function<bool(Db&, const Rows&, qint64)> write;
};

// The status differs from the "Paid" of the fixture's receipt, so a successful update is bound to
// show in the snapshot even though the amounts stay at zero.
const Record kPayment = {{"payment_status", "Unpaid"}, {"amount_paid", 0.0}, {"due_amount", 0.0}};
// Keeps the name but moves the bounds from 12 and 16 to 11 and 15, again so that the update leaves
// a visible change.
const Record kParameter = {{"parameter_name", "Hb"}, {"reference_low", 11}, {"reference_high", 15}};

}  // namespace

// Lets QtTest carry the struct in a data column through QVariant. The macro has to stand outside
// the unnamed namespace and before the first use of the type in addColumn.
Q_DECLARE_METATYPE(OneRowWrite)

// A single-row update or delete tells whether it found its row, so a page can say "not found".
class ChangedRowsTest : public QObject {
    Q_OBJECT

private slots:
    // Three helpers bring functions of different signatures to the one form that OneRowWrite
    // holds. New values must differ from those in the fixture, because the test expects a
    // successful write to alter the database.
    void a_write_of_one_row_says_whether_it_found_it_data()
    {
        QTest::addColumn<OneRowWrite>("change");
        using Target = std::function<qint64(const Rows&)>;
        // For writes that take a Transaction and an id. The inner function captures write by copy,
        // because it is called after this slot has returned.
        const auto row = [](const char* name, Target target, std::function<bool(const Transaction&, qint64)> write) {
            QTest::newRow(name) << OneRowWrite{
                target, [write](Db& c, const Rows&, qint64 id) { return write(committed(c), id); }};
        };
        // For the report and invoice layouts, whose functions take the connection itself and no
        // Transaction.
        const auto layout_row = [](const char* name, Target target, std::function<bool(Db&, qint64)> write) {
            QTest::newRow(name) << OneRowWrite{target, [write](Db& c, const Rows&, qint64 id) { return write(c, id); }};
        };
        // For writes that need more than the id, such as the report from which something is
        // unlinked.
        const auto link = [](const char* name, Target target, std::function<bool(Db&, const Rows&, qint64)> write) {
            QTest::newRow(name) << OneRowWrite{target, write};
        };
        // Each target only reads a member of the rows it is given, so they can be named once here
        // and shared by several table lines.
        const Target clinic = [](const Rows& r) { return r.clinic; };
        const Target doctor = [](const Rows& r) { return r.doctor; };
        const Target pathologist = [](const Rows& r) { return r.pathologist; };
        const Target category = [](const Rows& r) { return r.category; };
        const Target test = [](const Rows& r) { return r.test; };
        const Target parameter = [](const Rows& r) { return r.parameter; };
        const Target patient = [](const Rows& r) { return r.patient; };
        const Target sample = [](const Rows& r) { return r.sample; };
        const Target report = [](const Rows& r) { return r.report; };
        const Target center = [](const Rows& r) { return r.center; };
        const Target collector = [](const Rows& r) { return r.collector; };
        const Target user = [](const Rows& r) { return r.user; };
        const Target receipt = [](const Rows& r) { return r.receipt; };
        const Target advance = [](const Rows& r) { return r.advance; };
        const Target report_layout = [](const Rows& r) { return r.report_layout; };
        const Target invoice_layout = [](const Rows& r) { return r.invoice_layout; };
        const Target layout = [](const Rows& r) { return r.layout; };

        row("update a clinic", clinic, [](const Transaction& c, qint64 id) {
            return update_clinic(c, id, {{"name", "Metro"}});
        });
        // The delete functions already take a Transaction and an id and return a bool, so they are
        // passed without a wrapper.
        row("delete a clinic", clinic, delete_clinic);
        row("update a doctor", doctor, [](const Transaction& c, qint64 id) {
            return update_doctor(c, id, {{"name", "Rao"}});
        });
        row("delete a doctor", doctor, delete_doctor);
        row("update a pathologist", pathologist, [](const Transaction& c, qint64 id) {
            return update_pathologist(c, id, {{"name", "Rao"}});
        });
        row("delete a pathologist", pathologist, delete_pathologist);
        row("update a category", category, [](const Transaction& c, qint64 id) {
            return update_category(c, id, QStringLiteral("Urine"), QString());
        });
        row("delete a category", category, delete_category);
        row("update a test", test, [](const Transaction& c, qint64 id) {
            return update_test(c, id, {{"price", 120}});
        });
        row("delete a test", test, delete_test);
        row("update a parameter", parameter,
            [](const Transaction& c, qint64 id) { return update_test_parameter(c, id, kParameter); });
        row("delete a parameter", parameter, delete_test_parameter);
        row("update a patient", patient, [](const Transaction& c, qint64 id) {
            return update_patient(c, id, {{"age", 41}});
        });
        row("delete a patient", patient, delete_patient);
        // Sets the notes alone; the other fields of the argument keep their defaults.
        row("update a sample", sample, [](const Transaction& c, qint64 id) {
            return update_sample(c, id, {.notes = QStringLiteral("seen")});
        });
        row("delete a sample", sample, delete_sample);
        row("delete a report", report, delete_report);
        row("update a centre", center, [](const Transaction& c, qint64 id) {
            return update_collection_center(c, id, QStringLiteral("South"));
        });
        row("delete a centre", center, delete_collection_center);
        row("update a collector", collector, [](const Transaction& c, qint64 id) {
            return update_sample_collector(c, id, QStringLiteral("Mira"));
        });
        row("delete a collector", collector, delete_sample_collector);
        row("update a user", user, [](const Transaction& c, qint64 id) {
            return update_user(c, id, {{"role", "admin"}});
        });
        // Both values are new: the fixture's user was created with the hash "h", so the change
        // shows in the snapshot.
        row("change a password", user,
            [](const Transaction& c, qint64 id) { return update_password(c, id, "h2", "s2"); });
        row("stamp a sign-in", user, update_last_login);
        row("switch a user off", user, toggle_user_active);
        row("delete a user", user, delete_user);
        row("update a payment", receipt,
            [](const Transaction& c, qint64 id) { return update_receipt_payment(c, id, kPayment); });
        row("delete a receipt", receipt, delete_receipt);
        row("delete an advance", advance, delete_advance_payment);
        layout_row("update a report layout", report_layout, [](Db& c, qint64 id) {
            return update_report_template(c, id, {{"name", "Renamed"}});
        });
        layout_row("delete a report layout", report_layout, delete_report_template);
        layout_row("update an invoice layout", invoice_layout, [](Db& c, qint64 id) {
            return update_invoice_template(c, id, {{"name", "Renamed"}});
        });
        layout_row("delete an invoice layout", invoice_layout, delete_invoice_template);
        // Unlike the report and invoice layouts, this one goes through a Transaction, hence the
        // first helper.
        row("delete the active layout", layout, delete_template);
        // The id is that of the pathologist while the report stays the real one, so the miss is a
        // link that does not exist on an existing report.
        link("unlink a pathologist", pathologist, [](Db& c, const Rows& r, qint64 id) {
            return remove_pathologist_from_report(committed(c), r.report, id);
        });
        link("unlink a sample", sample,
             [](Db& c, const Rows& r, qint64 id) { return remove_sample_from_report(committed(c), r.report, id); });
        // Finds its link through the sample_tests row that the fixture inserts by hand.
        link("drop an ordered test", test,
             [](Db& c, const Rows& r, qint64 id) { return remove_test_from_sample(committed(c), r.sample, id); });
        // Sections are keyed by name and not by id, so the id merely chooses: the missing one asks
        // for the footer, which was never saved, and another one for the header. The report serves
        // as target just to supply an id that is not the missing one.
        link("delete a page section", report, [](Db& c, const Rows&, qint64 id) {
            return delete_settings(committed(c), id == kMissing ? QStringLiteral("footer") : QStringLiteral("header"));
        });
    }

    // Runs once for each line of the table, with its own database, so a delete cannot disturb the
    // next write.
    void a_write_of_one_row_says_whether_it_found_it()
    {
        QFETCH(OneRowWrite, change);
        RepoDatabase db;
        Db& conn = db.conn();
        const Rows rows(conn);
        // Taken after the rows are in place and before the first call, as the state both calls are
        // measured against.
        const QStringList before = database_snapshot(conn);
        // The miss must come first: once the real write has changed the data, the comparison with
        // the earlier state would no longer tell whether the miss had touched anything.
        QVERIFY(!change.write(conn, rows, kMissing));
        // Committed although nothing should have changed, so that a stray change would be kept and
        // caught by the comparison.
        conn.commit();
        QCOMPARE(database_snapshot(conn), before);
        QVERIFY(change.write(conn, rows, change.target(rows)));
        conn.commit();
        // A true result is not enough: a write that reports success without altering anything
        // fails here.
        QVERIFY(database_snapshot(conn) != before);
    }
};

// No display is needed, as the writes and the snapshots involve no widgets.
QTEST_GUILESS_MAIN(ChangedRowsTest)
#include "test_changed_rows.moc"
