/*
 * Puts one set of form inputs through the service's three ways of writing. Each data row gets its
 * own database with one hospital already stored; the row's values then go in as an edit of that
 * hospital, as a new one and, where that makes sense, by name alone. Reading back goes through a
 * second connection, so the checks see what reached the database rather than what the writing
 * connection holds.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "operations/clinics/clinics_service.h"
#include "support/refused_writes.h"
#include "support/repo_database.h"

#include <QtTest>

#include <functional>

// The hospitals service over a real database file holds a hospital to what its form takes.
class ClinicsServiceTest : public QObject {
    Q_OBJECT

private slots:
    // What the hospital form refuses, the service refuses too, with the form's message, on a new
    // hospital, an edit and a quick add by name, writing nothing; what the form takes is stored.
    void what_the_form_refuses_is_refused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("contact_number");
        QTest::addColumn<QString>("refusal");
        const QString no_name = QStringLiteral("Hospital Name is required.");
        QTest::newRow("empty name") << ""
                                    << "" << no_name;
        QTest::newRow("blank name") << " \t\n"
                                    << "" << no_name;
        // A null QString and an empty one differ in Qt, so both are tried.
        QTest::newRow("null name") << QString() << "" << no_name;
        QTest::newRow("short phone") << "City Hospital"
                                     << "12-34" << QStringLiteral("Phone number must have at least 7 digits.");
        // 16 digits, one over the limit; the plus sign and the spaces do not count.
        QTest::newRow("long phone") << "City Hospital"
                                    << "+1 234 567 890 123 456"
                                    << QStringLiteral("Phone number must have at most 15 digits.");
        QTest::newRow("unicode name") << QStringLiteral("Hôpital Saint-Éloi 医院") << "+33 1 23 45 67 89" << QString();
        // The null refusal marks a row that must be stored, here letter for letter: the name has
        // to come back unchanged and the table has to be there to count.
        QTest::newRow("injection name") << "x'); DROP TABLE clinics;--"
                                        << "" << QString();
    }

    void what_the_form_refuses_is_refused()
    {
        QFETCH(QString, name);
        QFETCH(QString, contact_number);
        QFETCH(QString, refusal);
        RepoDatabase db;
        ClinicsService clinics(db.conn());
        const qint64 stored_id = clinics.add_named(QStringLiteral("Old Name"));
        auto other = db.other_connection();
        const auto rows = [&other] {
            QStringList out;
            for (const Record& row : other->query("SELECT id, name, contact_number FROM clinics ORDER BY id"))
                out << QStringList{row.value("id").toString(), row.value("name").toString(),
                                   row.value("contact_number").toString()}
                           .join(u'|');
            return out;
        };
        const QStringList before = rows();
        Clinic added;
        added.name = name;
        added.contact_number = contact_number;
        Clinic edited = added;
        edited.id = stored_id;

        if (refusal.isEmpty()) {
            QVERIFY(clinics.save(edited));
            QVERIFY(clinics.save(added));
            clinics.add_named(name);
            QCOMPARE(ClinicsService(*other).clinic(stored_id)->name, name);
            // The edit renamed the first row, while save and add_named each added one under the
            // same name: 1 + 1 + 1 = 3.
            QCOMPARE(db.count(QStringLiteral("clinics")), 3);
            return;
        }
        QList<std::function<void()>> writes{[&] { clinics.save(edited); }, [&] { clinics.save(added); }};
        // add_named is given no phone, so a row whose only fault is the phone would pass here with
        // its valid name.
        if (contact_number.isEmpty()) writes << [&] { clinics.add_named(name); };
        expect_each_refused(db.conn(), writes, refusal);
        QCOMPARE(rows(), before);
    }
};

QTEST_GUILESS_MAIN(ClinicsServiceTest)
#include "test_clinics_service.moc"
