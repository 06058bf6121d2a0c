/*
 * Exercises the conversion between stored rows and patients, then PatientsService on a database
 * file. Writes go through db.conn(), while results are mostly read through db.other_connection(),
 * which sees only committed data, so a write left in an open transaction would be missed there. A
 * refusal has to arrive as a DataError with the exact message, leave no transaction open and leave
 * the database_snapshot equal to the one taken before. Raw SQL prepares the rows and triggers that
 * the service itself would not create.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "operations/patients/patient_columns.h"
#include "operations/patients/patients_service.h"
#include "support/clinical_rows.h"
#include "support/database_snapshot.h"
#include "support/repo_database.h"

#include <QtTest>

// The slots share no members, and each builds what it needs, so they can run alone or in any
// order.
class TestPatientsService : public QObject {
    Q_OBJECT

private slots:
    void a_stored_row_becomes_a_patient_data()
    {
        // The stored age and collector, and what the patient holds (-1 for none).
        QTest::addColumn<QVariant>("age");
        // The -1 stands for an empty optional in the comparisons, which keeps a stored age of 0
        // distinct from no age.
        QTest::addColumn<int>("years");
        QTest::addColumn<QVariant>("collector");
        QTest::addColumn<qint64>("collector_id");
        QTest::newRow("none") << QVariant() << -1 << QVariant() << qint64(-1);
        // Empty text has to read as no value, just like a null, and not as age 0 or collector 0.
        QTest::newRow("empty") << QVariant(QString()) << -1 << QVariant(QString()) << qint64(-1);
        QTest::newRow("zero is an age") << QVariant(0) << 0 << QVariant(qint64(7)) << qint64(7);
        // Numbers stored as text are converted: "42" gives the age 42 and "3" the collector 3.
        QTest::newRow("text of a number")
            << QVariant(QStringLiteral("42")) << 42 << QVariant(QStringLiteral("3")) << qint64(3);
    }
    void a_stored_row_becomes_a_patient()
    {
        QFETCH(QVariant, age);
        QFETCH(int, years);
        QFETCH(QVariant, collector);
        QFETCH(qint64, collector_id);
        const Record row{{"id", qint64(12)},
                         {"title", "Dr."},
                         {"first_name", "Zoë"},
                         {"last_name", "O'Brien"},
                         {"age", age},
                         {"gender", "Female"},
                         {"phone", "+91 98450"},
                         {"address", "東京"},
                         {"collector_id", collector},
                         {"created_at", "2026-03-05 10:20:30"},
                         {"collector_first_name", "Ravi"},
                         {"collector_last_name", "K"},
                         {"collector_center_name", "North Lab"}};
        const Patient patient = patient_from_record(row);
        QCOMPARE(patient.id, qint64(12));
        QCOMPARE(patient.first_name, QStringLiteral("Zoë"));
        QCOMPARE(patient.address, QStringLiteral("東京"));
        QCOMPARE(patient.age.value_or(-1), years);
        QCOMPARE(patient.collector_id.value_or(-1), collector_id);
        QCOMPARE(patient.collector_center_name, QStringLiteral("North Lab"));
        // Written back, the stored columns read the same.
        const Patient again = patient_from_record(patient_to_record(patient));
        QCOMPARE(again.age.value_or(-1), years);
        QCOMPARE(again.collector_id.value_or(-1), collector_id);
        QCOMPARE(again.created_at, patient.created_at);
        // A missing age has to go back as null. The years are negative only in the rows without an
        // age, so an age of 0 must be written as a value.
        QCOMPARE(patient_to_record(patient).value("age").isNull(), years < 0);
    }

    // list_read returns a function, and the rows are read when that function is called, over a
    // connection of its own. That is why the test data is committed before the first call.
    void the_list_read_runs_on_its_own_connection()
    {
        RepoDatabase db;
        const qint64 test = db.add_test(QStringLiteral("CBC"), 100);
        const qint64 asha = db.add_patient(QStringLiteral("Asha"), QStringLiteral("Rao"));
        const qint64 meera = db.add_patient(QStringLiteral("Meera"), QStringLiteral("Iyer"));
        db.add_report(asha, test);
        // A second report for the same patient, so that the list has an older one to pass over
        // when it looks for the latest.
        const qint64 newest = db.add_report(asha, test);
        // Only the newer report gets a link, so report_shared below belongs to the same report as
        // latest_report_id.
        db.conn().execute(QStringLiteral("INSERT INTO report_share_links (report_id, public_link) VALUES (?, 'x')"),
                          {newest});
        db.conn().commit();
        PatientsService patients(db.conn());

        const std::function<QVariant()> all = patients.list_read({});
        QVERIFY(all);
        const PatientList list = all().value<PatientList>();
        QCOMPARE(list.rows.size(), qsizetype(2));
        // Meera was added after Asha and is expected first.
        QCOMPARE(list.rows[0].patient.id, meera);
        // A patient without reports is still listed, with 0 as the latest report and not marked as
        // shared.
        QCOMPARE(list.rows[0].latest_report_id, qint64(0));
        QVERIFY(!list.rows[0].report_shared);
        QCOMPARE(list.rows[1].patient.id, asha);
        QCOMPARE(list.rows[1].latest_report_id, newest);
        QVERIFY(list.rows[1].report_shared);

        // The search finds "Iyer" from lower case "iyer", here by last name.
        const PatientList found = patients.list_read(QStringLiteral("iyer"))().value<PatientList>();
        QCOMPARE(found.rows.size(), qsizetype(1));
        QCOMPARE(found.rows[0].patient.last_name, QStringLiteral("Iyer"));
        // The quote has to be searched for as plain text. If it ended the SQL string, OR 1=1 would
        // match both patients and the list would not be empty.
        QVERIFY(patients.list_read(QStringLiteral("' OR 1=1 --"))().value<PatientList>().rows.isEmpty());

        // A database without a file has no second connection to read on.
        const std::unique_ptr<Db> memory = Db::open(QStringLiteral(":memory:"));
        QVERIFY(!PatientsService(*memory).list_read({}));
    }

    void the_bulk_delete_keeps_the_rows_that_fail_and_commits_the_rest()
    {
        RepoDatabase db;
        const qint64 a = db.add_patient(QStringLiteral("A"));
        const qint64 b = db.add_patient(QStringLiteral("B"));
        const qint64 c = db.add_patient(QStringLiteral("C"));
        // The trigger makes SQLite itself refuse the delete of b. RAISE(ABORT) undoes that one
        // statement and keeps the transaction open, so the deletes of a and c can still be
        // committed. The id is written into the text because a trigger cannot hold bound
        // parameters.
        db.conn().execute(QStringLiteral("CREATE TRIGGER keep_b BEFORE DELETE ON patients WHEN old.id = %1 "
                                         "BEGIN SELECT RAISE(ABORT, 'kept'); END")
                              .arg(b));
        db.conn().commit();
        PatientsService patients(db.conn());
        // b refuses, 999 is gone: two failures, and a and c go for good.
        QCOMPARE(patients.delete_patients({a, b, c, 999}), 2);
        QVERIFY(!db.conn().in_transaction());
        // Read from the second connection, so the deletes must be committed. group_concat joins
        // all ids that are left, and a surviving a or c would make the text longer than the id of
        // b.
        QCOMPARE(db.other_connection()->scalar(QStringLiteral("SELECT group_concat(id) FROM patients")).toString(),
                 QString::number(b));
    }

    // What the patient form refuses is refused on a registration from either form and on an edit,
    // with the form's message and nothing written; the wizard's first sample and report take a
    // date only as a yyyy-MM-dd calendar day. What the forms pass is stored.
    void what_the_forms_refuse_is_refused_data()
    {
        // field names the one value a row replaces in an otherwise valid registration, and an
        // empty refusal means that the value is taken.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");
        const QString no_name = QStringLiteral("First Name is required.");
        const QString age_range = QStringLiteral("Age must be between 0 and 150.");
        const QString short_phone = QStringLiteral("Phone number must have at least 7 digits.");
        QTest::newRow("empty name") << "first_name"
                                    << "" << no_name;
        QTest::newRow("name of spaces") << "first_name"
                                        << "   " << no_name;
        QTest::newRow("age below 0") << "age"
                                     << "-1" << age_range;
        QTest::newRow("age of 200") << "age"
                                    << "200" << age_range;
        // 150 is the upper end of the range and still allowed.
        QTest::newRow("age of 150") << "age"
                                    << "150" << QString();
        QTest::newRow("phone of letters") << "phone"
                                          << "abc" << short_phone;
        // Only the six digits behind +91 count. With the code there would be eight, which would
        // pass the minimum of seven.
        QTest::newRow("short phone behind a code") << "phone"
                                                   << "+91 123456" << short_phone;
        QTest::newRow("long phone") << "phone"
                                    << "1234567890123456"
                                    << QStringLiteral("Phone number must have at most 15 digits.");
        // The form counts no listed dialling code: 15 digits behind +91 pass.
        QTest::newRow("15 digits behind a listed code") << "phone"
                                                        << "+91 123456789012345" << QString();
        // Here the three digits of the code count as well: 3 + 15 = 18, above the limit of 15.
        QTest::newRow("unlisted code is counted")
            << "phone"
            << "+999 123456789012345" << QStringLiteral("Phone number must have at most 15 digits.");
        const auto report_day = [](const char* date) {
            return QStringLiteral("Report date %1 is not a day of the calendar.").arg(QLatin1String(date));
        };
        const auto sample_day = [](const char* date) {
            return QStringLiteral("Collection date %1 is not a day of the calendar.").arg(QLatin1String(date));
        };
        // Two kinds of bad date are mixed. 2026-02-30 has the right form but no such day, while
        // 2026/02/28 is a real day in the wrong form. The message repeats the text exactly as it
        // was given.
        for (const char* date : {"2026/02/30", "30.02.2026", "Feb 30, 2026", "31 Sept 2026", "2026-02-30x",
                                 "2026-02-30", "2026/02/28", "28.02.2026"}) {
            QTest::addRow("report on %s", date) << "report_date" << date << report_day(date);
            QTest::addRow("sample on %s", date) << "collection_date" << date << sample_day(date);
        }
        QTest::newRow("report on no date") << "report_date"
                                           << "" << QStringLiteral("Report date is required.");
        // Spaces count as no date, so the message says that one is required and not that the text
        // is no calendar day.
        QTest::newRow("sample on a date of spaces") << "collection_date"
                                                    << "  " << QStringLiteral("Collection date is required.");
        // 2024 is a leap year, so 29 February exists; the same day in 2026 would not.
        QTest::newRow("report on a leap day") << "report_date"
                                              << "2024-02-29" << QString();
        // A collection date may carry a time behind the day.
        QTest::newRow("sample with a time") << "collection_date"
                                            << "2026-02-28 09:30:00" << QString();
        // The day is valid, but hour 25 spoils the whole value, and the message quotes it with its
        // time.
        QTest::newRow("sample at 25 o'clock") << "collection_date"
                                              << "2026-02-28 25:00:00" << sample_day("2026-02-28 25:00:00");
    }
    void what_the_forms_refuse_is_refused()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        RepoDatabase db;
        const qint64 test = db.add_test(QStringLiteral("CBC"), 100);
        PatientsService patients(db.conn());
        PatientDraft patient;
        patient.first_name = QStringLiteral("Asha");
        patient.phone = QStringLiteral("+91 9876543210");
        // A valid patient, registered before the snapshot is taken, gives the edit below a row to
        // work on.
        const qint64 stored =
            patients.register_patient({.patient = patient, .first_sample = {}, .first_report = {}}).patient_id;
        // Only the field under test changes and all the others stay valid, so a refusal can come
        // from nothing else.
        if (field == QLatin1String("first_name")) patient.first_name = value;
        if (field == QLatin1String("age")) patient.age = value.toLongLong();
        if (field == QLatin1String("phone")) patient.phone = value;
        Sample sample;
        sample.test_ids = {test};
        // The date that is not under test gets a valid day, so that it cannot cause the refusal.
        sample.collection_date = field == QLatin1String("collection_date") ? value : QStringLiteral("2026-03-05");
        const FirstReportDraft report{
            .report_date = field == QLatin1String("report_date") ? value : QStringLiteral("2026-03-05"),
            .result_text = {},
            .parameters = {}};
        // This copies patient, sample and report, so it has to be built after the value under test
        // has been put in.
        const PatientRegistration from_wizard{.patient = patient, .first_sample = sample, .first_report = report};
        // Only the wizard's registration carries the two dates. The other two writes would never
        // meet the bad date and would succeed, so they are left out for these rows.
        const bool dated = field.endsWith(QLatin1String("_date"));
        // The snapshot is taken after the first registration, so that the stored patient is part
        // of the state to be kept.
        auto other = db.other_connection();
        const QStringList before = database_snapshot(*other);

        // The writes are kept as functions so that one loop can run them all. They refer to the
        // locals above, which outlive the loop.
        QList<std::function<void()>> writes{[&] { patients.register_patient(from_wizard); }};
        if (!dated) {
            writes << [&] { patients.register_patient({.patient = patient, .first_sample = {}, .first_report = {}}); }
                   << [&] { patients.update_patient(stored, patient); };
        }
        for (const std::function<void()>& write : writes) {
            if (refusal.isEmpty()) {
                write();
                continue;
            }
            try {
                write();
                // Reached only when the write did not throw.
                QFAIL("stored");
            } catch (const DataError& error) {
                QCOMPARE(error.message(), refusal);
            }
            // Checked after each refusal, because a transaction left open would carry over into
            // the next write.
            QVERIFY(!db.conn().in_transaction());
        }
        if (refusal.isEmpty()) {
            // For accepted values this shows only that something was committed; the stored columns
            // are compared in other slots.
            QVERIFY(database_snapshot(*other) != before);
            return;
        }
        // One comparison after the loop covers all the refused writes, since any of them would
        // have changed the snapshot.
        QCOMPARE(database_snapshot(*other), before);
    }

    // A phone or an age an older version stored, which today's checks refuse, stays while an edit
    // hands it back unchanged; a changed one is checked.
    void an_older_row_saves_an_edit_of_another_field_data()
    {
        // phone and age are what the row already holds, new_phone and new_age what the edit hands
        // in. An empty refusal means that the edit is saved.
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QVariant>("age");
        QTest::addColumn<QString>("new_phone");
        QTest::addColumn<QVariant>("new_age");
        QTest::addColumn<QString>("refusal");
        const QVariant none;
        QTest::newRow("five digits") << "12345" << none << "12345" << none << "";
        QTest::newRow("words") << "call desk" << none << "call desk" << none << "";
        QTest::newRow("sixteen digits") << "1234567890123456" << QVariant(40) << "1234567890123456" << QVariant(40)
                                        << "";
        QTest::newRow("age of 200") << "" << QVariant(200) << "" << QVariant(200) << "";
        // Both values break today's rules at once, and both are kept because neither changes.
        QTest::newRow("age of -3 and five digits") << "12345" << QVariant(-3) << "12345" << QVariant(-3) << "";
        // Six digits are closer to the minimum of seven but still a new value, so the old one no
        // longer excuses it.
        QTest::newRow("five digits made six")
            << "12345" << none << "123456" << none << "Phone number must have at least 7 digits.";
        // The number itself is the same, but the text has changed, so it is checked, and only the
        // five digits behind the code count.
        QTest::newRow("the dialling code added")
            << "12345" << none << "+91 12345" << none << "Phone number must have at least 7 digits.";
        QTest::newRow("age of 200 made 201")
            << "" << QVariant(200) << "" << QVariant(201) << "Age must be between 0 and 150.";
        // Removing the age is a change too, but a patient may have no age, so it passes.
        QTest::newRow("age of 200 taken away") << "" << QVariant(200) << "" << none << "";
        QTest::newRow("words made a number") << "call desk" << none << "+91 9876543210" << none << "";
    }
    void an_older_row_saves_an_edit_of_another_field()
    {
        QFETCH(QString, phone);
        QFETCH(QVariant, age);
        QFETCH(QString, new_phone);
        QFETCH(QVariant, new_age);
        QFETCH(QString, refusal);
        RepoDatabase db;
        // Inserted by SQL because registering through the service would refuse these phones and
        // ages.
        db.conn().execute(QStringLiteral("INSERT INTO patients (title, first_name, last_name, age, gender, phone, "
                                         "email, address, dob) VALUES ('Mr.', 'Old', 'Row', ?, 'Male', ?, "
                                         "'old@example.com', '1 Old Road', '1950-01-01')"),
                          {age, phone});
        db.conn().commit();
        const qint64 id = db.conn().last_insert_id();
        PatientsService patients(db.conn());
        // The draft comes from the stored patient, so the fields not set below go back just as
        // they were read.
        PatientDraft edit = patient_draft(patients.patient(id).value());
        edit.address = QStringLiteral("2 New Road");
        edit.phone = new_phone;
        // A null stands for no age and becomes an empty optional; converted directly it would turn
        // into age 0.
        edit.age = new_age.isNull() ? std::nullopt : std::optional<qint64>(new_age.toLongLong());
        auto other = db.other_connection();
        const QStringList before = database_snapshot(*other);
        // The whole row is read, so that columns the edit does not touch, such as email and dob,
        // can be compared afterwards.
        const Record stored = *other->query_one(QStringLiteral("SELECT * FROM patients WHERE id = ?"), {id});
        if (!refusal.isEmpty()) {
            try {
                patients.update_patient(id, edit);
                QFAIL("stored");
            } catch (const DataError& error) {
                QCOMPARE(error.message(), refusal);
            }
            QVERIFY(!db.conn().in_transaction());
            QCOMPARE(database_snapshot(*other), before);
            return;
        }
        patients.update_patient(id, edit);
        // Starts from the row as it was and replaces just the three columns the edit hands in, so
        // a change to any other column fails the loop below.
        Record expected = stored;
        expected.insert(QStringLiteral("address"), QStringLiteral("2 New Road"));
        expected.insert(QStringLiteral("phone"), new_phone);
        expected.insert(QStringLiteral("age"), new_age.isNull() ? QVariant() : QVariant(new_age.toLongLong()));
        const Record saved = *other->query_one(QStringLiteral("SELECT * FROM patients WHERE id = ?"), {id});
        // Values are compared as text, so a null and an empty text count as equal here. Storage
        // types are compared in an_edit_writes_only_the_changed_columns.
        for (auto column = expected.cbegin(); column != expected.cend(); ++column)
            QCOMPARE(saved.value(column.key()).toString(), column.value().toString());
    }

    // What an edit hands back as the patient read is left as stored, type and all, however it
    // reads; the column the edit changes is the only one written.
    void an_edit_writes_only_the_changed_columns_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        // SQLite keeps text that is no number as text even in a numeric column, so a row like this
        // can exist.
        QTest::newRow("an age in words") << "age" << QVariant("abc");
        QTest::newRow("an age with a fraction") << "age" << QVariant(12.5);
        QTest::newRow("no phone") << "phone" << QVariant();
        QTest::newRow("no title") << "title" << QVariant();
        QTest::newRow("no gender") << "gender" << QVariant();
    }
    void an_edit_writes_only_the_changed_columns()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        RepoDatabase db;
        db.conn().execute(
            QStringLiteral("INSERT INTO patients (title, first_name, last_name, age, gender, phone, "
                           "address) VALUES ('Mr.', 'Old', 'Row', 30, 'Male', '9876543210', "
                           "'1 Old Road')"));
        const qint64 id = db.conn().last_insert_id();
        // A column name cannot be bound as a parameter, so it is put into the text, while the
        // value itself is bound.
        db.conn().execute(QStringLiteral("UPDATE patients SET %1 = ? WHERE id = ?").arg(column), {stored, id});
        db.conn().commit();
        // Gives the storage type and the literal together: text:'abc' for the words, real:12.5 for
        // the fraction and null:NULL for a null. quote turns a null into the word NULL; without it
        // the joined text would itself be null.
        const QString held = QStringLiteral("SELECT typeof(%1) || ':' || quote(%1) FROM patients WHERE id = ?");
        const QString before = db.conn().scalar(held.arg(column), {id}).toString();
        PatientsService patients(db.conn());
        PatientDraft edit = patient_draft(patients.patient(id).value());
        edit.address = QStringLiteral("2 New Road");
        patients.update_patient(id, edit);
        auto other = db.other_connection();
        // The draft holds the age as an optional whole number, so neither "abc" nor 12.5 can pass
        // through it intact. They survive only if the update leaves the column out.
        QCOMPARE(other->scalar(held.arg(column), {id}).toString(), before);
        QCOMPARE(other->scalar(QStringLiteral("SELECT address FROM patients WHERE id = ?"), {id}).toString(),
                 QStringLiteral("2 New Road"));

        // Handed back untouched, nothing is written at all.
        const QStringList untouched = database_snapshot(*other);
        // A draft made from the stored patient changes no column, so even a row holding such odd
        // values must leave the snapshot the same.
        patients.update_patient(id, patient_draft(patients.patient(id).value()));
        QCOMPARE(database_snapshot(*other), untouched);
    }

    void a_failed_write_leaves_the_database_as_it_was()
    {
        RepoDatabase db;
        PatientsService patients(db.conn());
        PatientDraft patient;
        patient.first_name = QStringLiteral("X");
        // No patient has been added yet, so 404 matches no row. The name is filled in, so the
        // update fails for the missing row and not for an empty name.
        QVERIFY_THROWS_EXCEPTION(DataError, patients.update_patient(404, patient));
        QVERIFY_THROWS_EXCEPTION(DataError, patients.delete_patient(404));
        QVERIFY(!db.conn().in_transaction());
        patient.first_name = QStringLiteral("Meera");
        patient.last_name = QStringLiteral("Iyer");
        const RegisteredPatient stored =
            patients.register_patient({.patient = patient, .first_sample = {}, .first_report = {}});
        // The registration has to commit by itself, which the read from the second connection
        // confirms.
        QVERIFY(!db.conn().in_transaction());
        QCOMPARE(db.other_connection()
                     ->scalar(QStringLiteral("SELECT first_name FROM patients WHERE id = ?"), {stored.patient_id})
                     .toString(),
                 QStringLiteral("Meera"));
        patient.first_name = QStringLiteral("Mira");
        patient.age = 30;
        // The same draft now carries a new name and an age, and the update must come before the
        // delete, while the row still exists.
        patients.update_patient(stored.patient_id, patient);
        patients.delete_patient(stored.patient_id);
        // A count of 0 on the second connection shows that the delete was committed as well.
        QCOMPARE(db.other_connection()->scalar(QStringLiteral("SELECT count(*) FROM patients")).toInt(), 0);
    }
};

QTEST_MAIN(TestPatientsService)
#include "test_patients_service.moc"
