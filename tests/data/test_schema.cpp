/*
 * Builds real database files and checks what start-up makes of them: the tables, indexes and
 * settings, the foreign key actions, the constraints, and the behaviour when the schema cannot be
 * applied. Every test run gets its own temporary directory, so no rows carry over from one run to
 * the next. Tests that need linked rows call fill_one_of_everything first, and their data rows
 * rely on the ids it inserts. Two tests compare database snapshots to show that nothing changed.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "data/local_db.h"
#include "data/schema.h"
#include "support/database_snapshot.h"
#include "support/temp_app_data.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// QtTest runs the private slots as tests. A slot ending in _data feeds the slot of the same name
// without that ending, which then runs once for every row.
class SchemaTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init and cleanup around every data row, not just once around each test
    // function.
    void init();
    void cleanup();

    void first_start_builds_the_current_database();
    void second_start_changes_nothing();
    void tables_have_their_columns_in_order_data();
    void tables_have_their_columns_in_order();
    void deletes_follow_the_foreign_key_actions_data();
    void deletes_follow_the_foreign_key_actions();
    void constraints_refuse_bad_rows_data();
    void constraints_refuse_bad_rows();
    void schema_failure_stops_start_up_data();
    void schema_failure_stops_start_up();

private:
    // Valid only between init and cleanup, because it dereferences dir_. The file itself does not
    // exist until a test creates it.
    QString path() const { return dir_->filePath(QStringLiteral("lab.db")); }
    void fill_one_of_everything(Db& conn);

    // Held by pointer so that the directory can be replaced for every run. Destroying the object
    // deletes the directory with its contents.
    std::unique_ptr<QTemporaryDir> dir_;
};

// The new directory is empty, so the first LocalDatabase opened on path() has to create its file.
void SchemaTest::init() { dir_ = std::make_unique<QTemporaryDir>(); }
// The databases are locals of the test functions, so they are already closed when the directory is
// deleted here.
void SchemaTest::cleanup() { dir_.reset(); }

void SchemaTest::first_start_builds_the_current_database()
{
    // Guards the premise of the test: with a file already there, the checks below would not
    // describe a first start.
    QVERIFY(!QFile::exists(path()));
    LocalDatabase db(path());
    Db& conn = db.get_connection();
    QVERIFY(QFile::exists(path()));
    // The number is written out here, so a change of schema version has to be made in this test as
    // well.
    QCOMPARE(conn.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 12);
    QCOMPARE(conn.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    // SQLite keeps this setting per connection, not in the file. With it off, the ON DELETE
    // actions and parent checks tested further down would not take effect.
    QCOMPARE(conn.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    // Start-up must finish its own transaction. One left open would swallow the caller's first
    // writes and could hold a lock on the file.
    QVERIFY(!conn.in_transaction());

    QStringList tables;
    // In a new file the rowid order is the order of creation, so moving a table within the schema
    // changes this list. sqlite_sequence is left out because SQLite adds it by itself for
    // AUTOINCREMENT columns.
    for (const Row& row : conn.rows(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type='table' AND name != 'sqlite_sequence' ORDER BY rowid"))) {
        tables.append(row.value(0).toString());
    }
    // The names after patient_search and sample_search that end in _data, _idx, _content, _docsize
    // and _config are made by SQLite's full-text module for its own storage. One search table
    // therefore adds six entries here.
    const QStringList expected = {QStringLiteral("users"),
                                  QStringLiteral("patients"),
                                  QStringLiteral("test_categories"),
                                  QStringLiteral("diagnostic_tests"),
                                  QStringLiteral("reports"),
                                  QStringLiteral("report_templates"),
                                  QStringLiteral("invoice_templates"),
                                  QStringLiteral("app_settings"),
                                  QStringLiteral("pathologists"),
                                  QStringLiteral("clinics"),
                                  QStringLiteral("doctors"),
                                  QStringLiteral("collection_centers"),
                                  QStringLiteral("sample_collectors"),
                                  QStringLiteral("samples"),
                                  QStringLiteral("sample_tests"),
                                  QStringLiteral("report_pathologists"),
                                  QStringLiteral("report_samples"),
                                  QStringLiteral("report_tests"),
                                  QStringLiteral("header_footer_settings"),
                                  QStringLiteral("system_settings"),
                                  QStringLiteral("deletion_log"),
                                  QStringLiteral("receipts"),
                                  QStringLiteral("receipt_items"),
                                  QStringLiteral("advance_payments"),
                                  QStringLiteral("activity_log"),
                                  QStringLiteral("report_share_links"),
                                  QStringLiteral("test_parameters"),
                                  QStringLiteral("report_parameters"),
                                  QStringLiteral("gdrive_tokens"),
                                  QStringLiteral("patient_search"),
                                  QStringLiteral("patient_search_data"),
                                  QStringLiteral("patient_search_idx"),
                                  QStringLiteral("patient_search_content"),
                                  QStringLiteral("patient_search_docsize"),
                                  QStringLiteral("patient_search_config"),
                                  QStringLiteral("sample_search"),
                                  QStringLiteral("sample_search_data"),
                                  QStringLiteral("sample_search_idx"),
                                  QStringLiteral("sample_search_content"),
                                  QStringLiteral("sample_search_docsize"),
                                  QStringLiteral("sample_search_config")};
    QCOMPARE(tables, expected);

    // The prefix picks out the indexes the schema names itself. Those SQLite creates for UNIQUE
    // and PRIMARY KEY start with sqlite_autoindex_ and are not counted, so adding a named index
    // means raising the number below.
    const QList<Row> indexes = conn.rows(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND name LIKE 'idx\\_%' ESCAPE '\\'"));
    QCOMPARE(indexes.size(), 36);
    // The count above would not notice an index that lost its uniqueness, so this one is checked
    // separately. The column name is quoted because UNIQUE is an SQL keyword.
    QCOMPARE(conn.scalar(QStringLiteral(
                             "SELECT \"unique\" FROM pragma_index_list('samples') WHERE name='idx_samples_sample_id'"))
                 .toInt(),
             1);

    QList<QPair<QString, QString>> settings;
    // Sorted by rowid, so the order in which the defaults are inserted is compared too, along with
    // their number.
    for (const Row& row : conn.rows(QStringLiteral("SELECT key, value FROM app_settings ORDER BY rowid"))) {
        settings.append({row.value(0).toString(), row.value(1).toString()});
    }
    const QList<QPair<QString, QString>> expected_settings = {
        {QStringLiteral("phone_country_code"), QStringLiteral("+91")},
        {QStringLiteral("ai_mode"), QStringLiteral("none")},
        {QStringLiteral("ai_custom_provider"), QString()},
        {QStringLiteral("ai_custom_api_key"), QString()},
        {QStringLiteral("ai_custom_model"), QString()},
        {QStringLiteral("ai_custom_endpoint"), QString()}};
    QCOMPARE(settings, expected_settings);
}

void SchemaTest::second_start_changes_nothing()
{
    QStringList before;
    {
        // The scope ends the first connection, so the next LocalDatabase goes through a whole
        // start-up on an existing file. The rows are added first so that this start-up meets data
        // and not just empty tables.
        LocalDatabase db(path());
        fill_one_of_everything(db.get_connection());
        before = database_snapshot(db.get_connection());
    }
    LocalDatabase again(path());
    QCOMPARE(database_snapshot(again.get_connection()), before);
    // Running the script itself once more is just as harmless.
    again.get_connection().execute_script(SCHEMA_SQL);
    // Here the script ran directly on the open connection, without the rest of start-up, so it
    // must itself cope with tables and rows that already exist.
    QCOMPARE(database_snapshot(again.get_connection()), before);
}

// Ten tables are listed. A changed column in another table does not fail this test, so a table
// whose column order matters needs a row of its own.
void SchemaTest::tables_have_their_columns_in_order_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("users") << "users"
                           << QStringList{"id",     "username",   "password_hash", "salt",  "password_salt",
                                          "role",   "full_name",  "email",         "phone", "permissions_json",
                                          "active", "created_at", "last_login"};
    QTest::newRow("patients") << "patients" << QStringList{"id",    "title",   "first_name",   "last_name",
                                                           "dob",   "age",     "gender",       "phone",
                                                           "email", "address", "collector_id", "created_at"};
    QTest::newRow("samples") << "samples" << QStringList{"id",           "sample_id", "patient_id",   "center_id",
                                                         "collector_id", "doctor_id", "collected_by", "collection_date",
                                                         "status",       "notes",     "created_at"};
    QTest::newRow("report_templates")
        << "report_templates"
        << QStringList{"id",         "name",          "header_img_path", "footer_img_path",    "styling",
                       "is_default", "is_active",     "created_at",      "updated_at",         "feature_img_path",
                       "cloud_id",   "cloud_version", "source",          "cloud_thumbnail_url"};
    // The same fourteen columns as report_templates in another order: feature_img_path is
    // thirteenth here and tenth there. Code that reads columns by position cannot treat the two
    // tables alike.
    QTest::newRow("invoice_templates") << "invoice_templates" << QStringList{"id",
                                                                             "name",
                                                                             "header_img_path",
                                                                             "footer_img_path",
                                                                             "styling",
                                                                             "is_default",
                                                                             "is_active",
                                                                             "created_at",
                                                                             "updated_at",
                                                                             "cloud_id",
                                                                             "cloud_version",
                                                                             "source",
                                                                             "feature_img_path",
                                                                             "cloud_thumbnail_url"};
    QTest::newRow("test_parameters")
        << "test_parameters"
        << QStringList{"id",   "test_id",       "parameter_name",  "reference_low", "reference_high",
                       "unit", "display_order", "parameter_group", "created_at"};
    QTest::newRow("report_parameters") << "report_parameters" << QStringList{"id",
                                                                             "report_id",
                                                                             "parameter_name",
                                                                             "result_value",
                                                                             "reference_range",
                                                                             "unit",
                                                                             "is_abnormal",
                                                                             "test_id",
                                                                             "test_name",
                                                                             "parameter_group",
                                                                             "interpretation_name",
                                                                             "interpretation_text"};
    QTest::newRow("advance_payments") << "advance_payments"
                                      << QStringList{"id",     "patient_id",   "report_id",    "sample_id",
                                                     "amount", "payment_mode", "payment_date", "notes",
                                                     "status", "created_at",   "receipt_id"};
    QTest::newRow("gdrive_tokens") << "gdrive_tokens"
                                   << QStringList{"id", "encrypted_tokens", "account_email", "connected", "updated_at"};
    QTest::newRow("report_share_links") << "report_share_links"
                                        << QStringList{"report_id", "public_link", "file_id", "uploaded_at", "stale"};
}

void SchemaTest::tables_have_their_columns_in_order()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    LocalDatabase db(path());
    // Comparing whole lists catches a missing, added, renamed or moved column alike.
    QCOMPARE(table_columns(db.get_connection(), table), columns);
}

// One row in every table, linked to each other, so a delete shows every ON DELETE action.
void SchemaTest::fill_one_of_everything(Db& conn)
{
    // Foreign keys are enforced, so parents are inserted before the rows that name them. Test 901
    // is the one reports.test_id names, while 902 is tied to the report only through report_tests,
    // so 902 can be deleted and 901 cannot. Payment 1 hangs on the report and payment 2 on the
    // sample, which lets each link be checked alone. The fixed ids must be free in a new database;
    // an id already in use would make the script fail.
    conn.execute_script(QStringLiteral(R"sql(
        INSERT INTO users (id, username, password_hash) VALUES (1, 'ana', 'h');
        INSERT INTO collection_centers (id, name) VALUES (1, 'North');
        INSERT INTO sample_collectors (id, first_name, center_id) VALUES (1, 'Ravi', 1);
        INSERT INTO patients (id, first_name, last_name, collector_id) VALUES (1, 'Mira', 'Sen', 1);
        INSERT INTO test_categories (id, name) VALUES (901, 'Haematology');
        INSERT INTO diagnostic_tests (id, category_id, name) VALUES (901, 901, 'CBC'), (902, 901, 'ESR');
        INSERT INTO test_parameters (test_id, parameter_name) VALUES (901, 'Haemoglobin'), (902, 'ESR');
        INSERT INTO clinics (id, name) VALUES (1, 'City Clinic');
        INSERT INTO doctors (id, name, clinic_id) VALUES (1, 'Dr Rao', 1);
        INSERT INTO pathologists (id, name) VALUES (1, 'Dr Iyer');
        INSERT INTO samples (id, sample_id, patient_id, center_id, collector_id, doctor_id, collected_by, collection_date)
            VALUES (1, 'S-1', 1, 1, 1, 1, 'Ravi', '2026-12-01');
        INSERT INTO sample_tests (sample_id, test_id) VALUES (1, 901), (1, 902);
        INSERT INTO reports (id, patient_id, test_id, report_date, created_by, referral_doctor_id) VALUES (1, 1, 901, '2026-12-01', 1, 1);
        INSERT INTO report_tests (report_id, test_id) VALUES (1, 901), (1, 902);
        INSERT INTO report_parameters (report_id, parameter_name, test_id) VALUES (1, 'Haemoglobin', 901);
        INSERT INTO report_pathologists (report_id, pathologist_id) VALUES (1, 1);
        INSERT INTO report_samples (report_id, sample_id) VALUES (1, 1);
        INSERT INTO receipts (id, receipt_number, patient_id, patient_name_snapshot) VALUES (1, 'R-1', 1, 'Mira Sen');
        INSERT INTO receipt_items (receipt_id, test_id, report_id, test_name_snapshot) VALUES (1, 902, 1, 'ESR');
        INSERT INTO advance_payments (id, patient_id, report_id, amount) VALUES (1, 1, 1, 500.0);
        INSERT INTO advance_payments (id, patient_id, sample_id, amount) VALUES (2, 1, 1, 200.0);
        INSERT INTO activity_log (user_id, username, action) VALUES (1, 'ana', 'login');
        INSERT INTO report_share_links (report_id, public_link, file_id) VALUES (1, 'https://link.test/1', 'f1');
    )sql"));
}

// A row holds the deletion to run, a query that returns a single value, and that value as text.
void SchemaTest::deletes_follow_the_foreign_key_actions_data()
{
    QTest::addColumn<QString>("deletion");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");
    const QString patient = QStringLiteral("DELETE FROM patients WHERE id = 1");
    QTest::newRow("patient: samples go") << patient << "SELECT COUNT(*) FROM samples"
                                         << "0";
    // Counts cannot be negative, so a sum of 0 proves that both link tables are empty.
    QTest::newRow("patient: sample links go")
        << patient << "SELECT (SELECT COUNT(*) FROM sample_tests) + (SELECT COUNT(*) FROM report_samples)"
        << "0";
    QTest::newRow("patient: reports and their rows go")
        << patient
        << "SELECT (SELECT COUNT(*) FROM reports) + (SELECT COUNT(*) FROM report_parameters) + (SELECT COUNT(*) FROM "
           "report_tests)"
           " + (SELECT COUNT(*) FROM report_pathologists)"
        << "0";
    // In SQL, joining NULL to text gives NULL, so COALESCE spells it out as a word. Before the
    // deletion the query would give "1 1 null 500.0, 1 null 1 200.0"; afterwards the three links
    // are gone and only the amounts remain. The inner ORDER BY puts payment 1 first.
    QTest::newRow("patient: payments stay, unlinked")
        << patient
        << "SELECT group_concat(COALESCE(patient_id, 'null') || ' ' || COALESCE(report_id, 'null') || ' ' || "
           "COALESCE(sample_id, 'null') || ' ' || amount, ', ')"
           " FROM (SELECT * FROM advance_payments ORDER BY id)"
        << "null null null 500.0, null null null 200.0";
    // The receipt carries the patient's name as its own text, so it stays readable once the link
    // is cleared.
    QTest::newRow("patient: receipt stays unlinked")
        << patient << "SELECT COALESCE(patient_id, 'null') || ' ' || patient_name_snapshot FROM receipts"
        << "null Mira Sen";
    // The patient's deletion reaches this item in two steps: the report goes with the patient, and
    // the item's report_id is cleared because the report went.
    QTest::newRow("patient: receipt item stays unlinked")
        << patient << "SELECT COALESCE(report_id, 'null') || ' ' || test_name_snapshot FROM receipt_items"
        << "null ESR";

    // Deletes the report alone. The patient stays, so what these rows see is caused by the
    // report's own foreign keys.
    const QString report = QStringLiteral("DELETE FROM reports WHERE id = 1");
    QTest::newRow("report: payment stays, unlinked")
        << report << "SELECT COALESCE(report_id, 'null') || ' ' || amount FROM advance_payments WHERE id = 1"
        << "null 500.0";
    QTest::newRow("report: parameters go") << report << "SELECT COUNT(*) FROM report_parameters"
                                           << "0";
    // The link keeps the id of a report that no longer exists. This works only while report_id is
    // not an enforced foreign key to reports; adding one would refuse the deletion or change this
    // row.
    QTest::newRow("report: its share link stays")
        << report << "SELECT report_id || ' ' || public_link FROM report_share_links"
        << "1 https://link.test/1";
    // Uses payment 2, the one filled in with a sample. Payment 1 has no sample from the start and
    // would prove nothing.
    QTest::newRow("sample: payment stays, unlinked")
        << "DELETE FROM samples WHERE id = 1"
        << "SELECT COALESCE(sample_id, 'null') || ' ' || amount FROM advance_payments WHERE id = 2"
        << "null 200.0";

    // Test 902 can be deleted because no report names it in reports.test_id. The same statement
    // for 901 is refused, as the constraint rows below show.
    const QString second_test = QStringLiteral("DELETE FROM diagnostic_tests WHERE id = 902");
    QTest::newRow("test: its parameters go")
        << second_test << "SELECT COUNT(*) FROM test_parameters WHERE test_id = 902"
        << "0";
    QTest::newRow("test: its links go") << second_test
                                        << "SELECT (SELECT COUNT(*) FROM sample_tests WHERE test_id = 902) + (SELECT "
                                           "COUNT(*) FROM report_tests WHERE test_id = 902)"
                                        << "0";
    QTest::newRow("test: receipt item unlinked") << second_test << "SELECT COALESCE(test_id, 'null') FROM receipt_items"
                                                 << "null";
    // The report is first pointed at 902, since a test that a report names cannot be deleted. The
    // parameter must still say 901 afterwards, so report_parameters.test_id outlives its test,
    // unlike receipt_items.test_id, which is cleared.
    QTest::newRow("test: report parameter keeps id") << "DELETE FROM report_tests WHERE test_id = 901; UPDATE reports "
                                                        "SET test_id = 902; DELETE FROM diagnostic_tests WHERE id = 901"
                                                     << "SELECT test_id FROM report_parameters"
                                                     << "901";
    // The filled data has one sample and one report, so the join gives a single line. Had the
    // deletion removed either row, the join would be empty, so this also proves that both survive.
    QTest::newRow("doctor") << "DELETE FROM doctors"
                            << "SELECT COALESCE(s.doctor_id, 'null') || ' ' || COALESCE(r.referral_doctor_id, 'null') "
                               "FROM samples s, reports r"
                            << "null null";
    QTest::newRow("clinic") << "DELETE FROM clinics"
                            << "SELECT COALESCE(clinic_id, 'null') FROM doctors"
                            << "null";
    // A centre is named both by collectors and by samples, and both links must be cleared.
    QTest::newRow("centre") << "DELETE FROM collection_centers"
                            << "SELECT COALESCE(c.center_id, 'null') || ' ' || COALESCE(s.center_id, 'null') FROM "
                               "sample_collectors c, samples s"
                            << "null null";
    QTest::newRow("collector") << "DELETE FROM sample_collectors"
                               << "SELECT COALESCE(p.collector_id, 'null') || ' ' || COALESCE(s.collector_id, 'null') "
                                  "FROM patients p, samples s"
                               << "null null";
    // Both tests must remain, now without a category. The filter on names keeps the count to the
    // two tests filled in, whatever others the database holds.
    QTest::newRow("category")
        << "DELETE FROM test_categories"
        << "SELECT COUNT(*) FROM diagnostic_tests WHERE category_id IS NULL AND name IN ('CBC', 'ESR')"
        << "2";
    // The log entry and the report outlive the user who made them; only the link to the user is
    // cleared.
    QTest::newRow("user")
        << "DELETE FROM users"
        << "SELECT COALESCE(r.created_by, 'null') || ' ' || COALESCE(a.user_id, 'null') FROM reports r, activity_log a"
        << "null null";
    // Only the row linking report and pathologist goes here. It has no meaning without both sides,
    // so it is removed, not cleared.
    QTest::newRow("pathologist") << "DELETE FROM pathologists"
                                 << "SELECT COUNT(*) FROM report_pathologists"
                                 << "0";
    QTest::newRow("receipt") << "DELETE FROM receipts"
                             << "SELECT COUNT(*) FROM receipt_items"
                             << "0";
}

void SchemaTest::deletes_follow_the_foreign_key_actions()
{
    QFETCH(QString, deletion);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    LocalDatabase db(path());
    Db& conn = db.get_connection();
    fill_one_of_everything(conn);
    // Run as a script because one of the rows holds three statements.
    conn.execute_script(deletion);
    // The value is turned into text, so counts and joined strings share one kind of expected
    // value.
    QCOMPARE(conn.scalar(check).toString(), expected);
}

// Every statement runs against the filled database, and most of them clash with a row that
// fill_one_of_everything inserted. Changing a name or id there can make a statement valid and its
// row fail.
void SchemaTest::constraints_refuse_bad_rows_data()
{
    QTest::addColumn<QString>("statement");
    // Report 1 names test 901 in reports.test_id, and that link blocks the deletion where others
    // cascade or are cleared.
    QTest::newRow("test named by a report") << "DELETE FROM diagnostic_tests WHERE id = 901";
    QTest::newRow("second system_settings row") << "INSERT INTO system_settings (id) VALUES (2)";
    QTest::newRow("second gdrive_tokens row") << "INSERT INTO gdrive_tokens (id, encrypted_tokens) VALUES (2, 'x')";
    // Report 1 already has its link from the filled data, so a report can have one at most.
    QTest::newRow("second link for a report") << "INSERT INTO report_share_links (report_id) VALUES (1)";
    // The filled data has no header section, so the statement brings both rows itself. The first
    // is undone together with the second, which the snapshot comparison confirms.
    QTest::newRow("second header section")
        << "INSERT INTO header_footer_settings (section) VALUES ('header'), ('header')";
    QTest::newRow("unknown section") << "INSERT INTO header_footer_settings (section) VALUES ('sidebar')";
    QTest::newRow("unknown section type")
        << "INSERT INTO header_footer_settings (section, type) VALUES ('footer', 'video')";
    // The label S-1 is taken by the filled sample. Patient 1 exists, so the parent check is not
    // what refuses this row.
    QTest::newRow("duplicate sample label")
        << "INSERT INTO samples (sample_id, patient_id, collected_by, collection_date) VALUES ('S-1', 1, 'x', 'd')";
    QTest::newRow("duplicate username") << "INSERT INTO users (username, password_hash) VALUES ('ana', 'h')";
    QTest::newRow("duplicate category") << "INSERT INTO test_categories (name) VALUES ('Haematology')";
    QTest::newRow("duplicate receipt number")
        << "INSERT INTO receipts (receipt_number, patient_name_snapshot) VALUES ('R-1', 'x')";
    // Test 901 exists and patient 99 does not, so it is the patient link that refuses the row.
    QTest::newRow("missing parent") << "INSERT INTO reports (patient_id, test_id, report_date) VALUES (99, 901, 'd')";
}

void SchemaTest::constraints_refuse_bad_rows()
{
    QFETCH(QString, statement);
    LocalDatabase db(path());
    Db& conn = db.get_connection();
    fill_one_of_everything(conn);
    // Committed before the attempt, so the rollback below cannot take the filled rows with it.
    conn.commit();
    const QStringList before = database_snapshot(conn);
    // Passes only if a DatabaseError is thrown; a statement that succeeds, or another type of
    // exception, fails the row.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, conn.execute(statement));
    // Ends any transaction the refused statement has left open, so the snapshot shows the lasting
    // state.
    conn.rollback();
    QCOMPARE(database_snapshot(conn), before);
}

// A row with SQL in prepare sets up a database that the schema cannot be applied to. An empty one
// stands for a file that is no database at all.
void SchemaTest::schema_failure_stops_start_up_data()
{
    QTest::addColumn<QByteArray>("prepare");
    QTest::addColumn<QString>("message_part");
    // SQLite keeps tables and indexes in one namespace, and IF NOT EXISTS does not excuse a table
    // whose name an index holds. In the creation order checked above, clinics is tenth, so nine
    // tables come before the failure.
    QTest::newRow("a name taken by an index")
        << QByteArray("CREATE TABLE t (x); CREATE INDEX clinics ON t(x);") << "clinics";
    QTest::newRow("not a database") << QByteArray() << "not a database";
}

void SchemaTest::schema_failure_stops_start_up()
{
    QFETCH(QByteArray, prepare);
    QFETCH(QString, message_part);
    if (prepare.isEmpty()) {
        // The file exists and has content but lacks the header SQLite looks for. An empty file
        // would not do, since SQLite accepts that as a new database.
        write_file(path(), QByteArray(4096, 'x'));
    } else {
        // Opened through Db and not LocalDatabase, so the file holds just t and its index when
        // start-up begins.
        Db::open(path())->execute_script(QString::fromUtf8(prepare));
    }
    try {
        LocalDatabase db(path());
        // Reached only if the constructor returned normally. An exception other than DatabaseError
        // is not caught here and fails the test as well.
        QFAIL("the start-up went on");
    } catch (const DatabaseError& error) {
        // The message has to name the cause, and the text actually received is printed when it
        // does not.
        QVERIFY2(error.message().contains(message_part), qPrintable(error.message()));
    }
    // The other case has no readable database, so there are no tables to list.
    if (prepare.isEmpty()) return;
    // The tables the script made before the failing one are undone with it.
    QStringList tables;
    // Read through Db again, because a LocalDatabase would repeat the failing start-up.
    for (const Row& row :
         Db::open(path())->rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        tables.append(row.value(0).toString());
    }
    // Any schema table left behind, such as users, would make the list longer. The index named
    // clinics does not appear because the query asks for tables only.
    QCOMPARE(tables, QStringList{QStringLiteral("t")});
}

// Runs the tests without a GUI application, so no display is needed. The class is declared in a
// source file, so its generated moc code has to be included below.
QTEST_GUILESS_MAIN(SchemaTest)
#include "test_schema.moc"
