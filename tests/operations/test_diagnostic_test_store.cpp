/*
 * Runs test_usage, store_test and the catalogue service's save on a real database and checks the
 * rows they leave. parameter() and payload() build the input; store_test takes 0 as its last
 * argument for a new test, or the id of the test whose heading and parameters are to be replaced.
 * After store_test the tests commit on success and roll back on a throw, while the service's save
 * is used without either. The numbering cases seed parameters, hand them back in the form's order
 * and read the written numbers over a second connection.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/tests.h"
#include "operations/diagnostic_tests/diagnostic_tests_service.h"
#include "operations/diagnostic_tests/test_store.h"
#include "support/committed.h"
#include "support/database_snapshot.h"
#include "support/repo_database.h"

#include <QtTest>

namespace {

// The id is left at its default, which makes the row a new one. A test that hands back a stored
// row has to set the id itself.
TestParameterRow parameter(const QString& name, const QString& low, const QString& high, const QString& group,
                           int order)
{
    return {.parameter_name = name,
            .reference_low = low,
            .reference_high = high,
            .unit = QStringLiteral("g/dL"),
            .parameter_group = group,
            .display_order = order};
}

// No category is set. store_test takes such a test, whereas DiagnosticTestsService::save refuses
// it, so this payload suits direct calls to the store only.
TestSave payload(const QString& name, const QList<TestParameterRow>& parameters)
{
    TestSave save;
    save.test.name = name;
    save.test.price = 250.0;
    save.parameters = parameters;
    return save;
}

Record columns_of(const TestParameterRow& row) { return test_parameter_row_to_record(row); }

QStringList stored_names(Db& conn, qint64 test_id)
{
    QStringList names;
    for (const Record& row : list_test_parameters(conn, test_id))
        names << row.value(QStringLiteral("parameter_name")).toString();
    return names;
}

}  // namespace

class TestDiagnosticTestStore : public QObject {
    Q_OBJECT

private slots:
    void usage_counts_samples_and_reports()
    {
        RepoDatabase db;
        const qint64 used = db.add_test(QStringLiteral("CBC"), 100);
        const qint64 other = db.add_test(QStringLiteral("ESR"), 50);
        const qint64 unused = db.add_test(QStringLiteral("LFT"), 300);
        const qint64 patient = db.add_patient();
        // Two samples carry the same test, so the expected sample count is 2.
        for (int i = 0; i < 2; ++i) {
            const qint64 sample = db.add_sample(patient);
            db.conn().execute(QStringLiteral("INSERT INTO sample_tests (sample_id, test_id) VALUES (?, ?)"),
                              {sample, used});
        }
        db.conn().commit();
        db.add_report(patient, used);
        const qint64 second = db.add_report(patient, other);
        // The first report was made for the counted test itself, the second for another test with
        // this one linked to it. The expected 2 therefore needs both ways of belonging to a
        // report; counting one way alone would give 1.
        db.link_report_test(second, used);
        const TestUsage usage = test_usage(db.conn(), used);
        QCOMPARE(usage.samples, 2);
        QCOMPARE(usage.reports, 2);
        QVERIFY(!test_usage(db.conn(), unused).any());
    }

    void an_edit_replaces_the_parameters()
    {
        RepoDatabase db;
        Db& conn = db.conn();
        const qint64 id = store_test(
            committed(conn),
            payload(QStringLiteral("CBC"), {parameter("Hb", "12", "16", "", 0), parameter("WBC", "4", "11", "", 1)}),
            0);
        conn.commit();
        // The id has to be read before the edit, since afterwards it can no longer be found under
        // this test.
        const QVariantList first_ids = {list_test_parameters(conn, id).at(0).value(QStringLiteral("id"))};
        store_test(committed(conn),
                           payload(QStringLiteral("CBC"), {parameter("Platelets", "150", "450", "Cells", 0)}), id);
        conn.commit();
        QCOMPARE(stored_names(conn, id), QStringList{"Platelets"});
        // The payload carried no ids, so Platelets must be a new row and not Hb's row under
        // another name.
        QVERIFY(list_test_parameters(conn, id).at(0).value(QStringLiteral("id")) != first_ids.at(0));
        QCOMPARE(db.count(QStringLiteral("diagnostic_tests")), 1);
    }

    // The form hands rows back numbered by place from 0; the rows it kept in their stored order
    // keep their stored numbers (the catalogue's count from 1), the others follow the row before.
    void an_edit_keeps_the_stored_numbers_of_rows_left_in_place_data()
    {
        // Names and places line up: the first stored number belongs to A, the second to B. A
        // written entry such as "C@4" means that C ended with display_order 4.
        QTest::addColumn<QList<int>>("stored");   // display_order of A, B, C, ...
        QTest::addColumn<QStringList>("handed");  // the rows in the form's order; lower case are new
        QTest::addColumn<QStringList>("written");
        const QList<int> seeded{1, 2, 3, 4};
        QTest::newRow("untouched") << seeded << QStringList{"A", "B", "C", "D"}
                                   << QStringList{"A@1", "B@2", "C@3", "D@4"};
        QTest::newRow("one removed") << seeded << QStringList{"A", "C", "D"} << QStringList{"A@1", "C@3", "D@4"};
        QTest::newRow("one added at the end")
            << seeded << QStringList{"A", "B", "C", "D", "e"} << QStringList{"A@1", "B@2", "C@3", "D@4", "e@5"};
        // Nothing stands before x, so it takes 0, which leaves A free to keep its 1.
        QTest::newRow("one added first") << seeded << QStringList{"x", "A", "B", "C", "D"}
                                         << QStringList{"x@0", "A@1", "B@2", "C@3", "D@4"};
        // x follows B@2 and gets 3. C's stored 3 no longer lies after the row before it, so C
        // moves to 4, and D in turn from 4 to 5.
        QTest::newRow("one added between")
            << seeded << QStringList{"A", "B", "x", "C", "D"} << QStringList{"A@1", "B@2", "x@3", "C@4", "D@5"};
        // B, C and D still rise in their stored order and keep 2, 3 and 4. A's stored 1 lies
        // behind them, so it becomes 4 + 1 = 5.
        QTest::newRow("one moved to the end")
            << seeded << QStringList{"B", "C", "D", "A"} << QStringList{"B@2", "C@3", "D@4", "A@5"};
        QTest::newRow("gaps kept") << QList<int>{0, 5, 9} << QStringList{"A", "B", "C"}
                                   << QStringList{"A@0", "B@5", "C@9"};
        // Equal numbers are in order as long as the ids rise, so an edit that changes nothing must
        // not spread them out to 0, 1, 2.
        QTest::newRow("ties kept") << QList<int>{0, 0, 0} << QStringList{"A", "B", "C"}
                                   << QStringList{"A@0", "B@0", "C@0"};
        // x after A@0 becomes 1. B's stored 0 now lies before that, so the tie cannot be kept and
        // B becomes 2.
        QTest::newRow("one added among ties")
            << QList<int>{0, 0} << QStringList{"A", "x", "B"} << QStringList{"A@0", "x@1", "B@2"};
    }
    void an_edit_keeps_the_stored_numbers_of_rows_left_in_place()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QStringList, handed);
        QFETCH(QStringList, written);
        RepoDatabase db;
        Db& conn = db.conn();
        const qint64 test = db.add_test(QStringLiteral("CBC"), 100);
        QHash<QString, qint64> ids;
        for (int i = 0; i < stored.size(); ++i) {
            // Index 0 gives "A", 1 gives "B", matching the upper case names in the table. The rows
            // are created in that order.
            const QString name(QChar(u'A' + i));
            ids.insert(name,
                       create_test_parameter(committed(conn), test, columns_of(parameter(name, "1", "9", "", stored[i]))));
        }
        conn.commit();
        QList<TestParameterRow> parameters;
        for (int place = 0; place < handed.size(); ++place) {
            // The place counts from 0 as the form does, so an untouched list arrives as 0, 1, 2, 3
            // while 1, 2, 3, 4 is stored. Getting 1 to 4 back shows that the stored numbers won.
            TestParameterRow row = parameter(handed[place], "1", "9", "", place);
            // A name that was not seeded, such as "x" or "e", is missing from the hash and yields
            // 0, the id of a new row.
            row.id = ids.value(handed[place]);
            parameters << row;
        }
        store_test(committed(conn), payload(QStringLiteral("CBC"), parameters), test);
        conn.commit();
        QStringList read;
        // A second connection sees committed rows only. The id as second sort key gives tied rows
        // a fixed order, without which the "ties kept" case could not be compared.
        for (const Record& row :
             db.other_connection()->query(QStringLiteral("SELECT parameter_name, display_order FROM test_parameters "
                                                         "WHERE test_id = ? ORDER BY display_order, id"),
                                          {test}))
            read << row.value("parameter_name").toString() + u'@' + row.value("display_order").toString();
        QCOMPARE(read, written);
    }

    // The read comes ordered by group, the stored numbers do not: CBC's rows, or a test whose
    // groups alternate, must come back as they were, every column of every row.
    void every_built_in_test_saved_back_as_read_is_unchanged()
    {
        RepoDatabase db(Catalogue::BuiltIn);
        DiagnosticTestsService service(db.conn());
        const QList<NamedChoice> tests = service.choices();
        QVERIFY(!tests.isEmpty());
        // Taken once before the loop, so the comparison covers the sum of all saves and would also
        // show one test's save touching another test's rows.
        const QStringList before = database_snapshot(*db.other_connection());
        for (const NamedChoice& choice : tests) {
            const std::optional<StoredTest> stored = service.test(choice.id);
            QVERIFY(stored);
            QVERIFY(service.save(TestSave{stored->test, stored->parameters}, choice.id));
        }
        const QStringList after = database_snapshot(*db.other_connection());
        // This list serves the message: the first ten lines that are new or different. A line that
        // has only disappeared is not in it, so the full comparison at the end is still needed.
        QStringList changed;
        for (const QString& line : after) {
            if (!before.contains(line)) changed << line;
        }
        QVERIFY2(changed.isEmpty(), qPrintable(changed.mid(0, 10).join(u'\n')));
        QCOMPARE(after, before);
    }

    void a_vanished_test_is_not_found()
    {
        RepoDatabase db;
        // Adding and then deleting the test gives an id that was once real, as when the test is
        // removed while its form is open.
        const qint64 id = db.add_test(QStringLiteral("CBC"), 100);
        db.conn().execute(QStringLiteral("DELETE FROM diagnostic_tests WHERE id = ?"), {id});
        db.conn().commit();
        QVERIFY_THROWS_EXCEPTION(
            DataError, store_test(committed(db.conn()),
                                          payload(QStringLiteral("CBC"), {parameter("Hb", "", "", "", 0)}), id));
        // store_test leaves the rollback to its caller. The count of 0 then shows that the edit
        // did not bring the deleted test back.
        db.conn().rollback();
        QCOMPARE(db.count(QStringLiteral("diagnostic_tests")), 0);
    }

    void a_failed_parameter_leaves_nothing_after_the_rollback()
    {
        RepoDatabase db;
        Db& conn = db.conn();
        const qint64 id = store_test(
            committed(conn), payload(QStringLiteral("CBC"), {parameter("Hb", "12", "16", "", 0)}), 0);
        // Committed so that the rollback further down returns to this state and does not take the
        // first save with it.
        conn.commit();
        // The database refuses this row, as it would one that breaks a constraint.
        conn.execute(QStringLiteral("CREATE TRIGGER refuse_broken BEFORE INSERT ON test_parameters "
                                    "WHEN NEW.parameter_name = 'broken' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // SQLite undoes a CREATE TRIGGER on rollback like any other change. Without this commit
        // the first rollback would drop the trigger, and the last store_test would go through.
        conn.commit();
        const TestParameterRow broken = parameter("broken", "", "", "", 1);
        // The refused row stands behind a good one, and the payload renames the test too, so there
        // is more than the broken row to undo. RAISE(ABORT) reverts the failing statement alone;
        // what ran earlier in the transaction stays until the rollback.
        const QList<TestParameterRow> parameters = {parameter("WBC", "4", "11", "", 0), broken};
        QVERIFY_THROWS_EXCEPTION(
            std::exception, store_test(committed(conn), payload(QStringLiteral("Renamed"), parameters), id));
        conn.rollback();
        QCOMPARE(conn.scalar(QStringLiteral("SELECT name FROM diagnostic_tests WHERE id = ?"), {id}).toString(),
                 QStringLiteral("CBC"));
        QCOMPARE(stored_names(conn, id), QStringList{"Hb"});
        // The same failure on a new test: its heading must not stay behind without parameters, so
        // the count remains 1.
        QVERIFY_THROWS_EXCEPTION(
            std::exception, store_test(committed(conn), payload(QStringLiteral("New"), {broken}), 0));
        conn.rollback();
        QCOMPARE(db.count(QStringLiteral("diagnostic_tests")), 1);
    }
};

QTEST_MAIN(TestDiagnosticTestStore)
#include "test_diagnostic_test_store.moc"
