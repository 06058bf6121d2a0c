#include "data/connection.h"
#include "operations/doctors/doctors_service.h"
#include "support/repo_database.h"

#include <QtTest>

namespace {

qint64 add_clinic(RepoDatabase& db, const QString& name)
{
    db.conn().execute("INSERT INTO clinics (name) VALUES (?)", {name});
    const qint64 id = db.conn().last_insert_id();
    db.conn().commit();
    return id;
}

Doctor mehta(std::optional<qint64> clinic)
{
    Doctor doctor;
    doctor.name = QStringLiteral("Dr. Anil Mehta");
    doctor.education = QStringLiteral("MBBS, MD");
    doctor.clinic_id = clinic;
    doctor.contact_number = QStringLiteral("+91 98765 43210");
    doctor.email = QStringLiteral("mehta@example.org");
    doctor.address = QStringLiteral("12 Ring Road\nPune");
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
        QCOMPARE(doctor_to_record(*stored), doctor_to_record(mehta(city)));
        QVERIFY(!DoctorsService(*other).doctor(id + 1));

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
        doctor.id = doctors.add(doctor);
        doctor.name = QStringLiteral("Dr. A. Mehta");
        doctor.clinic_id = add_clinic(db, QStringLiteral("Lake Clinic"));
        doctor.commission_percent = 0;
        QVERIFY(doctors.update(doctor));
        QVERIFY(!db.conn().in_transaction());
        const std::optional<Doctor> stored = DoctorsService(*db.other_connection()).doctor(doctor.id);
        QCOMPARE(stored->name, QStringLiteral("Dr. A. Mehta"));
        QCOMPARE(stored->clinic_name, QStringLiteral("Lake Clinic"));
        QCOMPARE(stored->commission_percent, 0.0);

        Doctor gone = doctor;
        gone.id = doctor.id + 1;
        QVERIFY(!doctors.update(gone));
        QVERIFY(doctors.remove(doctor.id));
        QVERIFY(!doctors.remove(doctor.id));
        QCOMPARE(db.other_connection()->scalar("SELECT COUNT(*) FROM doctors").toInt(), 0);
    }

    // A doctor with no clinic reads back with none, not with clinic 0.
    void no_clinic_stays_none()
    {
        RepoDatabase db;
        const qint64 id = DoctorsService(db.conn()).add(mehta(std::nullopt));
        QVERIFY(db.conn().scalar("SELECT clinic_id FROM doctors WHERE id = ?", {id}).isNull());
        const std::optional<Doctor> stored = DoctorsService(db.conn()).doctor(id);
        QVERIFY(!stored->clinic_id);
        QVERIFY(stored->clinic_name.isEmpty());
    }
};

QTEST_GUILESS_MAIN(DoctorsServiceTest)
#include "test_doctors_service.moc"
