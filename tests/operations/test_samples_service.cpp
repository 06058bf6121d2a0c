/*
 * Drives SamplesService through saving, finding, listing and removing samples, and checks both
 * what is stored and what is refused. Every test that touches the database builds its own Lab,
 * whose ids fill the Sample objects passed to the service. For failures, a trigger or a bad value
 * makes the write fail, and a snapshot taken beforehand on a second connection is compared with
 * one taken afterwards. A snapshot has to be taken after the setup is committed and before the
 * attempt, or the setup itself would show up as a difference.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/samples.h"
#include "operations/samples/samples_service.h"
#include "support/clinical_rows.h"
#include "support/database_snapshot.h"
#include "support/repo_database.h"

#include <QtTest>

namespace {

// Holds the seeded rows that a Sample points to. The ids are assigned in member order, so CBC is
// inserted before lipid and sugar.
struct Lab {
    Lab()
        : patient(db.add_patient()), center(add_center(db.conn(), QStringLiteral("North"))),
          collector(add_collector(db.conn(), QStringLiteral("Kiran"), QStringLiteral("Das"), center)),
          doctor(db.add_doctor(QStringLiteral("Dr. Sen"))), cbc(db.add_test(QStringLiteral("CBC"), 100)),
          lipid(db.add_test(QStringLiteral("Lipid Profile"), 200)), sugar(db.add_test(QStringLiteral("Sugar"), 50))
    {}

    // Leaves id and label unset: without an id, save stores a new sample, and without a label it
    // assigns one. Tests change single fields of the result, so whatever they do not touch is
    // equal between a sample and its edit.
    Sample sample(const QList<qint64>& tests) const
    {
        Sample sample;
        sample.patient_id = patient;
        sample.center_id = center;
        sample.collector_id = collector;
        sample.doctor_id = doctor;
        sample.collected_by = QStringLiteral("Kiran Das");
        sample.collection_date = QStringLiteral("2026-03-04");
        sample.status = QStringLiteral("pending");
        sample.notes = QStringLiteral("fasting");
        sample.test_ids = tests;
        return sample;
    }

    // A stored sample changed as the form would hand it back.
    Sample edit_of(qint64 id, const QList<qint64>& tests) const
    {
        Sample edit = sample(tests);
        // The id is what turns the same values from a new sample into an edit.
        edit.id = id;
        return edit;
    }

    // Every later write of the kind fails, as a full disk would.
    void refuse(const QString& when)
    {
        // The argument is the timing, event and table of the trigger, such as "BEFORE UPDATE ON
        // samples". The trigger name is fixed, so a Lab can hold one refusal at a time until it is
        // dropped.
        db.conn().execute(
            QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END").arg(when));
        // Committed ahead of the attempt, so that a rollback there cannot take the trigger along
        // and the test still finds it in place.
        db.conn().commit();
    }

    // For ids known to exist, as the result is dereferenced without a check.
    Record stored(qint64 id) { return *get_sample(db.conn(), id); }
    // Makes a new service on each call over the same connection, so what one call sees of another
    // has to come from the database.
    SamplesService service() { return SamplesService(db.conn()); }

    // Has to stay the first member: the initialisers of the ids below insert into it.
    RepoDatabase db;
    qint64 patient;
    qint64 center;
    qint64 collector;
    qint64 doctor;
    qint64 cbc;
    qint64 lipid;
    qint64 sugar;
};

using Reference = std::optional<qint64> Sample::*;

}  // namespace

// Lets a pointer to one of Sample's optional id members travel as a test data column. The macro
// specialises a Qt template and so has to stand at global scope, after the unnamed namespace is
// closed.
Q_DECLARE_METATYPE(Reference)

class TestSamplesService : public QObject {
    Q_OBJECT

private slots:
    void a_new_sample_is_stored_with_its_tests();
    void a_stored_sample_reads_back_as_it_was_saved();
    void a_failed_test_order_stores_no_sample();
    void an_edit_replaces_the_tests_and_clears_references_data();
    void an_edit_replaces_the_tests_and_clears_references();
    void a_failed_write_leaves_the_database_as_it_was_data();
    void a_failed_write_leaves_the_database_as_it_was();
    void what_the_form_refuses_is_refused_data();
    void what_the_form_refuses_is_refused();
    void a_date_read_in_an_older_shape_saves_back();
    void a_vanished_sample_is_not_found();
    void a_bulk_removal_counts_the_samples_gone_meanwhile();
};

void TestSamplesService::a_new_sample_is_stored_with_its_tests()
{
    Lab lab;
    const qint64 id = lab.service().save(lab.sample({lab.cbc, lab.lipid, lab.sugar}));
    // Counted on another connection, where orders that were written but not committed would not
    // show.
    QCOMPARE(lab.db.other_connection()
                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM sample_tests WHERE sample_id = ?"), {id})
                 .toInt(),
             3);
    const Record sample = lab.stored(id);
    // The sample was saved without a label, so the prefix shows that one was made up for it.
    QVERIFY(sample.value(QStringLiteral("sample_id")).toString().startsWith(QStringLiteral("SMP-")));
    QCOMPARE(sample.value(QStringLiteral("status")).toString(), QStringLiteral("pending"));
    QCOMPARE(sample.value(QStringLiteral("doctor_id")).toLongLong(), lab.doctor);
}

void TestSamplesService::a_stored_sample_reads_back_as_it_was_saved()
{
    Lab lab;
    // The tests are given as sugar, then CBC, on purpose out of name order.
    Sample saved = lab.sample({lab.sugar, lab.cbc});
    saved.label = QStringLiteral("LAB-7");
    // The quote and the SQL after it must come back as plain text, and the letters outside ASCII
    // unchanged. Notes pasted into a statement would break it or run as part of it.
    saved.notes = QStringLiteral("ß ✓ '; DROP TABLE samples; --");
    // The returned id goes into the saved sample because the whole object is compared with the one
    // read back.
    saved.id = lab.service().save(saved);

    const std::optional<Sample> found = lab.service().find(saved.id);
    QVERIFY(found);
    // The sample was saved with a patient id and no name, so the names here are looked up from the
    // referenced rows.
    QCOMPARE(found->patient_name, QStringLiteral("Asha Rao"));
    QCOMPARE(found->center_name, QStringLiteral("North"));
    // What a read joins in aside, it is the sample that was saved; its tests come by name.
    Sample stored = *found;
    // These fields were never set on the saved sample, so they are blanked before comparing. The
    // other fields stay in the comparison, and one lost on the way to the database fails it.
    stored.patient_name = stored.patient_phone = stored.center_name = stored.center_address = QString();
    stored.test_ids = lab.service().test_ids_of(saved.id);
    // Swaps the expected ids from sugar, CBC to CBC, sugar, the order in which test_ids_of returns
    // them by name.
    saved.test_ids = {saved.test_ids.at(1), saved.test_ids.at(0)};
    QCOMPARE(stored, saved);

    const QList<Sample> listed = lab.service().list();
    QCOMPARE(listed.size(), 1);
    // Sorted before comparing, so the test does not depend on the order in which the list joins
    // the names.
    QStringList names = listed.first().test_names.split(QStringLiteral(", "));
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("CBC"), QStringLiteral("Sugar")}));
    QCOMPARE(listed.first().collector_full_name, QStringLiteral("Kiran Das"));
    // With a single sample stored, the next id belongs to none, and that reads as an empty result
    // and not as an error.
    QCOMPARE(lab.service().find(saved.id + 1), std::nullopt);
}

void TestSamplesService::a_failed_test_order_stores_no_sample()
{
    Lab lab;
    // The trigger strikes the order rows and not the samples table, so the failure can come after
    // the sample row is in.
    lab.refuse(QStringLiteral("BEFORE INSERT ON sample_tests"));
    QVERIFY_THROWS_EXCEPTION(std::exception, lab.service().save(lab.sample({lab.cbc})));
    QCOMPARE(lab.db.other_connection()->scalar(QStringLiteral("SELECT COUNT(*) FROM samples")).toInt(), 0);
    // A transaction left open would hold the half-saved sample, and the commit further down would
    // store it.
    QVERIFY(!lab.db.conn().in_transaction());

    // Saving again once the fault is gone makes exactly one sample.
    lab.db.conn().execute(QStringLiteral("DROP TRIGGER refuse"));
    lab.db.conn().commit();
    lab.service().save(lab.sample({lab.cbc}));
    QCOMPARE(lab.db.count(QStringLiteral("samples")), 1);
}

void TestSamplesService::an_edit_replaces_the_tests_and_clears_references_data()
{
    QTest::addColumn<QString>("cleared");
    // The first column names the field in the stored record and this one the matching member of
    // Sample; a row must pair the two correctly.
    QTest::addColumn<Reference>("field");
    QTest::newRow("centre") << QStringLiteral("center_id") << &Sample::center_id;
    QTest::newRow("collector") << QStringLiteral("collector_id") << &Sample::collector_id;
    QTest::newRow("doctor") << QStringLiteral("doctor_id") << &Sample::doctor_id;
}

void TestSamplesService::an_edit_replaces_the_tests_and_clears_references()
{
    QFETCH(QString, cleared);
    QFETCH(Reference, field);
    Lab lab;
    const qint64 id = lab.service().save(lab.sample({lab.cbc, lab.lipid}));
    Sample edit = lab.edit_of(id, {lab.sugar});
    // Empties whichever reference the row points to, for example doctor_id in the "doctor" row.
    edit.*field = std::nullopt;
    edit.notes = QString();
    edit.status = QStringLiteral("completed");
    QCOMPARE(lab.service().save(edit), id);

    const Record sample = lab.stored(id);
    QVERIFY(sample.value(cleared).isNull());
    // The two references not cleared must still be set; without this an edit that dropped all
    // three would pass.
    for (const QString& kept :
         {QStringLiteral("center_id"), QStringLiteral("collector_id"), QStringLiteral("doctor_id")}) {
        if (kept != cleared) QVERIFY2(!sample.value(kept).isNull(), qPrintable(kept));
    }
    QCOMPARE(sample.value(QStringLiteral("notes")).toString(), QString());
    QCOMPARE(sample.value(QStringLiteral("status")).toString(), QStringLiteral("completed"));
    const Records tests = get_sample_tests(lab.db.conn(), id);
    // Two orders were stored and the edit asks for one other, so a single row with sugar's id
    // means the old ones were removed.
    QCOMPARE(tests.size(), 1);
    QCOMPARE(tests.first().value(QStringLiteral("id")).toLongLong(), lab.sugar);
    // An edit that inserted a second sample would leave 2 here.
    QCOMPARE(lab.db.count(QStringLiteral("samples")), 1);
}

void TestSamplesService::a_failed_write_leaves_the_database_as_it_was_data()
{
    // The first column picks the action to attempt. The second is the trigger text for refuse,
    // left empty where the action has to fail without help.
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("refused");
    QTest::newRow("a new sample whose test order fails") << "new"
                                                         << "BEFORE INSERT ON sample_tests";
    QTest::newRow("an edit whose test order fails") << "edit"
                                                    << "BEFORE INSERT ON sample_tests";
    // Fails at the sample row, where the row above fails at the orders, so an edit is broken off
    // at both of its tables.
    QTest::newRow("an edit whose sample row fails") << "edit"
                                                    << "BEFORE UPDATE ON samples";
    QTest::newRow("an edit to a label another sample carries") << "duplicate label" << QString();
    QTest::newRow("an edit of a vanished sample") << "edit vanished" << QString();
    // The refusal comes when the orders are to go, and the sample must then stay together with
    // them.
    QTest::newRow("a delete whose tests cannot go") << "remove"
                                                    << "BEFORE DELETE ON sample_tests";
    QTest::newRow("a delete of a vanished sample") << "remove vanished" << QString();
}

void TestSamplesService::a_failed_write_leaves_the_database_as_it_was()
{
    QFETCH(QString, write);
    QFETCH(QString, refused);
    Lab lab;
    const qint64 id = lab.service().save(lab.sample({lab.cbc}));
    // The second sample gives the duplicate label row something to collide with.
    Sample other = lab.sample({lab.lipid});
    other.label = QStringLiteral("LAB-2");
    lab.service().save(other);
    // Both samples are saved by now; a trigger set earlier would have refused them.
    if (!refused.isEmpty()) lab.refuse(refused);
    const QStringList before = database_snapshot(*lab.db.other_connection());

    Sample edit = lab.edit_of(id, {lab.lipid, lab.sugar});
    edit.notes = QStringLiteral("changed");
    if (write == QLatin1String("duplicate label")) edit.label = QStringLiteral("LAB-2");
    // Two samples are stored in a new database, so an id this far off names neither.
    if (write == QLatin1String("edit vanished")) edit.id = id + 100;
    // "new" and the two "remove" rows have their own branches. The remaining rows, "edit",
    // "duplicate label" and "edit vanished", fall through to save and differ just in how the edit
    // was prepared above.
    const auto attempt = [&] {
        if (write == QLatin1String("new"))
            lab.service().save(lab.sample({lab.sugar}));
        else if (write.startsWith(QLatin1String("remove")))
            lab.service().remove(write.endsWith(QLatin1String("vanished")) ? id + 100 : id);
        else
            lab.service().save(edit);
    };
    // The base class is named because the rows fail for different reasons, some by the trigger and
    // some by a label or id the service turns down.
    QVERIFY_THROWS_EXCEPTION(std::exception, attempt());
    QVERIFY(!lab.db.conn().in_transaction());
    // Compares the committed content as a whole, so a stray change to a row the test never thought
    // of is caught too.
    QCOMPARE(database_snapshot(*lab.db.other_connection()), before);
}

// What the sample form refuses, and a collection date that is no yyyy-MM-dd calendar day, are
// refused on a new sample and on an edit with the form's message, writing nothing.
void TestSamplesService::what_the_form_refuses_is_refused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // An empty refusal marks a value that has to be accepted.
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no test") << "tests"
                             << ""
                             << "Please select at least one test.";
    QTest::newRow("no patient") << "patient"
                                << ""
                                << "Please select a patient.";
    // Wrong in different ways: days that do not exist in several notations, a stray letter at the
    // end, a real day written as 04/03/2026, and an hour of 24. The message quotes the text as
    // entered.
    for (const char* date : {"2026/02/30", "30.02.2026", "Feb 30, 2026", "31 Sept 2026", "2026-02-30x", "2026-02-30",
                             "04/03/2026", "2026-03-04 24:00:00"}) {
        QTest::addRow("collected on %s", date)
            << "collection_date" << date
            << QStringLiteral("Collection date %1 is not a day of the calendar.").arg(QLatin1String(date));
    }
    QTest::newRow("collected on no date") << "collection_date"
                                          << ""
                                          << "Collection date is required.";
    // U+3000 is the ideographic space. Blank text of any such width has to count as a missing date
    // and not as a wrong one.
    QTest::newRow("collected on a date of spaces") << "collection_date"
                                                   << " \u3000 "
                                                   << "Collection date is required.";
    // 2024 is a leap year, so 29 February exists, unlike the 30 February of the refused rows.
    QTest::newRow("collected on a leap day") << "collection_date"
                                             << "2024-02-29" << QString();
    // A time after the day is allowed and must be kept, as the test compares the stored text with
    // the full value.
    QTest::newRow("collected at a time") << "collection_date"
                                         << "2026-03-04 09:30:00" << QString();
    QTest::newRow("collected at a UTC time") << "collection_date"
                                             << "2026-03-04T09:30:00Z" << QString();
}

void TestSamplesService::what_the_form_refuses_is_refused()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, refusal);
    Lab lab;
    const qint64 id = lab.service().save(lab.sample({lab.cbc}));
    // Takes the sample by value and changes the one field the row names. The value column matters
    // for dates alone, since a missing test or patient is made by clearing the member.
    const auto with_value = [&](Sample sample) {
        if (field == QLatin1String("tests")) sample.test_ids.clear();
        if (field == QLatin1String("patient")) sample.patient_id.reset();
        if (field == QLatin1String("collection_date")) sample.collection_date = value;
        return sample;
    };
    const Sample added = with_value(lab.sample({lab.lipid}));
    const Sample edited = with_value(lab.edit_of(id, {lab.sugar}));
    const QStringList before = database_snapshot(*lab.db.other_connection());
    // For an accepted value both the edit and the new sample are saved, and the stored text must
    // equal the input exactly, with no reshaping of, say, "2026-03-04T09:30:00Z".
    if (refusal.isEmpty()) {
        lab.service().save(edited);
        QCOMPARE(lab.stored(lab.service().save(added)).value(QStringLiteral("collection_date")).toString(), value);
        QCOMPARE(lab.stored(id).value(QStringLiteral("collection_date")).toString(), value);
        return;
    }
    // The new sample and the edit must meet the same refusal, so neither path can skip the check.
    for (const Sample& sample : {added, edited}) {
        try {
            lab.service().save(sample);
            QFAIL("stored");
        } catch (const DataError& error) {
            QCOMPARE(error.message(), refusal);
        }
        // Checked after each attempt, so a transaction left by the first cannot be hidden by the
        // second.
        QVERIFY(!lab.db.conn().in_transaction());
    }
    QCOMPARE(database_snapshot(*lab.db.other_connection()), before);
}

// Older rows hold their dates in other shapes; the form hands such a date back as it read it while
// the user picks no other day, and the edit is stored.
void TestSamplesService::a_date_read_in_an_older_shape_saves_back()
{
    Lab lab;
    const qint64 id = lab.service().save(lab.sample({lab.cbc}));
    // Written by SQL because save turns this shape down on a new sample, as the refusal rows show
    // for the same text.
    lab.db.conn().execute(QStringLiteral("UPDATE samples SET collection_date = '04/03/2026' WHERE id = ?"), {id});
    lab.db.conn().commit();
    Sample edit = lab.edit_of(id, {lab.lipid});
    // Equal to the stored text, which is what lets it through: the same date on an edit of a
    // sample stored as 2026-03-04 is refused.
    edit.collection_date = QStringLiteral("04/03/2026");
    edit.notes = QStringLiteral("kept date");
    lab.service().save(edit);
    const Record stored = lab.stored(id);
    QCOMPARE(stored.value(QStringLiteral("collection_date")).toString(), QStringLiteral("04/03/2026"));
    // The changed notes prove that the edit was written; the date alone would look the same had
    // nothing happened.
    QCOMPARE(stored.value(QStringLiteral("notes")).toString(), QStringLiteral("kept date"));
}

void TestSamplesService::a_vanished_sample_is_not_found()
{
    Lab lab;
    const qint64 id = lab.service().save(lab.sample({lab.cbc}));
    lab.service().remove(id);
    QCOMPARE(lab.db.count(QStringLiteral("samples")), 0);
    try {
        lab.service().remove(id);
        QFAIL("deleting a vanished sample passed");
    } catch (const DataError& error) {
        // The type and the wording both matter here: the error has to be a DataError that says the
        // sample was not found.
        QVERIFY(error.message().contains(QStringLiteral("not found")));
    }
    // The edit carries the id of the removed sample and must not bring it back as a new row.
    QVERIFY_THROWS_EXCEPTION(DataError, lab.service().save(lab.edit_of(id, {lab.cbc})));
    QCOMPARE(lab.db.count(QStringLiteral("samples")), 0);
}

void TestSamplesService::a_bulk_removal_counts_the_samples_gone_meanwhile()
{
    Lab lab;
    const qint64 gone = lab.service().save(lab.sample({lab.cbc}));
    const qint64 kept = lab.service().save(lab.sample({lab.cbc}));
    const qint64 removed = lab.service().save(lab.sample({lab.cbc}));
    lab.service().remove(gone);
    // The vanished id comes first in the list, so the removal has to go on past it. One of the two
    // samples was still there, hence 1, and no exception.
    QCOMPARE(lab.service().remove_each({gone, removed}), 1);
    auto other = lab.db.other_connection();
    // Three were saved, one was removed alone and one in bulk, which leaves one. That makes the
    // query without a WHERE below read exactly the kept sample.
    QCOMPARE(other->scalar(QStringLiteral("SELECT COUNT(*) FROM samples")).toInt(), 1);
    QCOMPARE(other->scalar(QStringLiteral("SELECT id FROM samples")).toLongLong(), kept);
}

// Needs no display, as it starts a QCoreApplication.
QTEST_GUILESS_MAIN(TestSamplesService)
#include "test_samples_service.moc"
