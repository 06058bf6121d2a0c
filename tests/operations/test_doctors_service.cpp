/*
 * Exercises adding, reading, searching, updating and removing doctors through DoctorsService.
 * mehta() supplies a valid doctor that the tests alter, and results are mostly read over a second
 * connection, which sees nothing until the service has committed. The two table-driven tests put
 * the same bad value into an edit and into a new doctor, expect the form's message for both, and
 * compare the rows before and after. Accepted values take the other branch and must read back as
 * given.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "operations/doctors/doctors_service.h"
#include "support/refused_writes.h"
#include "support/repo_database.h"

#include <QtTest>

#include <functional>
#include <limits>

namespace {

// Inserts by plain SQL and commits, so that other connections see the clinic and no transaction is
// left open for the service call that follows. The id is fetched right after the insert, before
// another one could replace it.
qint64 add_clinic(RepoDatabase& db, const QString& name)
{
    db.conn().execute("INSERT INTO clinics (name) VALUES (?)", {name});
    const qint64 id = db.conn().last_insert_id();
    db.conn().commit();
    return id;
}

// std::nullopt stands for no clinic. The id and the clinic name stay unset: the first comes from
// add(), the second from reading the doctor back.
Doctor mehta(std::optional<qint64> clinic)
{
    Doctor doctor;
    doctor.name = QStringLiteral("Dr. Anil Mehta");
    doctor.education = QStringLiteral("MBBS, MD");
    doctor.clinic_id = clinic;
    doctor.contact_number = QStringLiteral("+91 98765 43210");
    doctor.email = QStringLiteral("mehta@example.org");
    doctor.address = QStringLiteral("12 Ring Road\nPune");
    // 12.5 has an exact binary form, so it can make the trip through the database without
    // rounding.
    doctor.commission_percent = 12.5;
    return doctor;
}

}  // namespace

// The doctors service over a real database file: each write commits on its own, and what is
// stored reads back as it was written.
class DoctorsServiceTest : public QObject {
    Q_OBJECT

private slots:
    void a_stored_doctor_reads_back_as_written()
    {
        RepoDatabase db;
        const qint64 city = add_clinic(db, QStringLiteral("City Hospital"));
        const qint64 id = DoctorsService(db.conn()).add(mehta(city));
        QVERIFY(!db.conn().in_transaction());

        auto other = db.other_connection();
        const std::optional<Doctor> stored = DoctorsService(*other).doctor(id);
        QVERIFY(stored);
        QCOMPARE(stored->id, id);
        QCOMPARE(stored->name, QStringLiteral("Dr. Anil Mehta"));
        QCOMPARE(stored->education, QStringLiteral("MBBS, MD"));
        QCOMPARE(stored->clinic_id, std::optional<qint64>(city));
        QCOMPARE(stored->clinic_name, QStringLiteral("City Hospital"));
        QCOMPARE(stored->contact_number, QStringLiteral("+91 98765 43210"));
        QCOMPARE(stored->address, QStringLiteral("12 Ring Road\nPune"));
        QCOMPARE(stored->commission_percent, 12.5);
        // The stored doctor has an id and a clinic name, the fresh one has neither. The records
        // can be equal only because they leave both out, so this line compares just the columns a
        // write sets.
        QCOMPARE(doctor_to_record(*stored), doctor_to_record(mehta(city)));
        // An id without a row gives an empty optional, not an error.
        QVERIFY(!DoctorsService(*other).doctor(id + 1));

        // "city" occurs in none of the doctor's own fields. The match comes from the clinic name
        // "City Hospital", so the search must cover the joined clinic and ignore case.
        const QList<Doctor> found = DoctorsService(*other).doctors(QStringLiteral("city"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().id, id);
        QVERIFY(DoctorsService(*other).doctors(QStringLiteral("nobody")).isEmpty());
    }

    void updates_and_removals_commit()
    {
        RepoDatabase db;
        DoctorsService doctors(db.conn());
        Doctor doctor = mehta(std::nullopt);
        // The id has to be put into the struct, since update() finds its row by it.
        doctor.id = doctors.add(doctor);
        doctor.name = QStringLiteral("Dr. A. Mehta");
        doctor.clinic_id = add_clinic(db, QStringLiteral("Lake Clinic"));
        // Zero is a real commission and must replace the 12.5, not be taken as "not given".
        doctor.commission_percent = 0;
        QVERIFY(doctors.update(doctor));
        QVERIFY(!db.conn().in_transaction());
        const std::optional<Doctor> stored = DoctorsService(*db.other_connection()).doctor(doctor.id);
        QCOMPARE(stored->name, QStringLiteral("Dr. A. Mehta"));
        QCOMPARE(stored->clinic_name, QStringLiteral("Lake Clinic"));
        QCOMPARE(stored->commission_percent, 0.0);

        // One above the single stored id, so no row matches. update() must then return false and
        // not add a doctor.
        Doctor gone = doctor;
        gone.id = doctor.id + 1;
        QVERIFY(!doctors.update(gone));
        QVERIFY(doctors.remove(doctor.id));
        QVERIFY(!doctors.remove(doctor.id));
        // remove() was given one id only, so a count of 0 also proves that the update of the
        // missing doctor inserted nothing.
        QCOMPARE(db.other_connection()->scalar("SELECT COUNT(*) FROM doctors").toInt(), 0);
    }

    // A doctor with no clinic reads back with none, not with clinic 0.
    void no_clinic_stays_none()
    {
        RepoDatabase db;
        const qint64 id = DoctorsService(db.conn()).add(mehta(std::nullopt));
        // Looks at the column itself, because the struct alone would not show whether NULL or some
        // other value was stored.
        QVERIFY(db.conn().scalar("SELECT clinic_id FROM doctors WHERE id = ?", {id}).isNull());
        const std::optional<Doctor> stored = DoctorsService(db.conn()).doctor(id);
        QVERIFY(!stored->clinic_id);
        QVERIFY(stored->clinic_name.isEmpty());
    }

    // What the form's 0 to 100 % box cannot hold is refused by the service too, on a new doctor
    // and on an edit, and nothing is written; the limits themselves are taken.
    void a_commission_outside_the_form_range_is_refused_data()
    {
        QTest::addColumn<double>("commission");
        QTest::addColumn<bool>("taken");
        QTest::newRow("0") << 0.0 << true;
        QTest::newRow("100") << 100.0 << true;
        QTest::newRow("-50") << -50.0 << false;
        // This row and 100.001 lie within a hundredth of the limits. Rounded to two decimals they
        // would become 0 and 100, so the check has to see the value before any rounding.
        QTest::newRow("just below 0") << -0.001 << false;
        QTest::newRow("150") << 150.0 << false;
        QTest::newRow("just above 100") << 100.001 << false;
        QTest::newRow("1e308") << 1e308 << false;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false;
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << false;
        // Comparisons of NaN with < or > are false, so a test for "below 0 or above 100" would not
        // catch it. It is refused only if the check asks for a value inside the range or looks for
        // NaN itself.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false;
    }

    void a_commission_outside_the_form_range_is_refused()
    {
        QFETCH(double, commission);
        QFETCH(bool, taken);
        RepoDatabase db;
        DoctorsService doctors(db.conn());
        Doctor stored = mehta(std::nullopt);
        stored.id = doctors.add(stored);
        auto other = db.other_connection();
        // Runs the query anew at each call, so calling it before and after the attempts gives two
        // lists to compare.
        const auto rows = [&other] {
            QStringList out;
            for (const Record& row : other->query("SELECT id, name, commission_percent FROM doctors ORDER BY id"))
                out << QStringLiteral("%1 %2 %3")
                           .arg(row.value("id").toString(), row.value("name").toString(),
                                row.value("commission_percent").toString());
            return out;
        };
        const QStringList before = rows();

        Doctor edited = stored;
        // The name changes together with the commission, so an edit written in part would show up
        // in the rows.
        edited.name = QStringLiteral("Dr. A. Mehta");
        edited.commission_percent = commission;
        Doctor added = mehta(std::nullopt);
        added.commission_percent = commission;
        if (taken) {
            QVERIFY(doctors.update(edited));
            // The id that add() returns is used at once on the other connection, which works only
            // if the new doctor is already committed.
            QCOMPARE(DoctorsService(*other).doctor(doctors.add(added))->commission_percent, commission);
            QCOMPARE(DoctorsService(*other).doctor(stored.id)->commission_percent, commission);
            return;
        }
        // The lambdas hold the calls back until the helper runs them, so a DataError is thrown
        // inside the helper and not while the arguments are being built.
        expect_each_refused(db.conn(), {[&] { doctors.update(edited); }, [&] { doctors.add(added); }},
                            QStringLiteral("Commission must be between 0 and 100."));
        QCOMPARE(rows(), before);
    }

    // What the doctor form refuses, the service refuses too, with the form's message, on a new
    // doctor and on an edit, writing nothing; what the form takes is stored.
    void what_the_form_refuses_is_refused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");
        const QString no_name = QStringLiteral("Doctor Name is required.");
        const QString bad_email = QStringLiteral("Invalid email format (e.g. name@example.com).");
        QTest::newRow("empty name") << "name" << "" << no_name;
        // A tab and a line break count as blank just as spaces do.
        QTest::newRow("blank name") << "name" << " \t\n " << no_name;
        QTest::newRow("email without at") << "email" << "mehta.example.org" << bad_email;
        QTest::newRow("email without domain") << "email" << "mehta@" << bad_email;
        QTest::newRow("email with a quote") << "email" << "x'; DROP TABLE doctors;--@a.io" << bad_email;
        QTest::newRow("email with a space") << "email" << "me hta@example.org" << bad_email;
        // "+91 123" has 2 + 3 = 5 digits, below the 7 required; the plus sign and the space do not
        // count.
        QTest::newRow("short phone") << "contact_number" << "+91 123"
                                     << QStringLiteral("Phone number must have at least 7 digits.");
        // 2 + 5 + 5 + 5 = 17 digits, above the limit of 15.
        QTest::newRow("long phone") << "contact_number" << "+91 98765 43210 98765"
                                    << QStringLiteral("Phone number must have at most 15 digits.");
        QTest::newRow("unicode name") << "name" << QStringLiteral("Dr. Çağrı Øster-Ñúñez 李") << QString();
        // Quotes and SQL words are legal in a name and must be stored as plain text. The email
        // with similar content above fails for its format.
        QTest::newRow("injection name") << "name" << "Robert'); DROP TABLE doctors;--" << QString();
        // The email is optional, so blank passes where a blank name does not. The two spaces must
        // also read back as they are, not trimmed.
        QTest::newRow("blank email") << "email" << "  " << QString();
        QTest::newRow("no phone") << "contact_number" << "" << QString();
        // Twelve digits, none of them ASCII. Counting only 0 to 9 would find none and refuse the
        // number as too short.
        QTest::newRow("Devanagari digits") << "contact_number" << QStringLiteral("+९१ ९८७६५ ४३२१०") << QString();
    }

    void what_the_form_refuses_is_refused()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        RepoDatabase db;
        DoctorsService doctors(db.conn());
        Doctor stored = mehta(std::nullopt);
        stored.id = doctors.add(stored);
        auto other = db.other_connection();
        const auto rows = [&other] {
            QStringList out;
            for (const Record& row : other->query("SELECT id, name, email, contact_number FROM doctors ORDER BY id"))
                out << QStringList{row.value("id").toString(), row.value("name").toString(),
                                   row.value("email").toString(), row.value("contact_number").toString()}
                           .join(u'|');
            return out;
        };
        const QStringList before = rows();
        // Takes the doctor by value and returns the changed copy, so `stored` keeps its valid
        // fields. A field name that matches no branch would leave the doctor unchanged.
        const auto with_value = [&](Doctor doctor) {
            if (field == QLatin1String("name")) doctor.name = value;
            if (field == QLatin1String("email")) doctor.email = value;
            if (field == QLatin1String("contact_number")) doctor.contact_number = value;
            return doctor;
        };
        // This copy keeps the stored id and so edits that row, while the one below has no id yet
        // and is added.
        const Doctor edited = with_value(stored);
        const Doctor added = with_value(mehta(std::nullopt));

        if (refusal.isEmpty()) {
            QVERIFY(doctors.update(edited));
            const std::optional<Doctor> read = DoctorsService(*other).doctor(doctors.add(added));
            // Joining the three fields checks them in one comparison, whichever of them the table
            // row has changed.
            QCOMPARE(read->name + read->email + read->contact_number,
                     added.name + added.email + added.contact_number);
            QCOMPARE(DoctorsService(*other).doctor(stored.id)->name, edited.name);
            return;
        }
        expect_each_refused(db.conn(), {[&] { doctors.update(edited); }, [&] { doctors.add(added); }}, refusal);
        QCOMPARE(rows(), before);
    }
};

QTEST_GUILESS_MAIN(DoctorsServiceTest)
#include "test_doctors_service.moc"
