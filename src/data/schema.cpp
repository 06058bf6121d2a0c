/*
 * Holds the table definitions as data and adds missing tables to a database. One list of name and
 * CREATE statement pairs feeds the joined script text, the lookup by name and apply_schema, which
 * runs the entries one at a time rather than the joined text. The second list is reached through
 * the lookup only, so apply_schema does not make its tables. apply_schema first compares table
 * names without a write lock and, if one is missing, works through the script list inside one
 * savepoint. It looks at names alone, so a column added to a definition does not reach a table
 * that already exists.
 */
#include "data/schema.h"

#include "core/errors.h"
#include "core/logging.h"
#include "data/connection.h"
#include "data/savepoint.h"

#include <QList>
#include <QPair>
#include <QSet>

#include <optional>
#include <stdexcept>

namespace {

using TableDefinition = QPair<QString, QString>;

// The tables of the schema script, in the order the script creates them.
const QList<TableDefinition> kScriptTables = {
    {QStringLiteral("users"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    username TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    salt TEXT NOT NULL DEFAULT '',
    password_salt TEXT NOT NULL DEFAULT '',
    role TEXT NOT NULL DEFAULT 'staff',
    full_name TEXT DEFAULT '',
    email TEXT DEFAULT '',
    phone TEXT DEFAULT '',
    permissions_json TEXT DEFAULT '{}',
    active INTEGER DEFAULT 1,
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    last_login TEXT
);)sql")},
    {QStringLiteral("patients"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS patients (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT DEFAULT '',
    first_name TEXT NOT NULL,
    last_name TEXT NOT NULL,
    dob TEXT,
    age INTEGER,
    gender TEXT,
    phone TEXT,
    email TEXT,
    address TEXT,
    collector_id INTEGER,
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    FOREIGN KEY (collector_id) REFERENCES sample_collectors(id) ON DELETE SET NULL
);)sql")},
    {QStringLiteral("test_categories"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS test_categories (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE,
    description TEXT
);)sql")},
    {QStringLiteral("diagnostic_tests"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS diagnostic_tests (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    category_id INTEGER,
    name TEXT NOT NULL,
    price REAL NOT NULL DEFAULT 0,
    unit TEXT,
    reference_low REAL,
    reference_high REAL,
    report_type TEXT DEFAULT 'reference_range',
    report_config TEXT DEFAULT '{}',
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    FOREIGN KEY (category_id) REFERENCES test_categories(id) ON DELETE SET NULL
);)sql")},
    {QStringLiteral("reports"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS reports (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    patient_id INTEGER NOT NULL,
    test_id INTEGER NOT NULL,
    result_value TEXT,
    result_text TEXT,
    report_date TEXT NOT NULL,
    created_by INTEGER,
    file_path TEXT,
    referral_doctor_id INTEGER,
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    signers_deleted INTEGER,
    FOREIGN KEY (patient_id) REFERENCES patients(id) ON DELETE CASCADE,
    FOREIGN KEY (test_id) REFERENCES diagnostic_tests(id) ON DELETE RESTRICT,
    FOREIGN KEY (created_by) REFERENCES users(id) ON DELETE SET NULL,
    FOREIGN KEY (referral_doctor_id) REFERENCES doctors(id) ON DELETE SET NULL
);)sql")},
    {QStringLiteral("report_templates"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS report_templates (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    header_img_path TEXT,
    footer_img_path TEXT,
    styling TEXT DEFAULT '{}',
    is_default INTEGER DEFAULT 0,
    is_active INTEGER DEFAULT 1,
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    updated_at TEXT NOT NULL DEFAULT (datetime('now'))
);)sql")},
    {QStringLiteral("invoice_templates"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS invoice_templates (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    header_img_path TEXT,
    footer_img_path TEXT,
    styling TEXT DEFAULT '{}',
    is_default INTEGER DEFAULT 0,
    is_active INTEGER DEFAULT 1,
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    updated_at TEXT NOT NULL DEFAULT (datetime('now'))
);)sql")},
    {QStringLiteral("app_settings"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS app_settings (
    key TEXT PRIMARY KEY,
    value TEXT,
    updated_at TEXT NOT NULL DEFAULT (datetime('now'))
);)sql")},
    {QStringLiteral("pathologists"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS pathologists (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    education TEXT,
    signature TEXT,
    designation TEXT,
    is_default INTEGER DEFAULT 0,
    created_at TEXT NOT NULL DEFAULT (datetime('now'))
);)sql")},
    {QStringLiteral("clinics"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS clinics (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    address TEXT,
    contact_number TEXT,
    created_at TEXT NOT NULL DEFAULT (datetime('now'))
);)sql")},
    {QStringLiteral("doctors"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS doctors (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    education TEXT,
    clinic_id INTEGER,
    contact_number TEXT,
    email TEXT,
    address TEXT,
    commission_percent REAL DEFAULT 0,
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    FOREIGN KEY (clinic_id) REFERENCES clinics(id) ON DELETE SET NULL
);)sql")},
    {QStringLiteral("collection_centers"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS collection_centers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    address TEXT,
    phone TEXT,
    email TEXT,
    manager_name TEXT,
    created_at TEXT NOT NULL DEFAULT (datetime('now'))
);)sql")},
    {QStringLiteral("sample_collectors"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS sample_collectors (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    first_name TEXT NOT NULL,
    last_name TEXT,
    age INTEGER,
    gender TEXT,
    address TEXT,
    photo_path TEXT,
    id_card_path TEXT,
    center_id INTEGER,
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    FOREIGN KEY (center_id) REFERENCES collection_centers(id) ON DELETE SET NULL
);)sql")},
    {QStringLiteral("samples"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS samples (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sample_id TEXT UNIQUE,
    patient_id INTEGER NOT NULL,
    center_id INTEGER,
    collector_id INTEGER,
    doctor_id INTEGER,
    collected_by TEXT NOT NULL,
    collection_date TEXT NOT NULL,
    status TEXT DEFAULT 'pending',
    notes TEXT,
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    FOREIGN KEY (patient_id) REFERENCES patients(id) ON DELETE CASCADE,
    FOREIGN KEY (center_id) REFERENCES collection_centers(id) ON DELETE SET NULL,
    FOREIGN KEY (collector_id) REFERENCES sample_collectors(id) ON DELETE SET NULL,
    FOREIGN KEY (doctor_id) REFERENCES doctors(id) ON DELETE SET NULL
);)sql")},
    {QStringLiteral("sample_tests"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS sample_tests (
    sample_id INTEGER NOT NULL,
    test_id INTEGER NOT NULL,
    PRIMARY KEY (sample_id, test_id),
    FOREIGN KEY (sample_id) REFERENCES samples(id) ON DELETE CASCADE,
    FOREIGN KEY (test_id) REFERENCES diagnostic_tests(id) ON DELETE CASCADE
);)sql")},
    {QStringLiteral("report_pathologists"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS report_pathologists (
    report_id INTEGER NOT NULL,
    pathologist_id INTEGER NOT NULL,
    PRIMARY KEY (report_id, pathologist_id),
    FOREIGN KEY (report_id) REFERENCES reports(id) ON DELETE CASCADE,
    FOREIGN KEY (pathologist_id) REFERENCES pathologists(id) ON DELETE CASCADE
);)sql")},
    {QStringLiteral("report_samples"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS report_samples (
    report_id INTEGER NOT NULL,
    sample_id INTEGER NOT NULL,
    PRIMARY KEY (report_id, sample_id),
    FOREIGN KEY (report_id) REFERENCES reports(id) ON DELETE CASCADE,
    FOREIGN KEY (sample_id) REFERENCES samples(id) ON DELETE CASCADE
);)sql")},
    {QStringLiteral("report_tests"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS report_tests (
    report_id INTEGER NOT NULL,
    test_id INTEGER NOT NULL,
    PRIMARY KEY (report_id, test_id),
    FOREIGN KEY (report_id) REFERENCES reports(id) ON DELETE CASCADE,
    FOREIGN KEY (test_id) REFERENCES diagnostic_tests(id) ON DELETE CASCADE
);)sql")},
    {QStringLiteral("header_footer_settings"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS header_footer_settings (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    section TEXT NOT NULL CHECK(section IN ('header', 'footer', 'content')),
    type TEXT NOT NULL DEFAULT 'image' CHECK(type IN ('image', 'text')),
    config TEXT DEFAULT '{}',
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    updated_at TEXT NOT NULL DEFAULT (datetime('now')),
    UNIQUE(section)
);)sql")},
    {QStringLiteral("system_settings"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS system_settings (
    id INTEGER PRIMARY KEY DEFAULT 1,
    auto_delete_enabled INTEGER DEFAULT 0,
    delete_patients_after_days INTEGER,
    delete_samples_after_days INTEGER,
    delete_reports_after_days INTEGER,
    billing_logo_path TEXT,
    billing_company_name TEXT,
    billing_address TEXT,
    billing_tagline TEXT,
    currency_name TEXT,
    currency_symbol TEXT,
    invoice_header_img_path TEXT,
    invoice_header_img_width INTEGER DEFAULT 0,
    invoice_header_img_height INTEGER DEFAULT 80,
    invoice_footer_img_path TEXT,
    invoice_footer_img_width INTEGER DEFAULT 0,
    invoice_footer_img_height INTEGER DEFAULT 60,
    signature_img_path TEXT,
    signature_width INTEGER DEFAULT 150,
    signature_height INTEGER DEFAULT 60,
    signature_opacity INTEGER DEFAULT 80,
    signature_rotation INTEGER DEFAULT 0,
    invoice_page_width INTEGER DEFAULT 210,
    invoice_page_height INTEGER DEFAULT 297,
    invoice_template_json TEXT,
    updated_at TEXT NOT NULL DEFAULT (datetime('now')),
    CHECK (id = 1)
);)sql")},
    {QStringLiteral("deletion_log"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS deletion_log (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    module_name TEXT NOT NULL,
    deleted_records_count INTEGER NOT NULL,
    deleted_at TEXT NOT NULL DEFAULT (datetime('now'))
);)sql")},
    {QStringLiteral("receipts"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS receipts (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    receipt_number TEXT NOT NULL UNIQUE,
    patient_id INTEGER,
    patient_name_snapshot TEXT NOT NULL,
    total_amount REAL NOT NULL DEFAULT 0,
    discount REAL DEFAULT 0,
    tax REAL DEFAULT 0,
    grand_total REAL NOT NULL DEFAULT 0,
    payment_status TEXT NOT NULL DEFAULT 'Unpaid',
    amount_paid REAL DEFAULT 0,
    due_amount REAL DEFAULT 0,
    payment_mode TEXT,
    notes TEXT,
    terms TEXT,
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    FOREIGN KEY (patient_id) REFERENCES patients(id) ON DELETE SET NULL
);)sql")},
    {QStringLiteral("receipt_items"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS receipt_items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    receipt_id INTEGER NOT NULL,
    test_id INTEGER,
    report_id INTEGER,
    test_name_snapshot TEXT NOT NULL,
    unit_price_snapshot REAL NOT NULL DEFAULT 0,
    quantity INTEGER NOT NULL DEFAULT 1,
    subtotal REAL NOT NULL DEFAULT 0,
    FOREIGN KEY (receipt_id) REFERENCES receipts(id) ON DELETE CASCADE,
    FOREIGN KEY (test_id) REFERENCES diagnostic_tests(id) ON DELETE SET NULL,
    FOREIGN KEY (report_id) REFERENCES reports(id) ON DELETE SET NULL
);)sql")},
    // A payment is money received: deleting its patient, report or sample unlinks it instead of
    // erasing it.
    {QStringLiteral("advance_payments"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS advance_payments (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    patient_id INTEGER,
    report_id INTEGER,
    sample_id INTEGER,
    amount REAL NOT NULL DEFAULT 0,
    payment_mode TEXT,
    payment_date TEXT NOT NULL DEFAULT (datetime('now')),
    notes TEXT,
    status TEXT DEFAULT 'active',
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    receipt_id INTEGER,
    FOREIGN KEY (patient_id) REFERENCES patients(id) ON DELETE SET NULL,
    FOREIGN KEY (report_id) REFERENCES reports(id) ON DELETE SET NULL,
    FOREIGN KEY (sample_id) REFERENCES samples(id) ON DELETE SET NULL,
    FOREIGN KEY (receipt_id) REFERENCES receipts(id) ON DELETE SET NULL
);)sql")},
    {QStringLiteral("activity_log"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS activity_log (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER,
    username TEXT NOT NULL,
    action TEXT NOT NULL,
    module TEXT,
    details TEXT,
    timestamp TEXT NOT NULL DEFAULT (datetime('now')),
    FOREIGN KEY (user_id) REFERENCES users(id) ON DELETE SET NULL
);)sql")},
    // One row per report shared by a public link; without a foreign key, the row of a deleted
    // report stays until its Drive file is gone. `stale` marks a link whose report was edited
    // after the upload.
    {QStringLiteral("report_share_links"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS report_share_links (
    report_id INTEGER PRIMARY KEY,
    public_link TEXT,
    file_id TEXT,
    uploaded_at TEXT DEFAULT CURRENT_TIMESTAMP,
    stale INTEGER NOT NULL DEFAULT 0
);)sql")},
};

// Tables that only the migrations create; report_parameters stops at parameter_group, the
// interpretation columns being added by a later step.
const QList<TableDefinition> kMigrationTables = {
    {QStringLiteral("test_parameters"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS test_parameters (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    test_id INTEGER NOT NULL,
    parameter_name TEXT NOT NULL,
    reference_low TEXT,
    reference_high TEXT,
    unit TEXT,
    display_order INTEGER DEFAULT 0,
    parameter_group TEXT DEFAULT '',
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    FOREIGN KEY (test_id) REFERENCES diagnostic_tests(id) ON DELETE CASCADE
);)sql")},
    {QStringLiteral("report_parameters"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS report_parameters (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    report_id INTEGER NOT NULL,
    parameter_name TEXT NOT NULL,
    result_value TEXT,
    reference_range TEXT,
    unit TEXT,
    is_abnormal INTEGER DEFAULT 0,
    test_id INTEGER,
    test_name TEXT DEFAULT '',
    parameter_group TEXT DEFAULT '',
    FOREIGN KEY (report_id) REFERENCES reports(id) ON DELETE CASCADE
);)sql")},
    {QStringLiteral("gdrive_tokens"), QStringLiteral(R"sql(CREATE TABLE IF NOT EXISTS gdrive_tokens (
    id INTEGER PRIMARY KEY DEFAULT 1,
    encrypted_tokens TEXT NOT NULL,
    account_email TEXT DEFAULT '',
    connected INTEGER DEFAULT 1,
    updated_at TEXT NOT NULL DEFAULT (datetime('now')),
    CHECK (id = 1)
);)sql")},
};

// Must equal the value in sqlite3.h. SQLite returns this general code for a syntax error as well,
// so on its own it does not show that a name is taken.
constexpr int kSqliteError = 1;  // SQLITE_ERROR, the code SQLite gives a name that is taken
// Compared only while the savepoint is being opened; a busy error from a later CREATE statement is
// reported like any other failure.
constexpr int kSqliteBusy = 5;   // SQLITE_BUSY: another connection kept its lock past the wait

// One text for two uses, the first line of the joined script and the statement apply_schema runs
// itself, so the two cannot drift apart.
const QString kForeignKeysPragma = QStringLiteral("PRAGMA foreign_keys = ON;");

QString join_script()
{
    QString script = kForeignKeysPragma;
    for (const TableDefinition& table : kScriptTables) script += QLatin1Char('\n') + table.second;
    return script;
}

// Asks for the logger at each use instead of keeping it in a constant at namespace scope, so no
// logger is fetched here while the program's static objects are still being built.
Logger schema_log() { return get_logger(QStringLiteral("src.data.schema")); }

// Reads the names of the existing tables into a set and stops at the first script table that is
// not among them. An empty database gives true at once, at users. Columns are not compared: a
// samples table without doctor_id still counts as present.
bool lacks_a_script_table(Db& conn)
{
    QSet<QString> present;
    // SQLite ignores ASCII case in table names, so a table stored as "Patients" has to count as
    // patients; lower() here and toLower() below bring both sides to one form. Without that, such
    // a database would take the write lock at each call for statements that change nothing. The
    // type filter keeps an index, view or trigger from passing as a table.
    for (const Row& row : conn.rows(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table'")))
        present.insert(row.value(0).toString());
    for (const TableDefinition& table : kScriptTables) {
        if (!present.contains(table.first.toLower())) return true;
    }
    // Further tables in the database, such as those of the migrations, make no difference: the
    // check goes from the script to the database and not back.
    return false;
}

}  // namespace

// Built during static initialization from the constants above, which must stay defined before it,
// because objects in one source file are built in the order of their definitions. Between source
// files there is no such order, so a static initializer elsewhere must not read this text or call
// create_table_sql.
const QString SCHEMA_SQL = join_script();

// Looks for an exact, case-sensitive name, in the script list first and then in the migration
// list: "receipts" is found, "Receipts" throws. The reference points into a constant that lives as
// long as the program's static objects, so a caller can hold it without copying.
const QString& create_table_sql(const QString& table)
{
    // Walks pointers to the two lists, so the returned reference belongs to the constants
    // themselves and not to a copy local to the loop.
    for (const auto* list : {&kScriptTables, &kMigrationTables}) {
        for (const TableDefinition& definition : *list) {
            if (definition.first == table) return definition.second;
        }
    }
    // This is not a DatabaseError, so a handler written for database failures lets it through.
    throw std::out_of_range("no table definition for " + table.toStdString());
}

// Returns normally in three cases: all tables were there, the write lock could not be had, or the
// list ran through. The caller gets no value to tell them apart, so a normal return is no proof
// that all tables exist. If the caller already had a transaction open, the new tables stay pending
// in it until the caller commits.
void apply_schema(Db& conn)
{
    // Foreign key enforcement belongs to the connection and is not stored in the database file, so
    // this has to come before the early return too. Where it is off, the ON DELETE CASCADE and SET
    // NULL rules of the definitions have no effect.
    conn.execute(kForeignKeysPragma);  // before the savepoint: the pragma does nothing inside a transaction
    // Read first: a database that has every table opens without a write lock, so another program
    // in the middle of a save does not hold up the start.
    if (!lacks_a_script_table(conn)) return;
    // The savepoint must outlive the try block that opens it and can be neither copied nor moved.
    // The optional gives it a place in this scope, and emplace() builds it there. If opening
    // fails, the optional stays empty and there is nothing to roll back on the way out.
    std::optional<Savepoint> script;
    try {
        // With no transaction pending this runs BEGIN IMMEDIATE, so the wait for another writer
        // falls here, before any table is made. That writer may have added tables since the check
        // above; IF NOT EXISTS lets the loop pass over them.
        script.emplace(conn, QStringLiteral("schema_script"));
    } catch (const DatabaseError& error) {
        // Only a held lock is tolerated. Any other code, such as the one for a read-only database,
        // goes on to the caller unchanged.
        if (error.code() != kSqliteBusy) throw;
        // Another writer kept its lock past the wait: the steps after the script meet what is missing.
        schema_log().warning(QStringLiteral("Schema script skipped: ") + error.message());
        return;
    }
    // The list is not sorted by dependency: patients refers to sample_collectors, which comes much
    // later. SQLite accepts this because it does not look for the parent table when it creates the
    // child, only when rows are changed, so no rows may be written between these statements.
    for (const TableDefinition& table : kScriptTables) {
        try {
            // Tables that exist get their statement too. A database that lacks only activity_log
            // runs the whole list and gains one table.
            conn.execute(table.second);
        } catch (const DatabaseError& error) {
            // The code alone would also let a syntax error in a definition pass, so the message
            // has to say that the name is taken. This depends on SQLite's English wording.
            if (error.code() == kSqliteError && error.message().contains(QLatin1String("already exists"))) {
                schema_log().warning(error.message());
                // A CREATE that fails this way undoes only itself. The savepoint and the tables
                // made before it stay, so the loop can go on.
                continue;
            }
            // Leaving by this exception destroys the savepoint, which takes back the tables made
            // so far. Both codes are handed on, so a caller can still tell a full disk from a lock
            // although the text is new. The two values go into one arg() call, so a "%2" within an
            // inserted value is not taken for a placeholder.
            throw DatabaseError(
                QStringLiteral("The database could not be prepared: table %1 could not be created (%2).")
                    .arg(table.first, error.message()),
                error.code(), error.extended_code());
        }
    }
    // Without this call the destructor would undo all the tables. It commits only if the savepoint
    // began the transaction. An error from the commit leaves from here without a table name, and
    // the destructor still rolls back.
    script->release();
}
