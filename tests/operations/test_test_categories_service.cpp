#include "core/errors.h"
#include "data/connection.h"
#include "operations/test_categories/test_categories_service.h"
#include "support/refused_writes.h"
#include "support/repo_database.h"

#include <QtTest>

#include <functional>

// The test categories service over a real database file holds a category to what its form takes.
class TestCategoriesServiceTest : public QObject {
    Q_OBJECT

private slots:
    // A name the form refuses is refused by the service too, with the form's message, on a new
    // category and on an edit, writing nothing; a name the form takes is stored.
    void a_name_the_form_refuses_is_refused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << " \t\n " << false;
        QTest::newRow("unicode") << QStringLiteral("Hämatologie 血液") << true;
        QTest::newRow("injection") << "x'); DROP TABLE test_categories;--" << true;
    }

    void a_name_the_form_refuses_is_refused()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        RepoDatabase db;
        TestCategoriesService categories(db.conn());
        const qint64 stored_id = db.add_category(QStringLiteral("Serology"));
        TestCategory added;
        added.name = name;
        TestCategory edited = added;
        edited.id = stored_id;

        if (taken) {
            QVERIFY(categories.save(edited));
            // Category names are unique.
            added.name += QStringLiteral(" 2");
            QVERIFY(categories.save(added));
            QCOMPARE(TestCategoriesService(*db.other_connection()).category(stored_id)->name, name);
            QCOMPARE(db.count(QStringLiteral("test_categories")), 2);
            return;
        }
        expect_each_refused(db.conn(), {[&] { categories.save(edited); }, [&] { categories.save(added); }},
                            QStringLiteral("Category name is required."));
        QCOMPARE(db.count(QStringLiteral("test_categories")), 1);
        QCOMPARE(TestCategoriesService(*db.other_connection()).category(stored_id)->name, QStringLiteral("Serology"));
    }
};

QTEST_GUILESS_MAIN(TestCategoriesServiceTest)
#include "test_test_categories_service.moc"
