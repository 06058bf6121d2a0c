/*
 * Creates reports through the service and checks the two things each one leaves behind: a
 * committed row and a JSON summary named after the row's id. The summary is compared byte for
 * byte, and the row is read through a second connection. The failure cases block one step at a
 * time, or pass data that is refused, and expect neither row nor file to remain. They rely on the
 * first report of a new database getting id 1, which lets a test prepare or check the summary's
 * path before the report exists.
 */
#include "core/config.h"
#include "data/connection.h"
#include "support/known_account.h"
#include "support/repo_database.h"
#include "unwired/services/facade/report_service.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <memory>

namespace {

// A character outside ASCII, so the tests can tell the escaped form in the summary from the plain
// text in the row.
const QString kMicroText = QString::fromUtf8("5 \u00b5");

QString summary_path(qint64 id) { return QDir(REPORTS_DIR()).filePath(QStringLiteral("report_%1.json").arg(id)); }

}  // namespace

class TestReportService : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void create_writes_row_and_summary_data();
    void create_writes_row_and_summary();
    void summary_replaces_an_older_file();
    void failed_create_leaves_nothing_data();
    void failed_create_leaves_nothing();
    void list_shows_the_new_report();

private:
    Db& conn() { return db_->conn(); }
    Record stored_report(qint64 id)
    {
        return conn().query_one(QStringLiteral("SELECT * FROM reports WHERE id = ?"), {id}).value_or(Record{});
    }
    // The report of the example: patient 1, test 1, created by account 1, with a micro sign.
    Record example() const
    {
        return {{"patient_id", 1},
                {"test_id", 1},
                {"result_text", kMicroText},
                {"report_date", "2026-01-02"},
                {"created_by", 1}};
    }

    std::unique_ptr<RepoDatabase> db_;
};

// Fixed ids let example() name its patient and test as 1. The account and the doctor are the first
// of their kind added by the test, and the data refers to them as 1 as well.
void TestReportService::init()
{
    db_ = std::make_unique<RepoDatabase>();
    conn().execute(QStringLiteral("INSERT INTO patients (id, first_name, last_name) VALUES (1, 'Asha', 'Rao')"));
    conn().execute(QStringLiteral("INSERT INTO diagnostic_tests (id, name, price) VALUES (1, 'CBC', 300)"));
    conn().commit();
    add_known_account(conn(), QStringLiteral("amna"), QStringLiteral("staff"), QStringLiteral("{}"));
    db_->add_doctor(QStringLiteral("Dr. Khan"));
}

void TestReportService::cleanup() { db_.reset(); }

void TestReportService::create_writes_row_and_summary_data()
{
    QTest::addColumn<Record>("data");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<Record>("row");

    // The data has no result_value: the summary must still carry the key, as null, while the row
    // stores an empty string.
    QTest::newRow("micro sign, no result value")
        << example()
        << QStringLiteral(
               "{\n  \"patient_id\": 1,\n  \"test_id\": 1,\n  \"result_value\": null,\n"
               "  \"result_text\": \"5 \\u00b5\",\n  \"report_date\": \"2026-01-02\",\n"
               "  \"created_by\": 1\n}")
        << Record{{"result_value", ""}, {"result_text", kMicroText}};

    Record extra = example();
    // A file_path given by the caller must have no effect: it is missing from the expected
    // summary, and the stored path is checked against the summary's real one.
    extra.insert("file_path", "/etc/passwd");
    extra.insert("referral_doctor_id", 1);
    // The number stays a number in the summary, 12.5 without quotes, but the row holds it as the
    // text "12.5".
    extra.insert("result_value", 12.5);
    extra.insert("result_text", QString::fromUtf8("\u00b0C \"hot\"\n\U0001F600"));
    // An invalid QVariant stands for null, both in the summary and in the row.
    extra.insert("created_by", QVariant());
    QTest::newRow("file path, doctor, number, quotes and beyond the BMP")
        << extra
        << QStringLiteral(
               "{\n  \"patient_id\": 1,\n  \"test_id\": 1,\n  \"result_value\": 12.5,\n"
               "  \"result_text\": \"\\u00b0C \\\"hot\\\"\\n\\ud83d\\ude00\",\n"
               "  \"report_date\": \"2026-01-02\",\n  \"created_by\": null\n}")
        << Record{{"referral_doctor_id", 1}, {"result_value", "12.5"}, {"created_by", QVariant()}};
}

void TestReportService::create_writes_row_and_summary()
{
    QFETCH(Record, data);
    QFETCH(QString, summary);
    QFETCH(Record, row);

    const qint64 id = ReportService().create(data);

    const QString path = summary_path(id);
    // The bytes must match exactly, so key order, the indent of two spaces and the missing newline
    // at the end all count.
    QCOMPARE(read_file(path), summary.toUtf8());
    const Record stored = db_->other_connection()
                              ->query_one(QStringLiteral("SELECT * FROM reports WHERE id = ?"), {id})
                              .value_or(Record{});
    QCOMPARE(stored.value("file_path").toString(), QDir::toNativeSeparators(path));
    // Only the columns named in the data row are compared; the others are left open.
    for (auto it = row.begin(); it != row.end(); ++it) QCOMPARE(stored.value(it.key()), it.value());
    // The summary must be the only file in the folder, so a temporary file left by the write would
    // fail here.
    QCOMPARE(QDir(REPORTS_DIR()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

void TestReportService::summary_replaces_an_older_file()
{
    // The old file is far longer than the new summary. Writing over it without cutting it off
    // would leave a tail of x, which the endsWith check below would catch.
    write_file(summary_path(1), QByteArray(4096, 'x'));
    const qint64 id = ReportService().create(example());
    QCOMPARE(id, 1);
    QVERIFY(read_file(summary_path(1)).startsWith("{\n  \"patient_id\": 1,"));
    QVERIFY(read_file(summary_path(1)).endsWith("\"created_by\": 1\n}"));
}

void TestReportService::failed_create_leaves_nothing_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<Record>("data");

    Record no_date = example();
    no_date.remove("report_date");
    Record unknown_patient = example();
    unknown_patient.insert("patient_id", 99);

    // The first three rows block a step by the setup they name; the last two need no setup, as the
    // data itself is refused.
    QTest::newRow("reports folder taken by a file") << "folder_is_file" << example();
    QTest::newRow("summary name taken by a folder") << "name_is_folder" << example();
    QTest::newRow("path update refused") << "refuse_update" << example();
    QTest::newRow("no report date") << "" << no_date;
    QTest::newRow("unknown patient") << "" << unknown_patient;
}

void TestReportService::failed_create_leaves_nothing()
{
    QFETCH(QString, setup);
    QFETCH(Record, data);

    // The report made now would get id 1.
    if (setup == "folder_is_file") {
        // With a plain file under the folder's name, the folder can neither be used nor made
        // again.
        QDir(REPORTS_DIR()).removeRecursively();
        write_file(REPORTS_DIR(), "not a folder");
    } else if (setup == "name_is_folder") {
        // A folder already sits where the file report_1.json would have to go.
        QVERIFY(QDir().mkpath(summary_path(1)));
    } else if (setup == "refuse_update") {
        // The trigger fires only on an update of file_path, so the insert gets through and the
        // failure comes after it; the row already inserted must then be rolled back.
        conn().execute_script(
            QStringLiteral("CREATE TRIGGER no_path BEFORE UPDATE OF file_path ON reports "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }

    QVERIFY_THROWS_EXCEPTION(std::exception, ReportService().create(data));

    QCOMPARE(db_->other_connection()->scalar(QStringLiteral("SELECT COUNT(*) FROM reports")).toInt(), 0);
    // isFile() rather than exists(), because in the name_is_folder case a folder rightly stays at
    // this path, as the next check demands.
    QVERIFY(!QFileInfo(summary_path(1)).isFile());
    if (setup == "name_is_folder") QVERIFY(QFileInfo(summary_path(1)).isDir());
    // Skipped when the reports folder is itself a file, as there is then no folder to list.
    if (setup != "folder_is_file") QCOMPARE(QDir(REPORTS_DIR()).entryList(QDir::Files), QStringList());
}

void TestReportService::list_shows_the_new_report()
{
    QVERIFY(ReportService().list().isEmpty());
    const qint64 id = ReportService().create(example());
    const Records reports = ReportService().list();
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.first().value("id").toLongLong(), id);
    // The test and patient names are not part of the data passed to create; the list has to look
    // them up by the report's ids.
    QCOMPARE(reports.first().value("test_name").toString(), QStringLiteral("CBC"));
    QCOMPARE(reports.first().value("first_name").toString(), QStringLiteral("Asha"));
}

QTEST_GUILESS_MAIN(TestReportService)
#include "test_report_service.moc"
