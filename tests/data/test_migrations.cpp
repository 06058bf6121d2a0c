/*
 * Opens database files in earlier shapes through LocalDatabase and checks what the opening changed
 * and what it left alone. The starting file is either built by older_database(), marked version 5
 * unless the added script says otherwise, or made current by a first LocalDatabase and then
 * altered by a script. The preparing connection is dropped before the opening under test, and the
 * results are read through the new shared connection. Some changes hang on the stored version, and
 * others are made even in a file already at version 12, so both kinds of start are needed. The
 * tests share no data, only the folder that is remade for each run.
 */
#include "core/logging.h"
#include "data/connection.h"
#include "data/local_db.h"
#include "data/migrations.h"
#include "support/database_snapshot.h"
#include "support/temp_app_data.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A database as an older release left it: tables without the later columns, the obsolete
// lab_id column, old role names, one-sided salts, a cascading advance-payment link, no
// receipt_items table at all, and rows in every table.
const char* const kOlderDatabase = R"sql(
CREATE TABLE users (id INTEGER PRIMARY KEY AUTOINCREMENT, username TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL,
    salt TEXT NOT NULL DEFAULT '', role TEXT NOT NULL DEFAULT 'staff', created_at TEXT NOT NULL DEFAULT (datetime('now')),
    last_login TEXT, lab_id INTEGER);
CREATE TABLE patients (id INTEGER PRIMARY KEY AUTOINCREMENT, first_name TEXT NOT NULL, last_name TEXT NOT NULL, dob TEXT,
    gender TEXT, phone TEXT, email TEXT, created_at TEXT NOT NULL DEFAULT (datetime('now')), lab_id INTEGER);
CREATE TABLE test_categories (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, description TEXT);
CREATE TABLE diagnostic_tests (id INTEGER PRIMARY KEY AUTOINCREMENT, category_id INTEGER, name TEXT NOT NULL,
    price REAL NOT NULL DEFAULT 0, unit TEXT, reference_low REAL, reference_high REAL,
    created_at TEXT NOT NULL DEFAULT (datetime('now')));
CREATE TABLE reports (id INTEGER PRIMARY KEY AUTOINCREMENT, patient_id INTEGER NOT NULL, test_id INTEGER NOT NULL,
    result_value TEXT, result_text TEXT, report_date TEXT NOT NULL, created_by INTEGER, file_path TEXT,
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    FOREIGN KEY (patient_id) REFERENCES patients(id) ON DELETE CASCADE);
CREATE TABLE report_templates (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, header_img_path TEXT,
    footer_img_path TEXT, styling TEXT DEFAULT '{}', is_active INTEGER DEFAULT 1,
    created_at TEXT NOT NULL DEFAULT (datetime('now')), updated_at TEXT NOT NULL DEFAULT (datetime('now')));
CREATE TABLE pathologists (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, education TEXT, signature TEXT,
    designation TEXT, created_at TEXT NOT NULL DEFAULT (datetime('now')));
CREATE TABLE samples (id INTEGER PRIMARY KEY AUTOINCREMENT, patient_id INTEGER NOT NULL, center_id INTEGER,
    collected_by TEXT NOT NULL, collection_date TEXT NOT NULL, status TEXT DEFAULT 'pending', notes TEXT,
    created_at TEXT NOT NULL DEFAULT (datetime('now')));
CREATE TABLE system_settings (id INTEGER PRIMARY KEY DEFAULT 1, currency_symbol TEXT,
    updated_at TEXT NOT NULL DEFAULT (datetime('now')), CHECK (id = 1));
CREATE TABLE advance_payments (id INTEGER PRIMARY KEY AUTOINCREMENT, patient_id INTEGER NOT NULL, report_id INTEGER,
    sample_id INTEGER, amount REAL NOT NULL DEFAULT 0, payment_mode TEXT,
    payment_date TEXT NOT NULL DEFAULT (datetime('now')), notes TEXT, status TEXT DEFAULT 'active',
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    FOREIGN KEY (patient_id) REFERENCES patients(id) ON DELETE CASCADE,
    FOREIGN KEY (report_id) REFERENCES reports(id) ON DELETE CASCADE);
CREATE TABLE "odd ""named"" notes" (id INTEGER PRIMARY KEY, text TEXT, lab_id INTEGER);

INSERT INTO users (username, password_hash, salt, role) VALUES
    ('boss', 'h1', 's1', 'admin'), ('owner', 'h2', 's2', 'Admin'), ('shouty', 'h3', 's3', 'ADMIN'),
    ('clerk', 'h4', '', 'staff');
INSERT INTO patients (first_name, last_name, phone, lab_id) VALUES ('Mira', 'Sen', '98450', 7), ('Arun', 'Das', NULL, 7);
INSERT INTO test_categories (name) VALUES ('Haematology');
INSERT INTO diagnostic_tests (category_id, name, price) VALUES (1, 'Haemoglobin', 150);
INSERT INTO reports (patient_id, test_id, report_date) VALUES (1, 1, '2024-03-01'), (2, 1, '2024-03-02');
INSERT INTO report_templates (name) VALUES ('Classic');
INSERT INTO pathologists (name) VALUES ('Dr Iyer');
INSERT INTO samples (patient_id, collected_by, collection_date) VALUES (1, 'Ravi', '2024-03-01'), (2, 'Ravi', '2024-03-02');
INSERT INTO system_settings (id, currency_symbol) VALUES (1, 'Rs');
INSERT INTO advance_payments (patient_id, report_id, amount, notes) VALUES (1, 1, 300.0, 'cash at desk'), (2, NULL, 50.0, NULL);
INSERT INTO "odd ""named"" notes" (text, lab_id) VALUES ('kept', 3);
PRAGMA user_version = 5;
)sql";

}  // namespace

class MigrationsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void older_database_keeps_every_row();
    void older_database_gains_the_current_columns_data();
    void older_database_gains_the_current_columns();
    void accounts_are_brought_forward_data();
    void accounts_are_brought_forward();
    void lab_id_goes_where_it_can();
    void advance_payments_survive_report_deletion_after_migration();
    void current_version_is_left_alone();
    void current_version_still_stops_cascading_advances();
    void advances_of_a_current_file_are_tied_to_their_receipts();
    void current_version_keeps_payments_and_every_index();
    void existing_settings_are_kept_data();
    void existing_settings_are_kept();
    void failed_step_leaves_version_unstamped_and_runs_again();
    void share_links_come_to_a_current_file_without_them();
    void share_links_made_by_an_older_release_are_kept();
    void share_links_of_a_current_file_gain_the_stale_mark();
    void reports_of_a_current_file_keep_their_rows_and_gain_the_signers_mark_data();
    void reports_of_a_current_file_keep_their_rows_and_gain_the_signers_mark();

private:
    // Gives the same name throughout a test, which is how a second LocalDatabase meets the file
    // the first one left. Valid only between init() and cleanup().
    QString path() const { return dir_->filePath(QStringLiteral("lab.db")); }
    std::unique_ptr<Db> older_database(const QString& extra = {});

    std::unique_ptr<QTemporaryDir> dir_;
};

// QTest calls init() and cleanup() around every test function and every data row, so each row
// starts with an empty folder and cannot see a file migrated by the row before it.
void MigrationsTest::init() { dir_ = std::make_unique<QTemporaryDir>(); }
void MigrationsTest::cleanup() { dir_.reset(); }

// Returns the open connection. A caller that ignores the result drops it at the end of that
// statement, before LocalDatabase opens the file; a caller that keeps it has to release it first.
std::unique_ptr<Db> MigrationsTest::older_database(const QString& extra)
{
    auto conn = Db::open(path());
    conn->execute_script(QString::fromUtf8(kOlderDatabase) + extra);
    return conn;
}

void MigrationsTest::older_database_keeps_every_row()
{
    older_database();
    LocalDatabase db(path());
    Db& conn = db.get_connection();
    // The file came in at 5, so reaching 12 means that no step reported a failure; one failing
    // step would have held the number back.
    QCOMPARE(conn.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 12);
    const QList<QPair<QString, int>> counts = {
        {"users", 4},           {"patients", 2},         {"reports", 2},
        {"samples", 2},         {"pathologists", 1},     {"report_templates", 1},
        {"system_settings", 1}, {"advance_payments", 2}, {"odd \"named\" notes", 1}};
    for (const auto& [table, count] : counts) {
        // A double quote inside a quoted SQL identifier is written twice, so odd "named" notes
        // becomes "odd ""named"" notes" in the query. Without this the statement would not parse.
        QString quoted = table;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(quoted)).toInt(), count);
    }
    // Joining the amount to text shows its stored type as well: a REAL gives 300.0, whereas an
    // integer would give 300. The table is rebuilt on the way, so both the value and its type
    // could be lost.
    QCOMPARE(conn.scalar(QStringLiteral("SELECT notes || ' ' || amount FROM advance_payments WHERE report_id = 1"))
                 .toString(),
             QStringLiteral("cash at desk 300.0"));
    QCOMPARE(conn.scalar(QStringLiteral("SELECT phone FROM patients WHERE first_name = 'Mira'")).toString(),
             QStringLiteral("98450"));
    QCOMPARE(conn.scalar(QStringLiteral("SELECT currency_symbol FROM system_settings")).toString(),
             QStringLiteral("Rs"));
    // In LIKE an underscore matches any character, so it is escaped to mean itself. The pattern
    // leaves out SQLite's own automatic indexes, which have another prefix, and counts only those
    // the schema names.
    QCOMPARE(conn.rows(QStringLiteral(
                           "SELECT name FROM sqlite_master WHERE type='index' AND name LIKE 'idx\\_%' ESCAPE '\\'"))
                 .size(),
             36);
    QVERIFY(table_columns(conn, QStringLiteral("receipt_items")).size() > 0);  // from the schema script, not the step
    // The older script has no app_settings table, so all six rows were put there by the opening.
    QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM app_settings")).toInt(), 6);
}

// The lists are compared in order. SQLite puts an added column at the end, so the older columns
// come first and the new ones follow in the order they were added; in users, active comes right
// after last_login because lab_id has been dropped. A new column therefore belongs at the end of
// its row here.
void MigrationsTest::older_database_gains_the_current_columns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("users") << "users"
                           << QStringList{"id",         "username",   "password_hash",   "salt",          "role",
                                          "created_at", "last_login", "active",          "password_salt", "full_name",
                                          "email",      "phone",      "permissions_json"};
    QTest::newRow("patients") << "patients"
                              << QStringList{"id",    "first_name", "last_name", "dob", "gender",  "phone",
                                             "email", "created_at", "title",     "age", "address", "collector_id"};
    QTest::newRow("samples") << "samples"
                             << QStringList{"id",       "patient_id", "center_id",  "collected_by", "collection_date",
                                            "status",   "notes",      "created_at", "collector_id", "doctor_id",
                                            "sample_id"};
    QTest::newRow("reports") << "reports"
                             << QStringList{"id",          "patient_id",        "test_id",    "result_value",
                                            "result_text", "report_date",       "created_by", "file_path",
                                            "created_at",  "referral_doctor_id", "signers_deleted"};
    QTest::newRow("diagnostic_tests") << "diagnostic_tests"
                                      << QStringList{"id",          "category_id",   "name",           "price",
                                                     "unit",        "reference_low", "reference_high", "created_at",
                                                     "report_type", "report_config"};
    QTest::newRow("report_templates")
        << "report_templates"
        << QStringList{"id",        "name",          "header_img_path", "footer_img_path",    "styling",
                       "is_active", "created_at",    "updated_at",      "is_default",         "feature_img_path",
                       "cloud_id",  "cloud_version", "source",          "cloud_thumbnail_url"};
    QTest::newRow("pathologists") << "pathologists"
                                  << QStringList{"id",          "name",       "education", "signature",
                                                 "designation", "created_at", "is_default"};
    QTest::newRow("system_settings") << "system_settings"
                                     << QStringList{"id", "currency_symbol", "updated_at", "invoice_template_json"};
    // The older script does not create this table, so its columns show how the opening makes it
    // from nothing.
    QTest::newRow("report_share_links, missing before")
        << "report_share_links" << QStringList{"report_id", "public_link", "file_id", "uploaded_at", "stale"};
}

// The names are read from the database after the opening, so a leftover lab_id fails the
// comparison just as a missing column does.
void MigrationsTest::older_database_gains_the_current_columns()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    older_database();
    LocalDatabase db(path());
    QCOMPARE(table_columns(db.get_connection(), table), columns);
}

// Two rules are covered. The roles admin and Admin become super_admin, while any other spelling
// stays, as ADMIN shows. A salt held in only one of the two columns is copied to the other, so
// both hold the same text afterwards.
void MigrationsTest::accounts_are_brought_forward_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("salt");
    QTest::addColumn<QString>("password_salt");
    QTest::newRow("admin") << "boss"
                           << "super_admin"
                           << "s1"
                           << "s1";
    QTest::newRow("Admin") << "owner"
                           << "super_admin"
                           << "s2"
                           << "s2";
    QTest::newRow("capitals stay") << "shouty"
                                   << "ADMIN"
                                   << "s3"
                                   << "s3";
    QTest::newRow("staff, no salt") << "clerk"
                                    << "staff"
                                    << ""
                                    << "";
    // The copy also works backwards: salt is empty and password_salt is p5, and both end as p5.
    QTest::newRow("only the newer salt") << "newer"
                                         << "staff"
                                         << "p5"
                                         << "p5";
    // With both sides filled there is nothing to copy, so a6 and b6 stay as they are. Overwriting
    // either one would lose a value that exists nowhere else.
    QTest::newRow("two different salts") << "mixed"
                                         << "staff"
                                         << "a6"
                                         << "b6";
}

// All accounts are migrated together in each run, and the row only picks which one is read back.
// The four accounts of the older script get an empty password_salt from the column's default, and
// the two added ones take the default role, staff.
void MigrationsTest::accounts_are_brought_forward()
{
    QFETCH(QString, username);
    QFETCH(QString, role);
    QFETCH(QString, salt);
    QFETCH(QString, password_salt);
    // A release in between already had password_salt, so a salt may sit on either side.
    older_database(
        QStringLiteral("ALTER TABLE users ADD COLUMN password_salt TEXT NOT NULL DEFAULT '';"
                       "INSERT INTO users (username, password_hash, salt, password_salt) VALUES "
                       "('newer', 'h5', '', 'p5'), ('mixed', 'h6', 'a6', 'b6');"));
    LocalDatabase db(path());
    const auto user = db.get_connection().query_one(
        QStringLiteral("SELECT role, salt, password_salt FROM users WHERE username = ?"), {username});
    QVERIFY(user);
    QCOMPARE(user->value("role").toString(), role);
    QCOMPARE(user->value("salt").toString(), salt);
    QCOMPARE(user->value("password_salt").toString(), password_salt);
}

void MigrationsTest::lab_id_goes_where_it_can()
{
    // An indexed lab_id cannot be dropped: that table keeps it, the others still lose theirs, and
    // the run is complete all the same.
    older_database(QStringLiteral("CREATE INDEX users_by_lab ON users(lab_id);"));
    LocalDatabase db(path());
    Db& conn = db.get_connection();
    QVERIFY(table_columns(conn, QStringLiteral("users")).contains(QStringLiteral("lab_id")));
    QVERIFY(!table_columns(conn, QStringLiteral("patients")).contains(QStringLiteral("lab_id")));
    // No schema names this table, so losing its lab_id shows that the clean-up goes by the tables
    // found in the file and quotes their names properly.
    QCOMPARE(table_columns(conn, QStringLiteral("odd \"named\" notes")), (QStringList{"id", "text"}));
    // The refused drop in users does not count as a failed step; otherwise the version would have
    // stayed at 5 and the work would be tried at every start.
    QCOMPARE(conn.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 12);
}

void MigrationsTest::advance_payments_survive_report_deletion_after_migration()
{
    older_database();
    LocalDatabase db(path());
    Db& conn = db.get_connection();
    // In the older table this delete would have taken payment 1 with it, through the cascading
    // link on report_id. The rebuilt table must clear the link and keep the row.
    conn.execute(QStringLiteral("DELETE FROM reports WHERE id = 1"));
    conn.commit();
    QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM advance_payments")).toInt(), 2);
    QVERIFY(
        conn.scalar(QStringLiteral("SELECT report_id FROM advance_payments WHERE notes = 'cash at desk'")).isNull());
    // Deleting the patient keeps the patient's payments too, no longer linked to anyone.
    conn.execute(QStringLiteral("DELETE FROM patients WHERE id = 1"));
    // The older patient_id was NOT NULL, so changing only the delete rule would not be enough: the
    // rebuilt column also has to accept NULL, or deleting the patient would fail.
    QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM advance_payments")).toInt(), 2);
    QVERIFY(
        conn.scalar(QStringLiteral("SELECT patient_id FROM advance_payments WHERE notes = 'cash at desk'")).isNull());
}

void MigrationsTest::current_version_is_left_alone()
{
    QStringList before;
    {
        LocalDatabase db(path());
        Db& conn = db.get_connection();
        conn.execute_script(QStringLiteral("DELETE FROM app_settings WHERE key = 'ai_mode';"));
        // The position matters. The setting is already gone, so the snapshot records its absence,
        // but the index is still there. Equality after reopening therefore proves two things at
        // once: the setting was not put back, and the index was.
        before = database_snapshot(conn);
        conn.execute_script(QStringLiteral("DROP INDEX idx_users_role;"));
    }
    // No step runs again (the setting stays away); only the missing index comes back.
    LocalDatabase again(path());
    QCOMPARE(database_snapshot(again.get_connection()), before);
}

void MigrationsTest::current_version_keeps_payments_and_every_index()
{
    // A current database whose advance_payments still has the cascading links of an older
    // release, with its three indexes and a deleted payment whose id must stay used.
    {
        // This first opening only produces a current file, and the script then swaps in the old
        // table. The inner scope drops the connection, so the second opening finds the change on
        // disk.
        LocalDatabase db(path());
        db.get_connection().execute_script(QStringLiteral(R"sql(
            DROP TABLE advance_payments;
            CREATE TABLE advance_payments (id INTEGER PRIMARY KEY AUTOINCREMENT, patient_id INTEGER NOT NULL, report_id INTEGER,
                sample_id INTEGER, amount REAL NOT NULL DEFAULT 0, payment_mode TEXT,
                payment_date TEXT NOT NULL DEFAULT (datetime('now')), notes TEXT, status TEXT DEFAULT 'active',
                created_at TEXT NOT NULL DEFAULT (datetime('now')),
                FOREIGN KEY (patient_id) REFERENCES patients(id) ON DELETE CASCADE,
                FOREIGN KEY (report_id) REFERENCES reports(id) ON DELETE CASCADE,
                FOREIGN KEY (sample_id) REFERENCES samples(id) ON DELETE CASCADE);
            CREATE INDEX idx_advance_report_id ON advance_payments(report_id);
            CREATE INDEX idx_advance_patient_id ON advance_payments(patient_id);
            CREATE INDEX idx_advance_status ON advance_payments(status);
            INSERT INTO patients (id, first_name, last_name) VALUES (1, 'Mira', 'Sen');
            INSERT INTO samples (id, sample_id, patient_id, collected_by, collection_date) VALUES (1, 'S-1', 1, 'Ravi', '2026-12-01');
            INSERT INTO reports (id, patient_id, test_id, report_date) VALUES (1, 1, 1, '2026-12-01');
            INSERT INTO advance_payments (id, patient_id, report_id, amount) VALUES (1, 1, 1, 500.0);
            INSERT INTO advance_payments (id, patient_id, sample_id, amount) VALUES (2, 1, 1, 200.0);
            INSERT INTO advance_payments (id, patient_id, amount) VALUES (3, 1, 1.0);
            DELETE FROM advance_payments WHERE id = 3;
        )sql"));
        // Confirms that the version already stands at 12, so the rebuild checked below cannot come
        // from a step that waits for a lower number.
        QCOMPARE(db.get_connection().scalar(QStringLiteral("PRAGMA user_version")).toInt(), 12);
    }
    LocalDatabase db(path());
    Db& conn = db.get_connection();
    // The rebuild has to end its own transaction. If it stayed open, the caller's first commit or
    // rollback would decide its fate.
    QVERIFY(!conn.in_transaction());
    QCOMPARE(conn.rows(QStringLiteral(
                           "SELECT name FROM sqlite_master WHERE type='index' AND name LIKE 'idx\\_%' ESCAPE '\\'"))
                 .size(),
             36);
    // Lists the links by column name with their delete rules. Three of them were CASCADE before,
    // and receipt_id did not exist, so the rebuild has to bring the new column and its link as
    // well. The inner query fixes the order in which the names are joined.
    QCOMPARE(
        conn.scalar(QStringLiteral("SELECT group_concat(\"from\" || ' ' || on_delete, ', ') FROM "
                                   "(SELECT * FROM pragma_foreign_key_list('advance_payments') ORDER BY \"from\")"))
            .toString(),
        QStringLiteral("patient_id SET NULL, receipt_id SET NULL, report_id SET NULL, sample_id SET NULL"));

    conn.execute(QStringLiteral("DELETE FROM samples WHERE id = 1"));
    // No report is deleted directly, yet payment 1 must end without its report. Deleting the
    // patient removes the patient's report, and that in turn clears report_id in the payment.
    conn.execute(QStringLiteral("DELETE FROM patients WHERE id = 1"));
    conn.commit();
    // Each entry reads id, amount, then patient, report and sample, with a dash for NULL. So
    // 1:500.0:--- is payment 1 with its amount whole and all three links cleared.
    QCOMPARE(conn.scalar(QStringLiteral(
                             "SELECT group_concat(id || ':' || amount || ':' || COALESCE(patient_id, '-') || "
                             "COALESCE(report_id, '-') "
                             "|| COALESCE(sample_id, '-'), ',') FROM (SELECT * FROM advance_payments ORDER BY id)"))
                 .toString(),
             QStringLiteral("1:500.0:---,2:200.0:---"));
    conn.execute(QStringLiteral("INSERT INTO advance_payments (amount) VALUES (20.0)"));
    // Ids 1 and 2 were copied and 3 was deleted earlier. AUTOINCREMENT remembers the highest id
    // ever used, but dropping a table discards that memory. A rebuild that did not carry it over
    // would hand out 3 again, not 4.
    QCOMPARE(conn.last_insert_id(), 4);
}

// The stored version skips the numbered steps, so the change to advance_payments has to be decided
// from the table as it is. Here the old table has no link on sample_id at all, unlike in the test
// of a file first made current.
void MigrationsTest::current_version_still_stops_cascading_advances()
{
    // A file at the current version from a release that still cascaded; opening it rebuilds the table.
    older_database(
        QStringLiteral("INSERT INTO advance_payments (patient_id, amount) VALUES (1, 10.0);"
                       "DELETE FROM advance_payments WHERE id = 3; PRAGMA user_version = 12;"));
    LocalDatabase db(path());
    Db& conn = db.get_connection();
    const auto link = conn.query_one(QStringLiteral(
        "SELECT on_delete FROM pragma_foreign_key_list('advance_payments') WHERE \"from\" = 'report_id'"));
    QVERIFY(link);
    QCOMPARE(link->value("on_delete").toString(), QStringLiteral("SET NULL"));
    // Only the two payments of the older script are left: the third, of 10.0, was deleted before
    // the opening. The dash stands for a NULL note, since joining NULL to text would give NULL and
    // drop the entry from the list.
    QCOMPARE(
        conn
            .scalar(QStringLiteral(
                "SELECT group_concat(amount || ':' || COALESCE(notes, '-'), ',') FROM advance_payments ORDER BY id"))
            .toString(),
        QStringLiteral("300.0:cash at desk,50.0:-"));
    QVERIFY(!conn.in_transaction());
    // The id of the deleted payment stays used.
    conn.execute(QStringLiteral("INSERT INTO advance_payments (patient_id, amount) VALUES (2, 20.0)"));
    // The deleted payment had id 3, so the next one must be 4, although the highest id in the
    // table is 2.
    QCOMPARE(conn.last_insert_id(), 4);
}

void MigrationsTest::advances_of_a_current_file_are_tied_to_their_receipts()
{
    // A file of the last release: its advances name only their reports. Advance 1 was billed on
    // the second receipt's report, advance 2 was taken after its report's bill, advance 3 is open.
    {
        // The links here already use SET NULL, so only the missing receipt_id can give the rebuild
        // away as necessary. The script fills in receipts and their items, because a payment finds
        // its receipt through the report that an item names.
        LocalDatabase db(path());
        db.get_connection().execute_script(QStringLiteral(R"sql(
            DROP TABLE advance_payments;
            CREATE TABLE advance_payments (id INTEGER PRIMARY KEY AUTOINCREMENT, patient_id INTEGER, report_id INTEGER,
                sample_id INTEGER, amount REAL NOT NULL DEFAULT 0, payment_mode TEXT,
                payment_date TEXT NOT NULL DEFAULT (datetime('now')), notes TEXT, status TEXT DEFAULT 'active',
                created_at TEXT NOT NULL DEFAULT (datetime('now')),
                FOREIGN KEY (patient_id) REFERENCES patients(id) ON DELETE SET NULL,
                FOREIGN KEY (report_id) REFERENCES reports(id) ON DELETE SET NULL,
                FOREIGN KEY (sample_id) REFERENCES samples(id) ON DELETE SET NULL);
            INSERT INTO patients (id, first_name, last_name) VALUES (1, 'Mira', 'Sen');
            INSERT INTO reports (id, patient_id, test_id, report_date) VALUES
                (1, 1, 1, '2026-12-01'), (2, 1, 1, '2026-12-01'), (3, 1, 1, '2026-12-01'), (4, 1, 1, '2026-12-01');
            INSERT INTO receipts (id, receipt_number, patient_id, patient_name_snapshot, payment_status, created_at)
                VALUES (1, 'RCPT-1002', 1, 'Mira Sen', 'Paid', '2026-12-02 09:00:00'),
                       (2, 'RCPT-1003', 1, 'Mira Sen', 'Paid', '2026-12-02 10:00:00');
            INSERT INTO receipt_items (receipt_id, report_id, test_name_snapshot, unit_price_snapshot, quantity, subtotal)
                VALUES (1, 4, 'CBC', 100, 1, 100), (2, 1, 'CBC', 100, 1, 100), (2, 2, 'CBC', 100, 1, 100);
            INSERT INTO advance_payments (id, patient_id, report_id, amount, created_at) VALUES
                (1, 1, 1, 50.0, '2026-12-01 08:00:00'), (2, 1, 2, 20.0, '2026-12-03 08:00:00'),
                (3, 1, 3, 30.0, '2026-12-01 08:00:00');
        )sql"));
        QCOMPARE(db.get_connection().scalar(QStringLiteral("PRAGMA user_version")).toInt(), 12);
    }
    LocalDatabase db(path());
    Db& conn = db.get_connection();
    QVERIFY(!conn.in_transaction());
    // Kept as one query because it is asked three times: after the opening, after a report is
    // deleted and after a receipt is deleted. A dash means that the payment has no receipt.
    const QString ties = QStringLiteral(
        "SELECT group_concat(id || ':' || COALESCE(receipt_id, '-'), ',') FROM (SELECT * FROM advance_payments ORDER "
        "BY id)");
    // Payment 1 names report 1, which is an item of receipt 2, and was made the day before that
    // receipt, so it gets 2. Payment 2 names report 2 on the same receipt but was made the day
    // after, so it gets none. Report 3 is on no receipt. Receipt 1 lists only report 4, so taking
    // the first receipt of the patient would be wrong.
    QCOMPARE(conn.scalar(ties).toString(), QStringLiteral("1:2,2:-,3:-"));
    // The tie holds when the report goes, and goes with its receipt.
    conn.execute(QStringLiteral("DELETE FROM reports WHERE id = 1"));
    conn.commit();
    // The receipt id is stored in the payment itself, so it does not need the report that was used
    // to find it.
    QCOMPARE(conn.scalar(ties).toString(), QStringLiteral("1:2,2:-,3:-"));
    conn.execute(QStringLiteral("DELETE FROM receipts WHERE id = 2"));
    conn.commit();
    // The payment outlives its receipt and only the link is cleared, the same rule as for reports,
    // patients and samples.
    QCOMPARE(conn.scalar(ties).toString(), QStringLiteral("1:-,2:-,3:-"));
}

// Opening fills in default settings, and these rows hold values it must not replace. Having a row
// is what counts: an empty text and a NULL are kept just like a real value.
void MigrationsTest::existing_settings_are_kept_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("phone, other code") << "phone_country_code" << QVariant(QStringLiteral("+44"));
    // An empty but non-null QString is stored as empty text, whereas the default QVariant in the
    // next row is stored as NULL. The two must not turn into each other.
    QTest::newRow("phone, empty") << "phone_country_code" << QVariant(QString(""));
    QTest::newRow("phone, null") << "phone_country_code" << QVariant();
    QTest::newRow("ai mode, custom") << "ai_mode" << QVariant(QStringLiteral("custom"));
    QTest::newRow("ai mode, null") << "ai_mode" << QVariant();
    QTest::newRow("custom provider") << "ai_custom_provider" << QVariant(QStringLiteral("openrouter"));
}

void MigrationsTest::existing_settings_are_kept()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    // The connection is kept this time, because the setting is inserted with bound values, which
    // the script cannot take. It has to be committed and released before LocalDatabase opens the
    // file.
    auto conn =
        older_database(QStringLiteral("CREATE TABLE app_settings (key TEXT PRIMARY KEY, value TEXT, updated_at TEXT "
                                      "NOT NULL DEFAULT (datetime('now')));"));
    conn->execute(QStringLiteral("INSERT INTO app_settings (key, value) VALUES (?, ?)"), {key, value});
    conn->commit();
    conn.reset();

    LocalDatabase db(path());
    Db& migrated = db.get_connection();
    const QVariant stored = migrated.scalar(QStringLiteral("SELECT value FROM app_settings WHERE key = ?"), {key});
    // Nullness is compared first because a null QVariant also converts to an empty string, so
    // comparing only the texts would let NULL and empty pass for each other.
    QCOMPARE(stored.isNull(), value.isNull());
    if (!value.isNull()) QCOMPARE(stored.toString(), value.toString());
    // One row was there and five were added. A seventh would mean that the existing key was not
    // recognised as one of the defaults.
    QCOMPARE(migrated.scalar(QStringLiteral("SELECT COUNT(*) FROM app_settings")).toInt(), 6);
}

void MigrationsTest::failed_step_leaves_version_unstamped_and_runs_again()
{
    // Two samples with the same label keep the unique index from being built: that step fails,
    // changes nothing, and the version stays where it was so the step runs at the next start.
    older_database(
        QStringLiteral("ALTER TABLE samples ADD COLUMN sample_id TEXT; UPDATE samples SET sample_id = 'S-1';"));
    const QString log_path = dir_->filePath(QStringLiteral("migrations.log"));
    // Logging has to start before the database opens, since the failure is reported only in the
    // log: the constructor does not throw.
    configure_logging(log_path, false);
    {
        LocalDatabase db(path());
        // Logging is shut down after the opening but before the file is read. Doing it ahead of
        // the checks also means that a failed check cannot leave logging on for the tests that
        // follow.
        shutdown_logging();
        const QString log = QString::fromUtf8(read_file(log_path));
        QVERIFY2(log.contains(QStringLiteral("[ERROR   ] src.data.migrations: Migration 'samples: unique label index' "
                                             "failed: UNIQUE constraint failed")),
                 qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("the schema version stays at 5")));
        Db& conn = db.get_connection();
        // A single number covers the whole run, so one failure holds it at 5 even though other
        // steps succeeded. The next opening starts from 5 again, which means that steps already
        // done must cope with finding their own results.
        QCOMPARE(conn.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 5);
        QVERIFY(conn.scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'idx_samples_sample_id'"))
                    .isNull());
        // The other steps did their work.
        QVERIFY(table_columns(conn, QStringLiteral("reports")).contains(QStringLiteral("referral_doctor_id")));
        QCOMPARE(conn.scalar(QStringLiteral("SELECT role FROM users WHERE username = 'boss'")).toString(),
                 QStringLiteral("super_admin"));
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM samples")).toInt(), 2);
        // Gives the second sample its own label, so S-1 and S-2 can share a unique index. Without
        // the commit the change would be lost when the connection closes, and the next opening
        // would fail in the same way.
        conn.execute(QStringLiteral("UPDATE samples SET sample_id = 'S-2' WHERE id = 2"));
        conn.commit();
    }
    LocalDatabase again(path());
    Db& conn = again.get_connection();
    QCOMPARE(conn.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 12);
    // Checks that the index is unique and not merely present. The column name is quoted because
    // UNIQUE is an SQL keyword.
    QCOMPARE(
        conn.scalar(QStringLiteral(
                        "SELECT \"unique\" FROM pragma_index_list('samples') WHERE name = 'idx_samples_sample_id'"))
            .toInt(),
        1);
}

void MigrationsTest::share_links_come_to_a_current_file_without_them()
{
    QStringList before;
    {
        LocalDatabase db(path());
        Db& conn = db.get_connection();
        conn.execute_script(QStringLiteral("DROP TABLE report_share_links;"));
        // Taken after the table is dropped, so it describes the file exactly as the second opening
        // will find it.
        before = database_snapshot(conn);
    }
    LocalDatabase again(path());
    Db& conn = again.get_connection();
    QCOMPARE(conn.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 12);
    QCOMPARE(table_columns(conn, QStringLiteral("report_share_links")),
             (QStringList{"report_id", "public_link", "file_id", "uploaded_at", "stale"}));
    // Dropping the new table again brings the file back to the state of the snapshot, so that any
    // other difference made by the opening would show.
    conn.execute_script(QStringLiteral("DROP TABLE report_share_links;"));
    QCOMPARE(database_snapshot(conn), before);  // nothing else changed on the way
}

void MigrationsTest::share_links_made_by_an_older_release_are_kept()
{
    // An older release made the table when its patients list first loaded.
    older_database(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS report_share_links (report_id INTEGER PRIMARY KEY, public_link TEXT, "
        "file_id TEXT, uploaded_at TEXT DEFAULT CURRENT_TIMESTAMP);"
        "INSERT INTO report_share_links VALUES (2, 'https://link.test/2', 'f2', '2024-03-02 09:00:00');"));
    // The table already exists with four columns, so creating it only if missing would leave it as
    // it was; the opening has to work with the table it finds.
    LocalDatabase db(path());
    // There is no grouping, so every row would be joined into this one text. The match therefore
    // shows both that the link kept its values and that no second row appeared.
    QCOMPARE(db.get_connection()
                 .scalar(QStringLiteral("SELECT group_concat(report_id || ' ' || public_link || ' ' || file_id || ' ' "
                                        "|| uploaded_at) FROM report_share_links"))
                 .toString(),
             QStringLiteral("2 https://link.test/2 f2 2024-03-02 09:00:00"));
}

void MigrationsTest::share_links_of_a_current_file_gain_the_stale_mark()
{
    // A file of this schema version whose table predates the mark, with a link already stored.
    {
        LocalDatabase db(path());
        Db& conn = db.get_connection();
        conn.execute_script(QStringLiteral(
            "DROP TABLE report_share_links;"
            "CREATE TABLE report_share_links (report_id INTEGER PRIMARY KEY, public_link TEXT, file_id TEXT, "
            "uploaded_at TEXT DEFAULT CURRENT_TIMESTAMP);"
            "INSERT INTO report_share_links VALUES (2, 'https://link.test/2', 'f2', '2024-03-02 09:00:00');"));
        // Makes sure the altered table and its link are on disk before the scope ends and the
        // connection goes.
        conn.commit();
    }
    LocalDatabase again(path());
    Db& conn = again.get_connection();
    QCOMPARE(conn.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 12);
    QCOMPARE(table_columns(conn, QStringLiteral("report_share_links")),
             (QStringList{"report_id", "public_link", "file_id", "uploaded_at", "stale"}));
    // The link was stored before the column existed and must read as 0, not NULL. A NULL would
    // make the whole joined text NULL, so the comparison would fail.
    QCOMPARE(conn.scalar(QStringLiteral("SELECT public_link || ' ' || stale FROM report_share_links")).toString(),
             QStringLiteral("https://link.test/2 0"));
}

void MigrationsTest::reports_of_a_current_file_keep_their_rows_and_gain_the_signers_mark_data()
{
    // How the file's reports table stands before it opens, and the marks read back by report id.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("marks");
    // Replaces the table with one that lacks signers_deleted. Rows stored before the column
    // existed must come out with NULL, shown as a dash, and not with 0, which would appear as a
    // digit.
    QTest::newRow("table without the mark")
        << QStringLiteral("DROP TABLE reports;"
                          "CREATE TABLE reports (id INTEGER PRIMARY KEY AUTOINCREMENT, patient_id INTEGER NOT NULL, "
                          "test_id INTEGER NOT NULL, result_value TEXT, result_text TEXT, report_date TEXT NOT NULL, "
                          "created_by INTEGER, file_path TEXT, referral_doctor_id INTEGER, "
                          "created_at TEXT NOT NULL DEFAULT (datetime('now')));"
                          "INSERT INTO reports (id, patient_id, test_id, report_date, result_text) VALUES "
                          "(1, 1, 900, '2024-03-01', 'first'), (2, 1, 900, '2024-03-02', 'second');")
        << QStringLiteral("1 first -,2 second -");
    // Here the table is already complete, and the values 1 and NULL must come through unchanged;
    // resetting the column on opening would lose the first.
    QTest::newRow("table with the mark set")
        << QStringLiteral("INSERT INTO reports (id, patient_id, test_id, report_date, result_text, signers_deleted) "
                          "VALUES (1, 1, 900, '2024-03-01', 'first', 1), (2, 1, 900, '2024-03-02', 'second', NULL);")
        << QStringLiteral("1 first 1,2 second -");
}

void MigrationsTest::reports_of_a_current_file_keep_their_rows_and_gain_the_signers_mark()
{
    QFETCH(QString, before);
    QFETCH(QString, marks);
    {
        LocalDatabase db(path());
        Db& conn = db.get_connection();
        // The patient and the test are inserted ahead of the row's script, because foreign keys
        // are enforced on this connection and the reports refer to both.
        conn.execute_script(QStringLiteral("INSERT INTO patients (id, first_name, last_name) VALUES (1, 'Mira', 'Sen');"
                                           "INSERT INTO diagnostic_tests (id, name, price) VALUES (900, 'Hb', 150);")
                            + before);
        conn.commit();
    }
    // The first pass may add the column, and the second finds it already there. The same result
    // both times shows that the change can meet its own work without failing or touching the rows.
    for (int opening = 0; opening < 2; ++opening) {
        LocalDatabase again(path());
        Db& conn = again.get_connection();
        QCOMPARE(conn.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 12);
        // An added column always lands at the end, so the mark has to be last in a new table too;
        // otherwise upgraded and new files would differ in column order.
        QVERIFY(table_columns(conn, QStringLiteral("reports")).endsWith(QStringLiteral("signers_deleted")));
        // The dash keeps a NULL mark visible. Without COALESCE the joined text for that report
        // would be NULL and group_concat would leave the report out.
        QCOMPARE(conn.scalar(QStringLiteral("SELECT group_concat(id || ' ' || result_text || ' ' || "
                                            "COALESCE(signers_deleted, '-')) FROM (SELECT * FROM reports ORDER BY id)"))
                     .toString(),
                 marks);
    }
}

QTEST_GUILESS_MAIN(MigrationsTest)
#include "test_migrations.moc"
