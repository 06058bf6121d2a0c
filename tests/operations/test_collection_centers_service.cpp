/*
 * Checks that an edit, a new record and an add by name all meet the same rules for name, email and
 * phone. One centre is stored first and the table is copied as text; a refused row must leave that
 * copy unchanged, and an accepted row must end in exactly three centres. The data function
 * supplies the inputs, and an empty refusal text sends a row down the accepting path.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "operations/collection_centers/collection_centers_service.h"
#include "support/refused_writes.h"
#include "support/repo_database.h"

#include <QtTest>

#include <functional>

// The collection centres service over a real database file holds a centre to what its form
// takes.
class CollectionCentersServiceTest : public QObject {
    Q_OBJECT

private slots:
    // What the centre form refuses, the service refuses too, with the form's message, on a new
    // centre, an edit and a quick add by name, writing nothing; what the form takes is stored.
    void what_the_form_refuses_is_refused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("refusal");
        const QString no_name = QStringLiteral("Center Name is required.");
        const QString bad_email = QStringLiteral("Invalid email format (e.g. name@example.com).");
        QTest::newRow("empty name") << ""
                                    << ""
                                    << "" << no_name;
        QTest::newRow("blank name") << "  \t"
                                    << ""
                                    << "" << no_name;
        QTest::newRow("email without at") << "North"
                                          << "north.example.org"
                                          << "" << bad_email;
        // Having an @ is not enough: the quote before it is refused with the same message as a
        // missing @.
        QTest::newRow("email with a quote") << "North"
                                            << "a'--@b.io"
                                            << "" << bad_email;
        QTest::newRow("short phone") << "North"
                                     << ""
                                     << "555" << QStringLiteral("Phone number must have at least 7 digits.");
        // 16 digits against a limit of 15, so this is the shortest number that is too long.
        QTest::newRow("long phone") << "North"
                                    << ""
                                    << "1234567890123456"
                                    << QStringLiteral("Phone number must have at most 15 digits.");
        QTest::newRow("unicode name") << QStringLiteral("Zentrum Süd 中心") << "sud@example.de"
                                      << "+49 30 1234567" << QString();
        QTest::newRow("injection name") << "x'); DROP TABLE collection_centers;--"
                                        << ""
                                        << "" << QString();
    }

    void what_the_form_refuses_is_refused()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, phone);
        QFETCH(QString, refusal);
        RepoDatabase db;
        CollectionCentersService centers(db.conn());
        // This row must exist before the first rows() call, so that a refused edit has something
        // to leave unchanged.
        const qint64 stored_id = centers.add_named(QStringLiteral("Old Name"), QString());
        auto other = db.other_connection();
        // Queries afresh on each call, so two calls show the table at two moments; the order by id
        // keeps the lists comparable.
        const auto rows = [&other] {
            QStringList out;
            for (const Record& row : other->query("SELECT id, name, email, phone FROM collection_centers ORDER BY id"))
                out << QStringList{row.value("id").toString(), row.value("name").toString(),
                                   row.value("email").toString(), row.value("phone").toString()}
                           .join(u'|');
            return out;
        };
        const QStringList before = rows();
        CollectionCenter added;
        added.name = name;
        added.email = email;
        added.phone = phone;
        // Both records hold the same values; the id set below is what makes this one an edit.
        CollectionCenter edited = added;
        edited.id = stored_id;

        if (refusal.isEmpty()) {
            // Saving an edit gives back the id of the row it changed, not a new one.
            QCOMPARE(centers.save(edited), std::optional<qint64>(stored_id));
            QVERIFY(centers.save(added));
            centers.add_named(name, QString());
            QCOMPARE(CollectionCentersService(*other).center(stored_id)->name, name);
            QCOMPARE(db.count(QStringLiteral("collection_centers")), 3);
            return;
        }
        // Nothing is written while this list is built. The lambdas capture by reference, so they
        // must run before this function returns.
        QList<std::function<void()>> writes{[&] { centers.save(edited); }, [&] { centers.save(added); }};
        // With a bad email or phone the name is still "North", which add_named would accept, so it
        // joins only when the name is at fault.
        if (email.isEmpty() && phone.isEmpty()) writes << [&] { centers.add_named(name, QString()); };
        expect_each_refused(db.conn(), writes, refusal);
        QCOMPARE(rows(), before);
    }
};

QTEST_GUILESS_MAIN(CollectionCentersServiceTest)
#include "test_collection_centers_service.moc"
