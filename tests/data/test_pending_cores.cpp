/*
 * Runs a table of repository writes against a freshly seeded database, first in a Transaction that
 * goes out of scope without complete() and then in one that completes. A row is a function taking
 * the open scope and the seeded ids, so the test body does not know which write it runs. Snapshots
 * are read through a second connection, which sees committed work only. The seed must be committed
 * before the baseline is taken, and the abandoned run must come first because both runs are
 * compared with that one baseline.
 */
#include "data/repositories/advance_payments.h"
#include "data/repositories/collection_centers.h"
#include "data/repositories/patients.h"
#include "data/repositories/receipts.h"
#include "data/repositories/report_templates.h"
#include "data/repositories/reports.h"
#include "data/repositories/retention.h"
#include "data/repositories/sample_collectors.h"
#include "data/repositories/samples.h"
#include "data/repositories/system_settings.h"
#include "data/repositories/users.h"
#include "data/transaction.h"
#include "support/clinical_rows.h"
#include "support/committed.h"
#include "support/database_snapshot.h"
#include "support/repo_database.h"

#include <QtTest>

#include <functional>

namespace {

// The rows every core below writes to or removes, committed before each case.
struct Seeded {
    // The initialisers feed ids to one another: the report needs the patient and the test, the
    // collector needs the centre, and the advance needs the patient and the report.
    explicit Seeded(Db& conn)
        : patient(add_patient(conn, QStringLiteral("Asha"))), test(add_test(conn, QStringLiteral("CBC"))),
          report(add_report(conn, patient, test)), sample(add_sample(conn, patient, QStringLiteral("S-1"))),
          center(add_center(conn, QStringLiteral("North"))),
          collector(add_collector(conn, QStringLiteral("Ravi"), QStringLiteral("Das"), center)),
          user(create_user(committed(conn), {{"username", "desk"}, {"password_hash", "h"}, {"salt", "s"}})),
          layout(create_template(committed(conn), QStringLiteral("Plain"))),
          other_layout(create_template(committed(conn), QStringLiteral("Letterhead"))),
          advance(create_advance_payment(committed(conn), patient, report, 20.0))
    {}

    // Members are initialised in this order, whatever the constructor's list says. Moving report
    // ahead of patient, or collector ahead of center, would pass on an id that has not been set
    // yet.
    qint64 patient, test, report, sample, center, collector, user, layout, other_layout, advance;
};

using Write = std::function<void(const Transaction&, const Seeded&)>;

// The figures agree with one another: 100.0 less no discount plus no tax gives 100.0, and paying
// 100.0 leaves 0.0 due. The patient id is a parameter because it is known only after seeding.
Record bill(qint64 patient_id)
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

// One unit at 100.0 gives the subtotal of 100.0 that bill() states as its total. Being at
// namespace scope, it can be used by the lambdas below without a capture.
const Records kBillLines = {
    {{"test_name_snapshot", "CBC"}, {"unit_price_snapshot", 100.0}, {"quantity", 1}, {"subtotal", 100.0}}};

}  // namespace

// Lets a QVariant carry the function, which addColumn and QFETCH rely on. It specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Write)

// Each repository write leaves its write to the scope it is handed: a scope left without
// completing takes all of it back, and a completed one keeps it.
class PendingCoresTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the test runs for any row, so no database exists yet. The
    // lambdas therefore take their ids from the Seeded they are handed later.
    void a_scope_decides_what_the_core_wrote_data()
    {
        QTest::addColumn<Write>("write");
        // The Write parameter turns a lambda into the column's exact type before it is streamed; a
        // bare lambda would not match the column.
        const auto row = [](const char* name, Write write) { QTest::newRow(name) << write; };
        row("create a centre",
            [](const Transaction& c, const Seeded&) { create_collection_center(c, QStringLiteral("S")); });
        row("update a centre", [](const Transaction& c, const Seeded& s) {
            update_collection_center(c, s.center, QStringLiteral("South"));
        });
        row("delete a centre", [](const Transaction& c, const Seeded& s) { delete_collection_center(c, s.center); });
        row("create a collector", [](const Transaction& c, const Seeded& s) {
            create_sample_collector(c, QStringLiteral("Mira"), std::nullopt, 30, std::nullopt, std::nullopt,
                                    std::nullopt, std::nullopt, s.center);
        });
        row("update a collector", [](const Transaction& c, const Seeded& s) {
            update_sample_collector(c, s.collector, QStringLiteral("Mira"));
        });
        row("delete a collector",
            [](const Transaction& c, const Seeded& s) { delete_sample_collector(c, s.collector); });
        row("create an advance",
            [](const Transaction& c, const Seeded& s) { create_advance_payment(c, s.patient, s.report, 50.0); });
        row("delete an advance", [](const Transaction& c, const Seeded& s) { delete_advance_payment(c, s.advance); });
        row("create a receipt",
            [](const Transaction& c, const Seeded& s) { create_receipt(c, bill(s.patient), kBillLines); });
        row("create a user", [](const Transaction& c, const Seeded&) {
            create_user(c, {{"username", "lab"}, {"password_hash", "h"}});
        });
        row("update a user", [](const Transaction& c, const Seeded& s) {
            update_user(c, s.user, {{"role", "admin"}});
        });
        // Both values differ from the seeded "h" and "s". Writing the same ones again could leave
        // the snapshot unchanged and fail the last check.
        row("change a password", [](const Transaction& c, const Seeded& s) { update_password(c, s.user, "h2", "s2"); });
        row("stamp a sign-in", [](const Transaction& c, const Seeded& s) { update_last_login(c, s.user); });
        row("delete a user", [](const Transaction& c, const Seeded& s) { delete_user(c, s.user); });
        row("switch a user off", [](const Transaction& c, const Seeded& s) { toggle_user_active(c, s.user); });
        row("create a template",
            [](const Transaction& c, const Seeded&) { create_template(c, QStringLiteral("New")); });
        row("update a template",
            [](const Transaction& c, const Seeded& s) { update_template(c, s.layout, QStringLiteral("Renamed")); });
        row("activate a template",
            [](const Transaction& c, const Seeded& s) { set_active_template(c, s.other_layout); });
        row("update a patient", [](const Transaction& c, const Seeded& s) {
            update_patient(c, s.patient, {{"age", 41}});
        });
        row("delete a patient", [](const Transaction& c, const Seeded& s) { delete_patient(c, s.patient); });
        row("delete a sample", [](const Transaction& c, const Seeded& s) { delete_sample(c, s.sample); });
        row("delete a report", [](const Transaction& c, const Seeded& s) { delete_report(c, s.report); });
        row("update the system settings", [](const Transaction& c, const Seeded&) {
            update_system_settings(c, {{QStringLiteral("billing_company_name"), QStringLiteral("Lab")}});
        });
        row("log a deletion",
            [](const Transaction& c, const Seeded&) { log_deletion(c, QStringLiteral("reports"), 3); });
        // The cut-off lies far in the future, so the seeded patient counts as older and there is a
        // row to delete.
        row("delete older rows", [](const Transaction& c, const Seeded&) {
            delete_created_before(c, RetainedTable::Patients, QStringLiteral("9999-12-31 00:00:00"));
        });
    }

    void a_scope_decides_what_the_core_wrote()
    {
        QFETCH(Write, write);
        // A new database for each row keeps one write from affecting the next.
        RepoDatabase db;
        Db& conn = db.conn();
        const Seeded seeded(conn);
        // The last of the two layouts made is the active one; activating the first changes that.
        conn.execute(QStringLiteral("UPDATE report_templates SET is_active = 0 WHERE id = ?"), {seeded.other_layout});
        // The update above clears the flag on other_layout, the one "activate a template" switches
        // on, so that row has something to change. Without this commit the second connection would
        // miss the change in the baseline.
        conn.commit();
        const QStringList before = database_snapshot(*db.other_connection());

        {
            Transaction abandoned(conn);
            write(abandoned, seeded);
            // The write must leave the transaction open. A core that committed or rolled back by
            // itself would be caught here, before the scope ends.
            QVERIFY(conn.in_transaction());
        }
        // The scope has closed without complete(), so the committed state must equal the baseline.
        QCOMPARE(database_snapshot(*db.other_connection()), before);

        {
            Transaction save(conn);
            // The same write runs again on the same rows, which works because the first run was
            // undone: "delete a sample", for instance, needs its sample back.
            write(save, seeded);
            save.complete();
        }
        // Only some difference is asked for, not which one, so a new row in the table must pick a
        // write that really changes stored data.
        QVERIFY(database_snapshot(*db.other_connection()) != before);
    }
};

QTEST_GUILESS_MAIN(PendingCoresTest)
#include "test_pending_cores.moc"
