/*
 * Upgrades an older database in place to the schema this program expects. The ordered list of
 * steps runs only for a file whose user_version is below TARGET_VERSION, while the repairs around
 * it look at the tables themselves and run at every start. Each step and repair goes through one
 * savepoint helper, which logs a failure, undoes that piece and lets the rest continue. Nothing
 * here commits: the helper opens a transaction when needed and leaves it pending for the caller.
 * The version is stamped only when no step failed, so steps must tolerate running again.
 */
#include "data/migrations.h"

#include "core/errors.h"
#include "core/logging.h"
#include "data/connection.h"
#include "data/schema.h"
#include "data/search_index.h"
#include "data/sql_identifier.h"

#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <functional>

namespace {

using StepBody = std::function<void(Db&)>;
using ColumnAddition = QPair<QString, QString>;  // column name, statement that adds it

struct MigrationStep {
    QString subject;
    StepBody run;
};

Logger migration_log() { return get_logger(QStringLiteral("src.data.migrations")); }

QStringList column_names(Db& cursor, const QString& table)
{
    QStringList names;
    for (const Row& row : cursor.rows(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table})) {
        names.append(row.value(0).toString());
    }
    return names;
}

// Runs `body` inside a savepoint of the connection's open transaction (opened here when none
// is), so a failure undoes exactly what the body did. Returns false after logging a failure.
bool run_in_savepoint(Db& cursor, const QString& subject, const StepBody& body)
{
    try {
        // A SAVEPOINT outside a transaction starts one itself, and releasing it would commit. With
        // an explicit BEGIN the release only folds the piece into the pending transaction, which
        // stays open across the following steps until the caller commits.
        if (!cursor.in_transaction()) cursor.execute(QStringLiteral("BEGIN"));
        cursor.execute(QStringLiteral("SAVEPOINT migration_step"));
    } catch (const DatabaseError& error) {
        migration_log().error(QStringLiteral("Migration '%1' could not start: %2").arg(subject, error.message()));
        return false;
    }
    try {
        body(cursor);
        cursor.execute(QStringLiteral("RELEASE migration_step"));
        return true;
    } catch (const std::exception& error) {
        migration_log().error(
            QStringLiteral("Migration '%1' failed: %2").arg(subject, QString::fromUtf8(error.what())));
    }
    try {
        // ROLLBACK TO undoes the changes but leaves the savepoint itself on the stack. Without the
        // RELEASE after it, each failed step would leave one more open savepoint of this name
        // behind.
        cursor.execute(QStringLiteral("ROLLBACK TO migration_step"));
        cursor.execute(QStringLiteral("RELEASE migration_step"));
    } catch (const DatabaseError& error) {
        // SQLite may already have rolled the whole transaction back (a full disk, an I/O error).
        migration_log().error(
            QStringLiteral("Migration '%1' could not be undone on its own: %2").arg(subject, error.message()));
    }
    return false;
}

// Builds a step that reads the table's columns once when it runs and adds those it lacks. A
// patients table that already has title but not age, address or collector_id gets three
// statements. When the table is missing the list is empty, the first ALTER TABLE throws and the
// step counts as failed.
StepBody add_columns(const QString& table, const QList<ColumnAddition>& additions)
{
    return [table, additions](Db& cursor) {
        const QStringList existing = column_names(cursor, table);
        for (const ColumnAddition& addition : additions) {
            if (!existing.contains(addition.first)) cursor.execute(addition.second);
        }
    };
}

// For tables that an older release may not have: the column is added only when the table exists.
StepBody add_column_if_table_exists(const QString& table, const ColumnAddition& addition)
{
    return [table, addition](Db& cursor) {
        const QStringList existing = column_names(cursor, table);
        // An empty list here means the table is absent, and the step then succeeds without doing
        // anything, where add_columns would fail and hold back the version stamp.
        if (!existing.isEmpty() && !existing.contains(addition.first)) cursor.execute(addition.second);
    };
}

StepBody create_table(const QString& table)
{
    return [table](Db& cursor) { cursor.execute(create_table_sql(table)); };
}

// Runs the statements in order and stops at the first that throws; the savepoint around the step
// then undoes the earlier ones, so their effects arrive together or not at all.
StepBody execute_all(const QStringList& statements)
{
    return [statements](Db& cursor) {
        for (const QString& statement : statements) cursor.execute(statement);
    };
}

void insert_setting_if_missing(Db& cursor, const QString& key, const QString& value)
{
    cursor.execute(QStringLiteral("INSERT OR IGNORE INTO app_settings (key, value) VALUES (?, ?)"), {key, value});
}

// Tests for the row, not for its content: a setting stored as null or as an empty string still
// exists and is not replaced by a default.
bool setting_exists(Db& cursor, const QString& key)
{
    return !cursor.rows(QStringLiteral("SELECT value FROM app_settings WHERE key=?"), {key}).isEmpty();
}

void seed_phone_default(Db& cursor)
{
    if (!setting_exists(cursor, QStringLiteral("phone_country_code"))) {
        insert_setting_if_missing(cursor, QStringLiteral("phone_country_code"), QStringLiteral("+91"));
    }
}

void seed_ai_defaults(Db& cursor)
{
    if (!setting_exists(cursor, QStringLiteral("ai_mode"))) {
        insert_setting_if_missing(cursor, QStringLiteral("ai_mode"), QStringLiteral("none"));
    }
    // These four need no check beforehand, since the insert itself leaves an existing row as it
    // is.
    for (const char* key : {"ai_custom_provider", "ai_custom_api_key", "ai_custom_model", "ai_custom_endpoint"}) {
        insert_setting_if_missing(cursor, QString::fromLatin1(key), QString());
    }
}

// SQLite refuses to drop a column that is indexed or part of a constraint; such a table keeps it
// and the others are still processed.
void drop_obsolete_lab_id(Db& cursor)
{
    QStringList tables;
    for (const Row& row : cursor.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"))) {
        tables.append(row.value(0).toString());
    }
    for (const QString& table : tables) {
        if (!column_names(cursor, table).contains(QLatin1String("lab_id"))) continue;
        // A nested savepoint with a name of its own lets one refused table be undone without
        // giving up the drops already made in other tables, which sit in the same outer
        // migration_step.
        cursor.execute(QStringLiteral("SAVEPOINT lab_id_drop"));
        try {
            cursor.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN lab_id").arg(quote_identifier(table)));
            cursor.execute(QStringLiteral("RELEASE lab_id_drop"));
        } catch (const DatabaseError& error) {
            cursor.execute(QStringLiteral("ROLLBACK TO lab_id_drop"));
            cursor.execute(QStringLiteral("RELEASE lab_id_drop"));
            // A warning and not a failure: the exception ends here, so a refused drop alone
            // neither holds back the version stamp nor makes the steps run again.
            migration_log().warning(QStringLiteral("Table %1 keeps its lab_id column: %2").arg(table, error.message()));
        }
    }
}

// Both template tables get the same five columns, so only the table name varies: for
// report_templates the first statement reads "ALTER TABLE report_templates ADD COLUMN cloud_id
// TEXT". The feature_img_path that an earlier step adds to report_templates is found there and
// skipped. The name goes in unquoted, so pass plain table names only.
StepBody add_template_cloud_columns(const QString& table)
{
    QList<ColumnAddition> additions;
    for (const auto& [column, tail] :
         {QPair<QString, QString>{QStringLiteral("cloud_id"), QStringLiteral(" ADD COLUMN cloud_id TEXT")},
          {QStringLiteral("cloud_version"), QStringLiteral(" ADD COLUMN cloud_version INTEGER DEFAULT 0")},
          {QStringLiteral("source"), QStringLiteral(" ADD COLUMN source TEXT DEFAULT 'local'")},
          {QStringLiteral("feature_img_path"), QStringLiteral(" ADD COLUMN feature_img_path TEXT")},
          {QStringLiteral("cloud_thumbnail_url"), QStringLiteral(" ADD COLUMN cloud_thumbnail_url TEXT")}}) {
        additions.append({column, QStringLiteral("ALTER TABLE ") + table + tail});
    }
    return add_columns(table, additions);
}

// Letters, digits, underscores, spaces, parentheses and commas: "DECIMAL(10, 2)" matches, a type
// holding a quote or a semicolon does not. An empty type matches too, as a column may be declared
// without one.
const QRegularExpression kPlainTypeName(QStringLiteral("^[A-Za-z0-9_ (),]*$"));

// An older table lets a deletion erase payments: a link that cascades (or has no action at all)
// or a patient column that cannot be cleared.
bool deletes_erase_advances(Db& cursor)
{
    // One row per linked column. CASCADE and NO ACTION both answer true at the first such row;
    // only a table whose links all say SET NULL goes on to the column test.
    for (const Row& row :
         cursor.rows(QStringLiteral("SELECT on_delete FROM pragma_foreign_key_list('advance_payments')"))) {
        if (row.value(0).toString().compare(QLatin1String("SET NULL"), Qt::CaseInsensitive) != 0) return true;
    }
    // SET NULL cannot work on a NOT NULL column, so a patient_id declared that way also calls for
    // the rebuild, even with the right action on its link.
    return cursor
               .scalar(QStringLiteral(
                   "SELECT \"notnull\" FROM pragma_table_info('advance_payments') WHERE name = 'patient_id'"))
               .toInt()
           == 1;
}

// An advance payment is money received: an older table whose links erase it is rebuilt with the
// current definition (every link set to NULL on delete), keeping every row, column and the id
// counter. Its indexes go with the old table; _create_indexes makes them again.
void rebuild_advance_payments(Db& cursor)
{
    // Read first, because SQLite renames the counter's row together with the table and deletes it
    // when that table is dropped.
    const QVariant last_id =
        cursor.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'advance_payments'"));
    cursor.execute(QStringLiteral("ALTER TABLE advance_payments RENAME TO advance_payments_previous"));
    cursor.execute(create_table_sql(QStringLiteral("advance_payments")));
    const QStringList current_columns = column_names(cursor, QStringLiteral("advance_payments"));
    QStringList quoted;
    // Walks the old table's columns, so the copy lists exactly what the old rows hold, and adds to
    // the new table those it lacks. A column found only in the new definition is left out of the
    // list and takes its default.
    for (const Row& row :
         cursor.rows(QStringLiteral("SELECT name, type FROM pragma_table_info('advance_payments_previous')"))) {
        const QString column = row.value(0).toString();
        if (!current_columns.contains(column)) {
            // The declared type is kept only when it is a plain type name.
            const QString type = row.value(1).toString();
            // The type text cannot be bound and goes into the statement as it stands. When it does
            // not match, the column is added without a type, and its values are still copied.
            const bool plain_type = kPlainTypeName.match(type).hasMatch();
            cursor.execute(QStringLiteral("ALTER TABLE advance_payments ADD COLUMN %1 %2")
                               .arg(quote_identifier(column), plain_type ? type : QString()));
        }
        quoted.append(quote_identifier(column));
    }
    const QString list = quoted.join(QStringLiteral(", "));
    // %1 fills both lists, so values are matched by name even where the two tables order their
    // columns differently. The id is copied like any other column, so each payment keeps its own.
    cursor.execute(
        QStringLiteral("INSERT INTO advance_payments (%1) SELECT %1 FROM advance_payments_previous").arg(list));
    cursor.execute(QStringLiteral("DROP TABLE advance_payments_previous"));
    // Ids of deleted payments are never handed out again.
    cursor.execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'advance_payments'"));
    // The larger of the highest id in use and the old counter wins. With a highest id of 12 and a
    // counter of 20 the row stores 20 and the next payment gets 21. An emptied table still yields
    // one row, since an aggregate without GROUP BY does, and the counter of 20 survives there too.
    cursor.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT 'advance_payments', "
                                  "MAX(COALESCE(MAX(id), 0), COALESCE(?, 0)) "
                                  "FROM advance_payments"),
                   {last_id});
}

void keep_advances_on_delete(Db& cursor)
{
    // Once rebuilt, the table no longer meets this test, so later starts stop here without
    // writing. If the rebuild fails, its savepoint brings the old table back under its name, and
    // the next start tries again.
    if (!deletes_erase_advances(cursor)) return;
    if (run_in_savepoint(cursor, QStringLiteral("advance_payments: keep payments of deleted records"),
                         rebuild_advance_payments)) {
        migration_log().info(
            QStringLiteral("advance_payments rebuilt: deleting a patient, report or sample now keeps its payments"));
    }
}

// The receipt that deducted an advance, kept on the advance itself: the report that joins them
// may be deleted later. An older table gains the column, each advance tied to the first receipt
// that billed its report after it was taken; only a missing column opens a write.
void add_advance_receipt_link(Db& cursor)
{
    const QStringList existing = column_names(cursor, QStringLiteral("advance_payments"));
    if (existing.isEmpty() || existing.contains(QLatin1String("receipt_id"))) return;
    // Column and backfill share one savepoint. If the column could stay after a failed UPDATE, the
    // test above would see it at the next start and the advances would remain unlinked. For an
    // advance taken at 10:00, with receipts 3 at 09:00, 8 at 11:00 and 9 at 12:00 billing its
    // report, receipt 3 is filtered out and MIN gives 8; with no later receipt the link stays
    // NULL.
    run_in_savepoint(cursor, QStringLiteral("advance_payments: receipt_id"),
                     execute_all({QStringLiteral("ALTER TABLE advance_payments ADD COLUMN receipt_id INTEGER "
                                                 "REFERENCES receipts(id) ON DELETE SET NULL"),
                                  QStringLiteral("UPDATE advance_payments SET receipt_id = (SELECT MIN(ri.receipt_id) "
                                                 "FROM receipt_items ri JOIN receipts rc ON rc.id = ri.receipt_id "
                                                 "WHERE ri.report_id = advance_payments.report_id "
                                                 "AND rc.created_at >= advance_payments.created_at) "
                                                 "WHERE report_id IS NOT NULL")}));
}

// The upgrade list, built on the first call and kept for the life of the program. One failed step
// makes the whole list run again, so an entry has to be harmless where it has already taken
// effect: columns are looked up first, updates match only rows still in the old form, settings are
// inserted only when missing, and the unique index uses IF NOT EXISTS.
const QList<MigrationStep>& migration_steps()
{
    // Order carries meaning: password_salt is added before the two updates that fill it and salt
    // from each other, samples.sample_id before its unique index, and test_parameters,
    // report_parameters and invoice_templates are created before columns are added to them. The
    // added columns with REFERENCES carry no default, since SQLite with foreign keys enforced
    // accepts such a column only when it defaults to NULL.
    static const QList<MigrationStep> steps = {
        {QStringLiteral("pathologists: is_default"),
         add_columns(QStringLiteral("pathologists"),
                     {{QStringLiteral("is_default"),
                       QStringLiteral("ALTER TABLE pathologists ADD COLUMN is_default INTEGER DEFAULT 0")}})},
        {QStringLiteral("users: active"),
         add_columns(
             QStringLiteral("users"),
             {{QStringLiteral("active"), QStringLiteral("ALTER TABLE users ADD COLUMN active INTEGER DEFAULT 1")}})},
        {QStringLiteral("users: password_salt"),
         add_columns(QStringLiteral("users"),
                     {{QStringLiteral("password_salt"),
                       QStringLiteral("ALTER TABLE users ADD COLUMN password_salt TEXT NOT NULL DEFAULT ''")}})},
        {QStringLiteral("users: full_name"),
         add_columns(QStringLiteral("users"),
                     {{QStringLiteral("full_name"),
                       QStringLiteral("ALTER TABLE users ADD COLUMN full_name TEXT DEFAULT ''")}})},
        {QStringLiteral("users: email"),
         add_columns(
             QStringLiteral("users"),
             {{QStringLiteral("email"), QStringLiteral("ALTER TABLE users ADD COLUMN email TEXT DEFAULT ''")}})},
        {QStringLiteral("users: phone"),
         add_columns(
             QStringLiteral("users"),
             {{QStringLiteral("phone"), QStringLiteral("ALTER TABLE users ADD COLUMN phone TEXT DEFAULT ''")}})},
        {QStringLiteral("users: salt copies"),
         execute_all(
             {QStringLiteral("UPDATE users SET password_salt = salt WHERE password_salt = '' AND salt != ''"),
              QStringLiteral("UPDATE users SET salt = password_salt WHERE salt = '' AND password_salt != ''")})},
        {QStringLiteral("users: permissions_json"),
         add_columns(QStringLiteral("users"),
                     {{QStringLiteral("permissions_json"),
                       QStringLiteral("ALTER TABLE users ADD COLUMN permissions_json TEXT DEFAULT '{}'")}})},
        {QStringLiteral("users: roles"),
         execute_all({QStringLiteral("UPDATE users SET role = 'super_admin' WHERE role IN ('admin', 'Admin')")})},
        {QStringLiteral("patients: title, age, address, collector_id"),
         add_columns(
             QStringLiteral("patients"),
             {{QStringLiteral("title"), QStringLiteral("ALTER TABLE patients ADD COLUMN title TEXT DEFAULT ''")},
              {QStringLiteral("age"), QStringLiteral("ALTER TABLE patients ADD COLUMN age INTEGER")},
              {QStringLiteral("address"), QStringLiteral("ALTER TABLE patients ADD COLUMN address TEXT")},
              {QStringLiteral("collector_id"),
               QStringLiteral("ALTER TABLE patients ADD COLUMN collector_id INTEGER REFERENCES sample_collectors(id) "
                              "ON DELETE SET NULL")}})},
        {QStringLiteral("sample_collectors: table"), create_table(QStringLiteral("sample_collectors"))},
        {QStringLiteral("samples: collector_id"),
         add_columns(QStringLiteral("samples"),
                     {{QStringLiteral("collector_id"),
                       QStringLiteral("ALTER TABLE samples ADD COLUMN collector_id INTEGER REFERENCES "
                                      "sample_collectors(id) ON DELETE SET NULL")}})},
        {QStringLiteral("samples: doctor_id"),
         add_columns(
             QStringLiteral("samples"),
             {{QStringLiteral("doctor_id"),
               QStringLiteral(
                   "ALTER TABLE samples ADD COLUMN doctor_id INTEGER REFERENCES doctors(id) ON DELETE SET NULL")}})},
        {QStringLiteral("samples: sample_id"),
         add_columns(QStringLiteral("samples"),
                     {{QStringLiteral("sample_id"), QStringLiteral("ALTER TABLE samples ADD COLUMN sample_id TEXT")}})},
        {QStringLiteral("samples: unique label index"),
         execute_all(
             {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS idx_samples_sample_id ON samples(sample_id)")})},
        {QStringLiteral("reports: referral_doctor_id"),
         add_columns(QStringLiteral("reports"),
                     {{QStringLiteral("referral_doctor_id"),
                       QStringLiteral("ALTER TABLE reports ADD COLUMN referral_doctor_id INTEGER REFERENCES "
                                      "doctors(id) ON DELETE SET NULL")}})},
        {QStringLiteral("test_parameters: table"), create_table(QStringLiteral("test_parameters"))},
        {QStringLiteral("test_parameters: parameter_group"),
         add_columns(QStringLiteral("test_parameters"),
                     {{QStringLiteral("parameter_group"),
                       QStringLiteral("ALTER TABLE test_parameters ADD COLUMN parameter_group TEXT DEFAULT ''")}})},
        {QStringLiteral("report_parameters: table"), create_table(QStringLiteral("report_parameters"))},
        {QStringLiteral("report_parameters: group and interpretation"),
         add_columns(
             QStringLiteral("report_parameters"),
             {{QStringLiteral("parameter_group"),
               QStringLiteral("ALTER TABLE report_parameters ADD COLUMN parameter_group TEXT DEFAULT ''")},
              {QStringLiteral("interpretation_name"),
               QStringLiteral("ALTER TABLE report_parameters ADD COLUMN interpretation_name TEXT DEFAULT ''")},
              {QStringLiteral("interpretation_text"),
               QStringLiteral("ALTER TABLE report_parameters ADD COLUMN interpretation_text TEXT DEFAULT ''")}})},
        {QStringLiteral("receipt_items: report_id"),
         add_column_if_table_exists(
             QStringLiteral("receipt_items"),
             {QStringLiteral("report_id"), QStringLiteral("ALTER TABLE receipt_items ADD COLUMN report_id INTEGER "
                                                          "REFERENCES reports(id) ON DELETE SET NULL")})},
        {QStringLiteral("advance_payments: report_id"),
         add_column_if_table_exists(
             QStringLiteral("advance_payments"),
             {QStringLiteral("report_id"), QStringLiteral("ALTER TABLE advance_payments ADD COLUMN report_id INTEGER "
                                                          "REFERENCES reports(id) ON DELETE SET NULL")})},
        {QStringLiteral("report_tests: table"), create_table(QStringLiteral("report_tests"))},
        {QStringLiteral("activity_log: table"), create_table(QStringLiteral("activity_log"))},
        {QStringLiteral("system_settings: invoice_template_json"),
         add_columns(QStringLiteral("system_settings"),
                     {{QStringLiteral("invoice_template_json"),
                       QStringLiteral("ALTER TABLE system_settings ADD COLUMN invoice_template_json TEXT")}})},
        {QStringLiteral("report_templates: is_default"),
         add_columns(QStringLiteral("report_templates"),
                     {{QStringLiteral("is_default"),
                       QStringLiteral("ALTER TABLE report_templates ADD COLUMN is_default INTEGER DEFAULT 0")}})},
        {QStringLiteral("report_templates: feature_img_path"),
         add_columns(QStringLiteral("report_templates"),
                     {{QStringLiteral("feature_img_path"),
                       QStringLiteral("ALTER TABLE report_templates ADD COLUMN feature_img_path TEXT")}})},
        {QStringLiteral("invoice_templates: table"), create_table(QStringLiteral("invoice_templates"))},
        {QStringLiteral("diagnostic_tests: report_type, report_config"),
         add_columns(
             QStringLiteral("diagnostic_tests"),
             {{QStringLiteral("report_type"),
               QStringLiteral("ALTER TABLE diagnostic_tests ADD COLUMN report_type TEXT DEFAULT 'reference_range'")},
              {QStringLiteral("report_config"),
               QStringLiteral("ALTER TABLE diagnostic_tests ADD COLUMN report_config TEXT DEFAULT '{}'")}})},
        {QStringLiteral("every table: obsolete lab_id"), drop_obsolete_lab_id},
        {QStringLiteral("gdrive_tokens: table"), create_table(QStringLiteral("gdrive_tokens"))},
        {QStringLiteral("app_settings: phone default"), seed_phone_default},
        {QStringLiteral("app_settings: AI defaults"), seed_ai_defaults},
        {QStringLiteral("report_templates: cloud and image columns"),
         add_template_cloud_columns(QStringLiteral("report_templates"))},
        {QStringLiteral("invoice_templates: cloud and image columns"),
         add_template_cloud_columns(QStringLiteral("invoice_templates"))},
        {QStringLiteral("patients and samples: search index"), rebuild_search_index},
    };
    return steps;
}

// Takes the steps one after another without stopping at a failure, so one bad table does not keep
// the others from being upgraded in the same start. The version passed in is only for the message.
void run_steps(Db& cursor, int version)
{
    int failed = 0;
    for (const MigrationStep& step : migration_steps()) {
        if (!run_in_savepoint(cursor, step.subject, step.run)) ++failed;
    }
    if (failed == 0) {
        cursor.execute(QStringLiteral("PRAGMA user_version = %1").arg(TARGET_VERSION));
    } else {
        migration_log().error(
            QStringLiteral(
                "%1 migration step(s) failed; the schema version stays at %2 so they run again at the next start")
                .arg(failed)
                .arg(version));
    }
}

struct IndexDefinition {
    const char* name;
    const char* table;
    const char* columns;
};

// Write the names in lower case, as they are compared with lower(name). Presence is judged by name
// only: changing the columns of an entry here does nothing to a database that already has an index
// of that name.
constexpr IndexDefinition kIndexes[] = {
    {"idx_reports_patient_id", "reports", "patient_id"},
    {"idx_reports_test_id", "reports", "test_id, created_at"},
    {"idx_reports_date", "reports", "report_date"},
    {"idx_reports_created", "reports", "created_at, test_id"},
    {"idx_reports_doctor", "reports", "referral_doctor_id"},
    {"idx_samples_patient_id", "samples", "patient_id"},
    {"idx_samples_doctor_id", "samples", "doctor_id, patient_id"},
    {"idx_samples_collector_id", "samples", "collector_id"},
    {"idx_samples_status", "samples", "status, collection_date, created_at"},
    {"idx_samples_collected", "samples", "collection_date, created_at"},
    {"idx_patients_name", "patients", "first_name, last_name"},
    {"idx_patients_phone", "patients", "phone"},
    {"idx_patients_collector", "patients", "collector_id"},
    {"idx_receipts_patient_id", "receipts", "patient_id"},
    {"idx_receipts_date", "receipts", "created_at"},
    {"idx_receipts_status", "receipts", "payment_status"},
    {"idx_receipt_items_report_id", "receipt_items", "report_id"},
    {"idx_receipt_items_receipt_id", "receipt_items", "receipt_id"},
    {"idx_advance_report_id", "advance_payments", "report_id"},
    {"idx_advance_patient_id", "advance_payments", "patient_id"},
    {"idx_advance_status", "advance_payments", "status"},
    {"idx_advance_sample_id", "advance_payments", "sample_id"},
    // The advances list reads them newest first; without it every read sorts the whole table.
    {"idx_advance_created", "advance_payments", "created_at"},
    {"idx_report_tests_test_id", "report_tests", "test_id"},
    {"idx_report_params_report_id", "report_parameters", "report_id"},
    {"idx_test_params_test_id", "test_parameters", "test_id"},
    {"idx_doctors_clinic_id", "doctors", "clinic_id"},
    {"idx_sample_tests_test_id", "sample_tests", "test_id"},
    {"idx_diag_tests_category_id", "diagnostic_tests", "category_id"},
    {"idx_diag_tests_name", "diagnostic_tests", "name"},
    {"idx_activity_log_timestamp", "activity_log", "timestamp"},
    {"idx_users_username", "users", "username"},
    {"idx_users_role", "users", "role"},
    {"idx_report_templates_default", "report_templates", "is_default"},
    {"idx_invoice_templates_default", "invoice_templates", "is_default"},
};

}  // namespace

void _create_indexes(Db& cursor)
{
    // Only a missing index opens a write: an up-to-date database starts under another writer's lock.
    QSet<QString> present;
    for (const Row& row : cursor.rows(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'index'")))
        present.insert(row.value(0).toString());
    for (const IndexDefinition& index : kIndexes) {
        if (present.contains(QLatin1String(index.name))) continue;
        const QString statement =
            QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                .arg(QLatin1String(index.name), QLatin1String(index.table), QLatin1String(index.columns));
        // A savepoint for each index: where a table or column is missing, only that index is left
        // out with a logged error, and the next start tries it again, as its name is still not
        // present.
        run_in_savepoint(cursor, QStringLiteral("index ") + QLatin1String(index.name), execute_all({statement}));
    }
}

void refuse_newer_schema(Db& cursor)
{
    const int version = cursor.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (version <= TARGET_VERSION) return;
    throw DatabaseError(QStringLiteral("This database was written by a newer version of Corvun (database version %1); "
                                       "this program knows versions up to %2. Install the newer version to open it; "
                                       "the file has been left unchanged.")
                            .arg(version)
                            .arg(TARGET_VERSION));
}

namespace {

// An older table of share links lacks the mark of an edited report; only a missing column opens
// a write.
void add_share_link_stale_mark(Db& cursor)
{
    const QStringList existing = column_names(cursor, QStringLiteral("report_share_links"));
    if (existing.isEmpty() || existing.contains(QLatin1String("stale"))) return;
    // Rows already in the table read 0, that is, not stale. The default is required: SQLite
    // rejects an added NOT NULL column without a non-null one.
    run_in_savepoint(
        cursor, QStringLiteral("report_share_links: stale"),
        execute_all({QStringLiteral("ALTER TABLE report_share_links ADD COLUMN stale INTEGER NOT NULL DEFAULT 0")}));
}

// An older reports table lacks the mark of a report whose signers were all deleted. Old programs
// ignore the column; only a missing column opens a write.
void add_report_signers_deleted_mark(Db& cursor)
{
    const QStringList existing = column_names(cursor, QStringLiteral("reports"));
    if (existing.isEmpty() || existing.contains(QLatin1String("signers_deleted"))) return;
    // No default and no NOT NULL: reports stored before the column existed read NULL here, which
    // stays distinguishable from a stored 0.
    run_in_savepoint(cursor, QStringLiteral("reports: signers_deleted"),
                     execute_all({QStringLiteral("ALTER TABLE reports ADD COLUMN signers_deleted INTEGER")}));
}

}  // namespace

// Expects the schema script to have run before it, as bring_database_up_to_date arranges. Failures
// in the parts that run at every version are logged but do not affect the version stamp; those
// parts test the tables again at the next start.
void _run_migrations(Db& cursor)
{
    const int version = cursor.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    // At every version, before the rebuild below, which carries the column over.
    add_advance_receipt_link(cursor);
    // Runs at every version: a database stamped by an older release may still cascade.
    keep_advances_on_delete(cursor);
    // At every version too: files of this version were stamped before links could go stale.
    add_share_link_stale_mark(cursor);
    if (version < TARGET_VERSION) run_steps(cursor, version);
    // At every version too, last: files of this version were stamped before the mark existed.
    add_report_signers_deleted_mark(cursor);
    // At every version too: the rebuild above, or an older release, may have left an index out.
    _create_indexes(cursor);
}
