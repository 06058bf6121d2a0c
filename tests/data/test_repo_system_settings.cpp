/*
 * Checks how the single settings row and the deletion log behave when read and written through a
 * database file. Each test builds its own RepoDatabase, changes it through db.conn() and, where
 * the commit matters, reads it back through other_connection(), which cannot see uncommitted work.
 * Writes go through committed() when they should last, or through a Transaction owned by the test
 * when the caller's rollback is the point. expect_fresh_defaults holds the values that a newly
 * made row and a missing row must both show.
 */
#include "core/errors.h"
#include "data/repositories/system_settings.h"
#include "data/local_db.h"
#include "data/transaction.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

#include <QDateTime>

#include <optional>

namespace {

// A failing check returns from this helper alone, so the calling test runs on with the failure
// already recorded.
void expect_fresh_defaults(const Record& settings)
{
    const QVariantMap numbers = {{"id", 1},
                                 {"auto_delete_enabled", 0},
                                 {"invoice_header_img_width", 0},
                                 {"invoice_header_img_height", 80},
                                 {"invoice_footer_img_width", 0},
                                 {"invoice_footer_img_height", 60},
                                 {"signature_width", 150},
                                 {"signature_height", 60},
                                 {"signature_opacity", 80},
                                 {"signature_rotation", 0},
                                 {"invoice_page_width", 210},
                                 {"invoice_page_height", 297}};
    for (auto it = numbers.begin(); it != numbers.end(); ++it)
        QCOMPARE(settings.value(it.key()).toInt(), it.value().toInt());
    // contains() tells a column that is present but NULL from one left out of the record. The
    // column name is passed as the message, so a failure says which one broke.
    for (const char* column :
         {"delete_patients_after_days", "delete_samples_after_days", "delete_reports_after_days", "billing_logo_path",
          "billing_company_name", "billing_address", "billing_tagline", "currency_name", "currency_symbol",
          "invoice_header_img_path", "invoice_footer_img_path", "signature_img_path", "invoice_template_json"}) {
        QVERIFY2(settings.contains(column) && !settings.value(column).isValid(), column);
    }
    // The stamp depends on when the row was made, so it is checked for presence and not for a
    // value.
    QVERIFY(!settings.value("updated_at").toString().isEmpty());
}

}  // namespace

// Qt Test runs a slot whose name ends in _data first, to fill the table for the slot of the same
// name, which then runs once per row.
class SystemSettingsRepositoryTest : public QObject {
    Q_OBJECT

private slots:
    void the_opening_makes_the_row_a_later_read_finds_data()
    {
        QTest::addColumn<bool>("old_file");
        QTest::newRow("fresh database") << false;
        QTest::newRow("older file without the row") << true;
    }
    void the_opening_makes_the_row_a_later_read_finds()
    {
        QFETCH(bool, old_file);
        RepoDatabase db;
        std::optional<LocalDatabase> reopened;
        // Imitates an older file: the row is deleted and committed, then the same path is opened
        // again. That second opening has to put the row back, because no settings function has run
        // yet.
        if (old_file) {
            db.conn().execute("DELETE FROM system_settings");
            db.conn().commit();
            reopened.emplace(db.path());
        }
        // Another connection sees committed rows only, so a count of 1 here proves that the
        // opening itself stored the row, before the first read.
        auto other = db.other_connection();
        QCOMPARE(other->scalar("SELECT COUNT(*) FROM system_settings").toInt(), 1);
        const Record settings = get_system_settings(db.conn());
        QVERIFY(!db.conn().in_transaction());
        expect_fresh_defaults(settings);
        // The whole record is compared, updated_at included, so both connections must be reading
        // the same stored row.
        QCOMPARE(get_system_settings(*other), settings);
    }

    // A file that lacks the row anyway (opened without the start-up path, or read-only) reads as
    // a fresh row would, and nothing is written.
    void a_file_without_the_row_reads_as_a_fresh_row_data()
    {
        QTest::addColumn<bool>("read_only");
        QTest::newRow("read-write") << false;
        QTest::newRow("read-only") << true;
    }
    void a_file_without_the_row_reads_as_a_fresh_row()
    {
        QFETCH(bool, read_only);
        RepoDatabase db;
        db.conn().execute("DELETE FROM system_settings");
        db.conn().commit();
        // Opened with Db::open, because opening through LocalDatabase would put the missing row
        // back, as the test above shows.
        const auto reader =
            Db::open(db.path(), Db::Threading::OwnerThreadOnly, read_only ? Db::Access::ReadOnly : Db::Access::ReadWrite);
        const Record settings = get_system_settings(*reader);
        QVERIFY(!reader->in_transaction());
        expect_fresh_defaults(settings);
        // Still zero rows after the read, so the defaults just checked did not come from a row
        // written on the way.
        QCOMPARE(db.count("system_settings"), 0);

        // Giving the id alone lets the table's own column defaults fill the rest. The record
        // returned earlier for the missing row must match this one in its columns and values, so
        // changing a default in one place and not the other fails here.
        db.conn().execute("INSERT INTO system_settings (id) VALUES (1)");
        db.conn().commit();
        const Record made = get_system_settings(*reader);
        QCOMPARE(QStringList(settings.keys()), QStringList(made.keys()));
        for (const QString& column : made.keys()) {
            // updated_at is left out because the two records were made at different moments.
            if (column != QLatin1String("updated_at")) QCOMPARE(settings.value(column), made.value(column));
        }
    }

    void an_update_sets_named_columns_and_local_time()
    {
        RepoDatabase db;
        // The clock is read before and after the update, in local time. This text form sorts in
        // time order, so plain string comparison works, and the bounds are inclusive because the
        // stamp has whole seconds.
        const QString before = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
        update_system_settings(committed(db.conn()), {{"currency_symbol", "₹"}});
        const QString after = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
        QVERIFY(!db.conn().in_transaction());
        const Record row = get_system_settings(*db.other_connection());
        QCOMPARE(row.value("currency_symbol").toString(), QStringLiteral("₹"));
        QVERIFY(row.value("updated_at").toString() >= before && row.value("updated_at").toString() <= after);
        // A column the update did not name keeps its default.
        QCOMPARE(row.value("signature_width").toInt(), 150);

        // The second update names other columns, one of them with a null value, and must leave the
        // symbol from the first one in place.
        update_system_settings(committed(db.conn()),
                               {{"billing_company_name", "Corvun Labs"}, {"billing_address", QVariant()}});
        const Record again = get_system_settings(db.conn());
        QCOMPARE(again.value("currency_symbol").toString(), QStringLiteral("₹"));
        QCOMPARE(again.value("billing_company_name").toString(), QStringLiteral("Corvun Labs"));
    }

    void an_update_makes_the_row_when_the_file_lacks_it()
    {
        RepoDatabase db;
        db.conn().execute("DELETE FROM system_settings");
        db.conn().commit();
        // With no row to change, the update has to create it first. The unnamed columns then take
        // their defaults, hence the page height of 297 below.
        update_system_settings(committed(db.conn()), {{"currency_name", "Rupee"}});
        auto other = db.other_connection();
        QCOMPARE(other->scalar("SELECT COUNT(*) FROM system_settings").toInt(), 1);
        const Record row = get_system_settings(*other);
        QCOMPARE(row.value("currency_name").toString(), QStringLiteral("Rupee"));
        QCOMPARE(row.value("invoice_page_height").toInt(), 297);
    }

    void nothing_given_writes_nothing()
    {
        RepoDatabase db;
        // A fixed stamp makes an unwanted touch of updated_at visible. With the current time, a
        // rewrite within the same second would go unnoticed.
        db.conn().execute("UPDATE system_settings SET updated_at = '2026-01-01 00:00:00'");
        db.conn().commit();
        const Record before = get_system_settings(db.conn());
        update_system_settings(committed(db.conn()), {});
        QCOMPARE(get_system_settings(db.conn()), before);
        QVERIFY(!db.conn().in_transaction());
    }

    void names_that_are_not_columns_are_refused_data()
    {
        // Column names cannot be bound as parameters, so they must be checked before they enter
        // the SQL text. Put in front of "= ?", the second name would read as two valid
        // assignments: currency_symbol = 'x', billing_address = ?.
        QTest::addColumn<QString>("name");
        QTest::newRow("unknown") << "no_such_column";
        QTest::newRow("injection") << "currency_symbol = 'x', billing_address";
        QTest::newRow("quote") << "currency_symbol\" = 'x' --";
        QTest::newRow("empty") << "";
    }
    void names_that_are_not_columns_are_refused()
    {
        QFETCH(QString, name);
        RepoDatabase db;
        const Record before = get_system_settings(db.conn());
        // A valid column travels with the bad name, so the comparison below also shows that the
        // good half was not stored.
        QVERIFY_THROWS_EXCEPTION(
            DataError, update_system_settings(committed(db.conn()), {{"currency_name", "Rupee"}, {name, "y"}}));
        QVERIFY(!db.conn().in_transaction());
        QCOMPARE(get_system_settings(db.conn()), before);
    }

    void a_failed_update_leaves_the_database_as_it_was()
    {
        RepoDatabase db;
        const Record before = get_system_settings(db.conn());
        {
            // The caller has a write of its own pending in this transaction when the update fails.
            Transaction callers(db.conn());
            callers.connection().execute(
                "INSERT INTO deletion_log (module_name, deleted_records_count) VALUES ('pending', 1)");
            // id is a real column, so this ends in DatabaseError, unlike the unknown names above,
            // which end in DataError.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, update_system_settings(callers, {{"id", 2}}));
            QCOMPARE(get_system_settings(db.conn()), before);
            QCOMPARE(db.count("deletion_log"), 1);  // the caller's write is still the caller's
        }
        // The Transaction left its scope without a commit, which rolled the caller's insert back
        // too.
        QCOMPARE(db.count("deletion_log"), 0);
    }

    void a_log_entry_commits_the_deletions_before_it()
    {
        RepoDatabase db;
        db.add_patient();
        // This delete is left uncommitted on purpose. The commit that stores the log entry must
        // carry it along, so that the deletion and its record reach the file together.
        db.conn().execute("DELETE FROM patients");
        log_deletion(committed(db.conn()), "patients", 1);
        auto other = db.other_connection();
        QCOMPARE(other->scalar("SELECT COUNT(*) FROM patients").toInt(), 0);
        const Records logs = get_deletion_logs(*other);
        QCOMPARE(logs.size(), 1);
        QCOMPARE(logs.first().value("module_name").toString(), QStringLiteral("patients"));
        QCOMPARE(logs.first().value("deleted_records_count").toInt(), 1);
    }

    void logs_come_newest_first_within_the_limit()
    {
        RepoDatabase db;
        for (int i = 0; i < 55; ++i) log_deletion(committed(db.conn()), QStringLiteral("m%1").arg(i), i);
        // Spreads the entries over seven days, out of step with insertion order: id 6 gets
        // 2026-01-07, while id 7 gets 2026-01-01. Sorting by id would therefore fail, and entries
        // that share a day are why the check below accepts equal stamps.
        db.conn().execute("UPDATE deletion_log SET deleted_at = datetime('2026-01-01', '+' || (id % 7) || ' days')");
        db.conn().commit();
        const Records logs = get_deletion_logs(db.conn());
        // 55 entries were written, so 50 is the limit used when the caller gives none.
        QCOMPARE(logs.size(), 50);
        for (int i = 1; i < logs.size(); ++i) {
            QVERIFY(logs.at(i - 1).value("deleted_at").toString() >= logs.at(i).value("deleted_at").toString());
        }
        QCOMPARE(get_deletion_logs(db.conn(), 3).size(), 3);
        // A limit of zero means no rows, not an unlimited list.
        QVERIFY(get_deletion_logs(db.conn(), 0).isEmpty());
    }
};

// Runs the tests without a GUI application object. The .moc include has to follow because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(SystemSettingsRepositoryTest)
#include "test_repo_system_settings.moc"
