/*
 * Checks which saves and category names DiagnosticTestsService turns down, and that a refusal
 * leaves the database as it was. The table-driven tests start from valid input, apply one change,
 * expect a DataError with the exact message, and compare snapshots taken over a second connection
 * before and after. An empty refusal in a table marks input that must be stored instead. The last
 * test calls the service's two check functions directly on the built-in catalogue, without saving.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "operations/diagnostic_tests/diagnostic_tests_service.h"
#include "support/database_snapshot.h"
#include "support/repo_database.h"

#include <QtTest>

// The catalogue's service over a real database file: what the test form and its page refuse, the
// service refuses with their messages, on a new test and on an edit, writing nothing.
class DiagnosticTestsServiceTest : public QObject {
    Q_OBJECT

private slots:
    void what_the_form_refuses_is_refused_data()
    {
        // The test body looks for this text word for word. A new row needs its own branch there;
        // otherwise the payload stays valid, is stored, and the row fails.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty name") << "empty name"
                                    << "Test Name is required.";
        QTest::newRow("name of spaces") << "blank name"
                                        << "Test Name is required.";
        QTest::newRow("no category") << "no category"
                                     << "Category is required.";
        QTest::newRow("no parameters") << "no parameters"
                                       << "At least one parameter is required";
        QTest::newRow("a parameter without a name") << "nameless parameter"
                                                    << "Parameter Name is required.";
        QTest::newRow("a parameter named by spaces") << "blank parameter"
                                                     << "Parameter Name is required.";
        // The empty change matches none of the branches, so the valid payload goes through as it
        // is.
        QTest::newRow("what the form takes") << ""
                                             << "";
    }
    void what_the_form_refuses_is_refused()
    {
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        RepoDatabase db;
        DiagnosticTestsService tests(db.conn());
        TestSave save;
        save.test.category_id = db.add_category(QStringLiteral("Haematology"));
        save.test.name = QStringLiteral("CBC");
        save.test.price = 250;
        // Only name and order are given. The other columns keep their defaults, which the checks
        // must accept.
        save.parameters = {{.parameter_name = QStringLiteral("Hb"), .display_order = 0},
                           {.parameter_name = QStringLiteral("WBC"), .display_order = 1}};
        // The unchanged payload is stored first. This proves that it is valid, so a later refusal
        // can come only from the one change, and it provides a test to edit.
        QVERIFY(tests.save(save, 0));
        // The database held no test before, so the highest id is the one just stored.
        const qint64 stored = db.conn().scalar(QStringLiteral("SELECT MAX(id) FROM diagnostic_tests")).toLongLong();
        if (change == QLatin1String("empty name")) save.test.name.clear();
        if (change == QLatin1String("blank name")) save.test.name = QStringLiteral(" \t ");
        if (change == QLatin1String("no category")) save.test.category_id.reset();
        if (change == QLatin1String("no parameters")) save.parameters.clear();
        // The missing name goes into the last row and the blank one below into the first, so a
        // check that looked at one end of the list only would be caught.
        if (change == QLatin1String("nameless parameter")) save.parameters.last().parameter_name.clear();
        if (change == QLatin1String("blank parameter")) save.parameters.first().parameter_name = QStringLiteral("  ");
        auto other = db.other_connection();
        // Taken after the first save, so that save is part of the state a refusal has to preserve.
        const QStringList before = database_snapshot(*other);
        if (refusal.isEmpty()) {
            // The edit adds no row and the new save adds one, which makes 2 in total. It also
            // shows that two tests may both be called CBC.
            QVERIFY(tests.save(save, stored));
            QVERIFY(tests.save(save, 0));
            QCOMPARE(other->scalar(QStringLiteral("SELECT COUNT(*) FROM diagnostic_tests")).toInt(), 2);
            return;
        }
        // 0 asks for a new test, the stored id for an edit; both must be refused alike.
        for (const qint64 test_id : {qint64(0), stored}) {
            // Written as try and catch because the message is compared as well as the type. If
            // save returns, QFAIL ends the test.
            try {
                tests.save(save, test_id);
                QFAIL("stored");
            } catch (const DataError& error) {
                QCOMPARE(error.message(), refusal);
            }
            // Unlike after a failed store_test, no rollback is called here: the service must not
            // leave a transaction open.
            QVERIFY(!db.conn().in_transaction());
        }
        QCOMPARE(database_snapshot(*other), before);
    }

    // The checks refuse nothing the built-in catalogue holds, so each of its tests saves again.
    // The categories form's check, with its message: the machine-report scan adds categories here.
    void a_category_the_categories_form_refuses_is_refused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        const QString required = QStringLiteral("Category name is required.");
        QTest::newRow("empty") << "" << required;
        QTest::newRow("spaces") << "   " << required;
        // U+3000 is white space outside ASCII, so a check that knew only the plain space and the
        // tab would let this name through.
        QTest::newRow("a tab and an ideographic space") << "\t\u3000" << required;
        QTest::newRow("a name") << "SEROLOGY & IMMUNOLOGY"
                                << "";
    }
    void a_category_the_categories_form_refuses_is_refused()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        RepoDatabase db;
        db.add_category(QStringLiteral("Haematology"));
        DiagnosticTestsService tests(db.conn());
        auto other = db.other_connection();
        const QStringList before = database_snapshot(*other);
        if (refusal.isEmpty()) {
            const qint64 id = tests.add_category(name);
            // Finding the row over the other connection proves that add_category has committed.
            // The name must come back unaltered, ampersand and capitals included.
            QCOMPARE(other->scalar(QStringLiteral("SELECT name FROM test_categories WHERE id = ?"), {id}).toString(),
                     name);
            return;
        }
        try {
            tests.add_category(name);
            QFAIL("stored");
        } catch (const DataError& error) {
            QCOMPARE(error.message(), refusal);
        }
        QVERIFY(!db.conn().in_transaction());
        QCOMPARE(database_snapshot(*other), before);
    }

    void every_built_in_test_passes_the_checks()
    {
        RepoDatabase db(Catalogue::BuiltIn);
        const DiagnosticTestsService tests(db.conn());
        // The name is read along with the id only to tell in a failure message which test was
        // refused.
        const Records ids = db.conn().query(QStringLiteral("SELECT id, name FROM diagnostic_tests ORDER BY id"));
        QVERIFY(!ids.isEmpty());
        for (const Record& row : ids) {
            const std::optional<StoredTest> stored = tests.test(row.value(QStringLiteral("id")).toLongLong());
            QVERIFY(stored);
            // first_of brings the heading check and the parameter check down to one message, which
            // is unset when both pass. This is why the text below is taken with value_or.
            const ValidationMessage refused =
                first_of({DiagnosticTestsService::heading_failure(stored->test.category_id, stored->test.name),
                          DiagnosticTestsService::parameters_failure(stored->parameters)});
            QVERIFY2(!refused, qPrintable(row.value(QStringLiteral("name")).toString() + QStringLiteral(": ")
                                          + refused.value_or(QString())));
        }
    }
};

// Starts a QCoreApplication without the GUI part, so a test added here cannot use widgets or
// fonts.
QTEST_GUILESS_MAIN(DiagnosticTestsServiceTest)
#include "test_diagnostic_tests_service.moc"
