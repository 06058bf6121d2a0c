/*
 * Checks that the collectors service applies the form's limits on name and age by itself, whether
 * a collector is new, edited or added by name alone. Rows of test data give the values and the
 * expected outcome. Accepted values are read back through a second connection, so they must have
 * been committed, while refused ones must leave the table as it was.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "operations/sample_collectors/collector_choices.h"
#include "operations/sample_collectors/sample_collectors_service.h"
#include "support/refused_writes.h"
#include "support/repo_database.h"

#include <QtTest>

#include <functional>
#include <limits>

namespace {

// A collector with acceptable values in the fields set here. Tests replace the name and age, so a
// refusal can be traced to those two.
SampleCollector ravi()
{
    SampleCollector collector;
    collector.first_name = QStringLiteral("Ravi");
    collector.last_name = QStringLiteral("Kumar");
    collector.age = 34;
    collector.gender = QStringLiteral("Male");
    collector.address = QStringLiteral("4 Lake View");
    return collector;
}

}  // namespace

// The collectors service over a real database file holds a collector to what its form takes.
class SampleCollectorsServiceTest : public QObject {
    Q_OBJECT

private slots:
    // What the collector form refuses, the service refuses too, with the form's message, on a new
    // collector and on an edit, writing nothing; what the form takes is stored.
    void what_the_form_refuses_is_refused_data()
    {
        // An empty refusal means the values must be stored. Age is a QVariant so that a row can
        // leave it out altogether.
        QTest::addColumn<QString>("first_name");
        QTest::addColumn<QVariant>("age");
        QTest::addColumn<QString>("refusal");
        const QString no_name = QStringLiteral("First Name is required.");
        const QString bad_age = QStringLiteral("Age must be between 0 and 150.");
        QTest::newRow("empty first name") << "" << QVariant(30) << no_name;
        QTest::newRow("blank first name") << " \t " << QVariant(30) << no_name;
        // The limits are tried from both sides: -1 and 151 are refused, while 0 and 150 further
        // down are accepted.
        QTest::newRow("age -1") << "Ravi" << QVariant(-1) << bad_age;
        QTest::newRow("age 151") << "Ravi" << QVariant(151) << bad_age;
        QTest::newRow("huge age") << "Ravi" << QVariant(std::numeric_limits<qint64>::max()) << bad_age;
        // Cut down to 32 bits, this number would become 0, a valid age, and the largest one above
        // would become -1. The range must be checked on the full 64-bit value.
        QTest::newRow("lowest age") << "Ravi" << QVariant(std::numeric_limits<qint64>::min()) << bad_age;
        QTest::newRow("age 0") << "Ravi" << QVariant(0) << QString();
        QTest::newRow("age 150") << "Ravi" << QVariant(150) << QString();
        QTest::newRow("no age") << "Ravi" << QVariant() << QString();
        QTest::newRow("unicode name") << QStringLiteral("Zoë Ñúñez 王芳 🙂") << QVariant(40) << QString();
        QTest::newRow("injection name") << "Ravi'); DROP TABLE sample_collectors;--" << QVariant(40) << QString();
    }

    void what_the_form_refuses_is_refused()
    {
        QFETCH(QString, first_name);
        QFETCH(QVariant, age);
        QFETCH(QString, refusal);
        RepoDatabase db;
        SampleCollectorsService collectors(db.conn());
        SampleCollector stored = ravi();
        stored.id = *collectors.save(stored);
        auto other = db.other_connection();
        // Reads the committed id, name and age through the second connection, giving lines such as
        // 1|Ravi|34.
        const auto rows = [&other] {
            QStringList out;
            for (const Record& row : other->query("SELECT id, first_name, age FROM sample_collectors ORDER BY id"))
                out << QStringList{row.value("id").toString(), row.value("first_name").toString(),
                                   row.value("age").toString()}
                           .join(u'|');
            return out;
        };
        const QStringList before = rows();
        // Takes its collector by value, so the stored one stays unchanged. An age left out of the
        // data row becomes nullopt and not 0, which would be a real age.
        const auto with_values = [&](SampleCollector collector) {
            collector.first_name = first_name;
            collector.age = age.isNull() ? std::nullopt : std::optional<qint64>(age.toLongLong());
            return collector;
        };
        // Keeps the id of the stored collector and so edits it, whereas the id 0 set below asks
        // for a new one.
        const SampleCollector edited = with_values(stored);
        SampleCollector added = with_values(ravi());
        added.id = 0;

        if (refusal.isEmpty()) {
            // Saving an edit must return the id it was given, not that of a fresh row.
            QCOMPARE(collectors.save(edited), std::optional<qint64>(stored.id));
            const std::optional<qint64> added_id = collectors.save(added);
            QVERIFY(added_id);
            for (const qint64 id : {stored.id, *added_id}) {
                const std::optional<SampleCollector> read = SampleCollectorsService(*other).collector(id);
                QCOMPARE(read->first_name, first_name);
                QCOMPARE(read->age, added.age);
            }
            return;
        }
        // The edit and the addition must both be turned down with the same message.
        expect_each_refused(db.conn(), {[&] { collectors.save(edited); }, [&] { collectors.save(added); }}, refusal);
        QCOMPARE(rows(), before);
    }

    // A collector added by name alone, as a patient's form adds a missing one, needs that name.
    void a_collector_added_by_name_needs_one_data()
    {
        QTest::addColumn<QString>("first_name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "  \n" << false;
        QTest::newRow("unicode") << QStringLiteral("Zoë 王芳") << true;
    }

    void a_collector_added_by_name_needs_one()
    {
        QFETCH(QString, first_name);
        QFETCH(bool, taken);
        RepoDatabase db;
        SampleCollectorsService collectors(db.conn());
        // The center really exists and is committed first, which leaves the name as the reason for
        // a refusal.
        db.conn().execute("INSERT INTO collection_centers (name) VALUES ('North')");
        const qint64 center = db.conn().last_insert_id();
        db.conn().commit();
        if (taken) {
            const qint64 id = collectors.add_named(first_name, std::nullopt, center);
            QCOMPARE(SampleCollectorsService(*db.other_connection()).collector(id)->first_name, first_name);
            return;
        }
        QVERIFY_THROWS_EXCEPTION(DataError, collectors.add_named(first_name, std::nullopt, center));
        QVERIFY(!db.conn().in_transaction());
        // The database starts without collectors, so a count of zero proves that nothing was
        // added.
        QCOMPARE(db.count(QStringLiteral("sample_collectors")), 0);
    }
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(SampleCollectorsServiceTest)
#include "test_sample_collectors_service.moc"
