/*
 * Checks the sample repository on real databases: labels, list filters, joined names, refusals,
 * partial updates, deletes and a race between two writers. Most tests build a fixture with three
 * samples, A-1, B-2 and C-3, whose dates, statuses and links are chosen so that each filter picks
 * a different, known subset. Commits are proved by rolling back the writing connection or reading
 * through another one. Refusals must leave no open transaction and no partial change behind.
 */
#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/samples.h"
#include "support/clinical_rows.h"
#include "data/transaction.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <sqlite3.h>

namespace {

// Keeps the order of the rows, so comparing the result with a list also checks sorting.
QStringList labels(const Records& rows)
{
    QStringList result;
    for (const Record& row : rows) result << row.value(QStringLiteral("sample_id")).toString();
    return result;
}

// Patients, a centre, a collector and three samples with varied dates, statuses and tests.
struct SampleFixture {
    RepoDatabase db{Catalogue::BuiltIn};
    qint64 mira = 0, arun = 0, centre = 0, collector = 0, cbc = 0, lipid = 0;
    qint64 s1 = 0, s2 = 0, s3 = 0;

    // Patients, centre and collector come first because create_sample refuses ids that have no
    // row. Each test builds its own fixture, so changes made in one do not reach another.
    SampleFixture()
    {
        Db& conn = db.conn();
        mira = add_patient(conn, QStringLiteral("Mira"), QStringLiteral("Sen"), QStringLiteral("Dr"));
        arun = add_patient(conn, QStringLiteral("Arun"), QStringLiteral("Das"));
        centre = add_center(conn, QStringLiteral("North"), QStringLiteral("1 Main Rd"));
        collector = add_collector(conn, QStringLiteral("Lata"), QVariant(), centre);
        cbc = add_test(conn, QStringLiteral("CBC"));
        lipid = add_test(conn, QStringLiteral("Lipid"));
        // The one sample with a centre, a collector and tests. It gets no status, and later tests
        // rely on the default being "pending".
        s1 = create_sample(committed(conn), mira, QStringLiteral("Ravi"), QStringLiteral("2024-03-01"),
                           {.center_id = centre, .collector_id = collector, .sample_id = QStringLiteral("A-1")});
        s2 = create_sample(committed(conn), arun, QStringLiteral("Kiran"), QStringLiteral("2024-03-05"),
                           {.status = QStringLiteral("completed"), .sample_id = QStringLiteral("B-2")});
        // The date is deliberately unreadable: the sample is accepted and listed, but must drop
        // out once a date filter is applied.
        s3 = create_sample(committed(conn), mira, QStringLiteral("Ravi"), QStringLiteral("not a date"),
                           {.sample_id = QStringLiteral("C-3")});
        // Gives A-1 two tests, which the joined names, the replacement of the list and the delete
        // test build on.
        assign_tests_to_sample(committed(conn), s1, {cbc, lipid});
    }
};

}  // namespace

class RepoSamplesTest : public QObject {
    Q_OBJECT

private slots:
    void generated_labels_have_their_form_and_never_repeat()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        const qint64 patient = add_patient(db.conn(), QStringLiteral("Mira"));
        const QRegularExpression form(QStringLiteral("^SMP-[0-9A-F]{8}$"));
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            // Even rounds pass no label and odd rounds pass only spaces; both must lead to a
            // generated one.
            const qint64 id =
                create_sample(committed(db.conn()), patient, QStringLiteral("Ravi"), QStringLiteral("2024-03-01"),
                              {.sample_id = i % 2 ? QStringLiteral("   ") : QVariant()});
            // create_sample returns the row id, so the label has to be read back from the stored
            // row.
            const QString label = get_sample(db.conn(), id)->value("sample_id").toString();
            QVERIFY2(form.match(label).hasMatch(), qPrintable(label));
            QVERIFY2(!seen.contains(label), qPrintable(label));
            seen.insert(label);
        }
        // Called directly, the generator gives the same form without a sample being made.
        QVERIFY(form.match(generate_sample_id(db.conn())).hasMatch());
    }

    void list_samples_filters_data()
    {
        QTest::addColumn<QString>("filter_name");
        QTest::addColumn<QStringList>("expected");
        // The newest date comes first, with the unreadable date of C-3 ahead of 2024-03-05 and
        // 2024-03-01.
        QTest::newRow("none") << "none" << QStringList{"C-3", "B-2", "A-1"};
        QTest::newRow("patient") << "patient" << QStringList{"C-3", "A-1"};
        // Zero and the empty status act like filters that were not set, so all three samples
        // remain.
        QTest::newRow("patient zero applies nothing") << "patient zero" << QStringList{"C-3", "B-2", "A-1"};
        QTest::newRow("centre") << "centre" << QStringList{"A-1"};
        QTest::newRow("status") << "status" << QStringList{"B-2"};
        QTest::newRow("empty status applies nothing") << "empty status" << QStringList{"C-3", "B-2", "A-1"};
        QTest::newRow("search collected_by") << "search kiran" << QStringList{"B-2"};
        QTest::newRow("search label") << "search label" << QStringList{"A-1"};
        QTest::newRow("search patient last name") << "search sen" << QStringList{"C-3", "A-1"};
        // No text in the fixture holds a percent sign, yet every sample is found: the sign works
        // as a wildcard, not as a literal character.
        QTest::newRow("search percent") << "search percent" << QStringList{"C-3", "B-2", "A-1"};
        // "Dr" is part of the displayed patient name, but the search does not look at the title.
        QTest::newRow("title is not searched") << "search title" << QStringList{};
        // Compared as plain text, "not a date" would sort after "2024-03-02" and pass. Only B-2 of
        // 2024-03-05 may remain.
        QTest::newRow("date from leaves out bad dates") << "from" << QStringList{"B-2"};
        // The range runs from 2024-03-01 to 2024-03-04. A-1 lies exactly on the first day, so the
        // lower bound is inclusive.
        QTest::newRow("date range") << "range" << QStringList{"A-1"};
        QTest::newRow("limit") << "limit" << QStringList{"C-3"};
        QTest::newRow("all together") << "combined" << QStringList{"A-1"};
    }

    void list_samples_filters()
    {
        QFETCH(QString, filter_name);
        QFETCH(QStringList, expected);
        SampleFixture f;
        // Built inside the test because the ids come from the fixture. Designated initializers
        // must follow the order in which the fields are declared, so a new filter field has to be
        // named in its proper place.
        const QHash<QString, SampleListFilter> filters = {
            {"none", {}},
            {"patient", {.patient_id = f.mira}},
            {"patient zero", {.patient_id = 0}},
            {"centre", {.center_id = f.centre}},
            {"status", {.status = QStringLiteral("completed")}},
            {"empty status", {.status = QStringLiteral("")}},
            {"search kiran", {.search = QStringLiteral("kiran")}},
            {"search label", {.search = QStringLiteral("a-1")}},
            {"search sen", {.search = QStringLiteral("SEN")}},
            {"search percent", {.search = QStringLiteral("%")}},
            {"search title", {.search = QStringLiteral("Dr")}},
            {"from", {.date_from = QStringLiteral("2024-03-02")}},
            {"range", {.date_from = QStringLiteral("2024-03-01"), .date_to = QStringLiteral("2024-03-04")}},
            {"limit", {.limit = 1}},
            {"combined",
             {.patient_id = f.mira,
              .center_id = f.centre,
              .status = QStringLiteral("pending"),
              .search = QStringLiteral("ravi"),
              .date_from = QStringLiteral("2024-01-01"),
              .date_to = QStringLiteral("2024-12-31"),
              .limit = 10}},
        };
        // value() returns a default filter for a name that is not in the table, so a misspelt row
        // name would run unfiltered instead of failing by itself.
        QCOMPARE(labels(list_samples(f.db.conn(), filters.value(filter_name))), expected);
    }

    void list_rows_carry_joined_names()
    {
        SampleFixture f;
        // A null title must not leave a leading space: the name expected below is "Zoe Kurian".
        const qint64 untitled = add_patient(f.db.conn(), QStringLiteral("Zoe"), QStringLiteral("Kurian"), QVariant());
        create_sample(committed(f.db.conn()), untitled, QStringLiteral("Ravi"), QStringLiteral("2023-01-01"),
                      {.sample_id = QStringLiteral("D-4")});
        // Rows are looked up by label so that these checks do not depend on list order.
        QHash<QString, Record> by_label;
        for (const Record& row : list_samples(f.db.conn())) by_label.insert(row.value("sample_id").toString(), row);

        const Record full = by_label.value("A-1");
        QCOMPARE(full.value("patient_name").toString(), QStringLiteral("Dr Mira Sen"));
        QCOMPARE(full.value("center_name").toString(), QStringLiteral("North"));
        // The collector has no last name, and the space between the names stays.
        QCOMPARE(full.value("collector_full_name").toString(), QStringLiteral("Lata "));
        // The order of the joined test names is not relied on, so they are split and sorted before
        // the comparison.
        QStringList tests = full.value("test_names").toString().split(QStringLiteral(", "));
        tests.sort();
        QCOMPARE(tests, (QStringList{"CBC", "Lipid"}));
        QCOMPARE(full.value("status").toString(), QStringLiteral("pending"));

        const Record bare = by_label.value("B-2");
        QCOMPARE(bare.value("patient_name").toString(), QStringLiteral("Arun Das"));
        // B-2 has no centre, collector or tests. It must still be listed, with nulls in these
        // columns rather than empty strings.
        for (const char* key : {"center_name", "collector_full_name", "test_names"})
            QVERIFY2(bare.value(key).isNull(), key);
        QCOMPARE(by_label.value("D-4").value("patient_name").toString(), QStringLiteral("Zoe Kurian"));
        QCOMPARE(get_samples_by_patient(f.db.conn(), f.arun).size(), 1);
        QCOMPARE(labels(get_samples_by_center(f.db.conn(), f.centre)), QStringList{"A-1"});
    }

    void same_day_samples_come_newest_first()
    {
        SampleFixture f;
        const qint64 later = create_sample(committed(f.db.conn()), f.arun, QStringLiteral("Ravi"),
                                           QStringLiteral("2024-03-05"), {.sample_id = QStringLiteral("B-late")});
        // Both samples of 2024-03-05 are created moments apart, so a creation time set far ahead
        // makes the order certain. The date filter keeps A-1 and C-3 out of the result.
        f.db.conn().execute(QStringLiteral("UPDATE samples SET created_at = '2030-01-01 00:00:00' WHERE id = ?"),
                            {later});
        f.db.conn().commit();
        QCOMPARE(labels(list_samples(f.db.conn(), {.date_from = QStringLiteral("2024-03-05")})),
                 (QStringList{"B-late", "B-2"}));
    }

    void get_sample_reads_patient_and_centre()
    {
        SampleFixture f;
        const Record sample = *get_sample(f.db.conn(), f.s1);
        QCOMPARE(sample.value("patient_name").toString(), QStringLiteral("Dr Mira Sen"));
        // The fixture passes no phone number, so only the presence of the column is checked.
        QVERIFY(sample.contains("patient_phone"));
        QCOMPARE(sample.value("center_address").toString(), QStringLiteral("1 Main Rd"));
        QVERIFY(!get_sample(f.db.conn(), 999));
    }

    void create_sample_refuses_bad_input_data()
    {
        QTest::addColumn<QString>("case_name");
        QTest::addColumn<QString>("message");
        // Patient, centre and label are all wrong in this call, and the message must name the
        // patient: that check comes first.
        QTest::newRow("unknown patient before centre and label") << "patient"
                                                                 << "Patient with ID 999 does not exist";
        QTest::newRow("unknown centre") << "centre"
                                        << "Collection center with ID 998 does not exist";
        // Unlike in the list filter, 0 does not mean "no centre" here. It is looked up like any
        // other id and refused.
        QTest::newRow("centre zero is checked") << "centre zero"
                                                << "Collection center with ID 0 does not exist";
        QTest::newRow("label in use") << "label"
                                      << "Sample ID 'A-1' already exists. Please use a unique ID.";
        QTest::newRow("label in use after trimming") << "padded label"
                                                     << "Sample ID 'A-1' already exists. Please use a unique ID.";
    }

    void create_sample_refuses_bad_input()
    {
        QFETCH(QString, case_name);
        QFETCH(QString, message);
        SampleFixture f;
        const qint64 before = count_rows(f.db.conn(), QStringLiteral("samples"));
        // Each call is wrapped in a function so that only the one for the current row runs. The
        // lambdas hold the fixture by reference and must not outlive it.
        const QHash<QString, std::function<void()>> calls = {
            {"patient",
             [&] {
                 create_sample(committed(f.db.conn()), 999, "X", "2024-01-01", {.center_id = 998, .sample_id = "A-1"});
             }},
            {"centre",
             [&] {
                 create_sample(committed(f.db.conn()), f.mira, "X", "2024-01-01",
                               {.center_id = 998, .sample_id = "A-1"});
             }},
            {"centre zero",
             [&] { create_sample(committed(f.db.conn()), f.mira, "X", "2024-01-01", {.center_id = 0}); }},
            {"label", [&] { create_sample(committed(f.db.conn()), f.mira, "X", "2024-01-01", {.sample_id = "A-1"}); }},
            {"padded label",
             [&] { create_sample(committed(f.db.conn()), f.mira, "X", "2024-01-01", {.sample_id = "  A-1 \t"}); }},
        };
        try {
            // A name missing from the table yields an empty std::function, and calling that throws
            // std::bad_function_call, which the handler below does not catch.
            calls.value(case_name)();
            QFAIL("no refusal");
        } catch (const DataError& error) {
            // The message quotes the trimmed label, so "  A-1 \t" is reported as 'A-1'.
            QCOMPARE(error.message(), message);
        }
        // A refusal must close the transaction it ran in and add no row.
        QVERIFY(!f.db.conn().in_transaction());
        QCOMPARE(count_rows(f.db.conn(), QStringLiteral("samples")), before);
    }

    void create_sample_trims_and_compares_labels_exactly()
    {
        SampleFixture f;
        const qint64 trimmed =
            create_sample(committed(f.db.conn()), f.mira, "X", "2024-01-01", {.sample_id = "  Z-9  "});
        QCOMPARE(get_sample(f.db.conn(), trimmed)->value("sample_id").toString(), QStringLiteral("Z-9"));
        // "a-1" is accepted beside "A-1", since labels are unique by exact case, although the list
        // search ignores case.
        const qint64 other_case =
            create_sample(committed(f.db.conn()), f.mira, "X", "2024-01-01", {.sample_id = "a-1"});
        QCOMPARE(get_sample(f.db.conn(), other_case)->value("sample_id").toString(), QStringLiteral("a-1"));
        // A missing collector name and an unknown doctor surface as DatabaseError, whereas an
        // unknown patient or centre gives a DataError with a readable message.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 create_sample(committed(f.db.conn()), f.mira, QVariant(), "2024-01-01"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 create_sample(committed(f.db.conn()), f.mira, "X", "2024-01-01", {.doctor_id = 555}));
    }

    void update_sample_writes_only_given_columns()
    {
        SampleFixture f;
        Db& conn = f.db.conn();
        // No field is set, so nothing is written and the answer is false, although the sample
        // exists.
        QVERIFY(!update_sample(committed(conn), f.s1, {}));
        QVERIFY(!conn.in_transaction());

        // A sample may be given the label it already has; the uniqueness check must not count its
        // own row.
        QVERIFY(update_sample(committed(conn), f.s1, {.sample_id = QStringLiteral("A-1")}));
        // A label of only spaces counts as not given and keeps A-1, while empty notes are a value
        // and are stored.
        QVERIFY(update_sample(
            committed(conn), f.s1,
            {.status = QStringLiteral("completed"), .notes = QStringLiteral(""), .sample_id = QStringLiteral("   ")}));
        const Record stored = *get_sample(conn, f.s1);
        QCOMPARE(stored.value("sample_id").toString(), QStringLiteral("A-1"));
        QCOMPARE(stored.value("status").toString(), QStringLiteral("completed"));
        QCOMPARE(stored.value("notes"), QVariant(QString()));
        QCOMPARE(stored.value("collected_by").toString(), QStringLiteral("Ravi"));
        QCOMPARE(stored.value("center_id").toLongLong(), f.centre);

        // " B-2 " is trimmed and then collides with the second sample. The refusal must stop the
        // whole update, so the status stays "completed" and does not become "lost".
        try {
            update_sample(committed(conn), f.s1,
                          {.status = QStringLiteral("lost"), .sample_id = QStringLiteral(" B-2 ")});
            QFAIL("no refusal");
        } catch (const DataError& error) {
            QCOMPARE(error.message(), QStringLiteral("Sample ID 'B-2' already exists. Please use a unique ID."));
        }
        QCOMPARE(get_sample(conn, f.s1)->value("status").toString(), QStringLiteral("completed"));
        QVERIFY(!update_sample(committed(conn), 999, {.status = QStringLiteral("x")}));
        QVERIFY(!conn.in_transaction());
    }

    void sample_writes_commit()
    {
        SampleFixture f;
        Db& conn = f.db.conn();
        auto other = f.db.other_connection();
        const qint64 id = create_sample(committed(conn), f.arun, "X", "2024-01-01");
        update_sample(committed(conn), id, {.notes = QStringLiteral("seen")});
        assign_tests_to_sample(committed(conn), id, {f.cbc});
        // Undoes whatever the three writes above might have left uncommitted; what the other
        // connection reads afterwards was really committed.
        conn.rollback();
        QCOMPARE(get_sample(*other, id)->value("notes").toString(), QStringLiteral("seen"));
        QCOMPARE(get_sample_tests(*other, id).size(), 1);
        remove_test_from_sample(committed(conn), id, f.cbc);
        QVERIFY(delete_sample(committed(conn), id));
        conn.rollback();
        // Both the links and the sample must be gone for the other connection, and a second delete
        // of the same id reports false.
        QCOMPARE(count_rows(*other, QStringLiteral("sample_tests"), QStringLiteral("sample_id = ?"), {id}), 0);
        QVERIFY(!get_sample(*other, id));
        QVERIFY(!delete_sample(committed(conn), id));
    }

    void delete_sample_pending_leaves_the_delete_pending_and_tells_whether_a_row_went()
    {
        SampleFixture f;
        Db& conn = f.db.conn();
        const qint64 id = create_sample(committed(conn), f.arun, "X", "2024-01-01");
        {
            // Leaving the block without complete() rolls the delete back. It had already reported
            // a removed row, yet the sample is there again afterwards.
            Transaction abandoned(conn);
            QVERIFY(delete_sample(abandoned, id));
            QVERIFY(conn.in_transaction());
        }
        QVERIFY(get_sample(conn, id));
        QVERIFY(!delete_sample(committed(conn), 999));
    }

    void assign_tests_replaces_the_list()
    {
        SampleFixture f;
        Db& conn = f.db.conn();
        const qint64 albumin = add_test(conn, QStringLiteral("Albumin"));
        // Lipid is given twice and must be linked once. CBC, assigned by the fixture, disappears
        // because the new list replaces the old one, and the tests come back sorted by name.
        assign_tests_to_sample(committed(conn), f.s1, {f.lipid, albumin, f.lipid});
        QStringList names;
        for (const Record& test : get_sample_tests(conn, f.s1)) names << test.value("name").toString();
        QCOMPARE(names, (QStringList{"Albumin", "Lipid"}));
        QVERIFY(get_sample_tests(conn, f.s1).first().contains("report_config"));

        // The second id has no test. The replacement must fail as a whole, leaving Albumin and
        // Lipid; a half-done one would leave no links, or CBC alone.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, assign_tests_to_sample(committed(conn), f.s1, {f.cbc, 4242}));
        conn.rollback();
        QCOMPARE(get_sample_tests(conn, f.s1).size(), 2);

        // An empty list removes all links, and the rollback that follows shows the removal was
        // committed.
        assign_tests_to_sample(committed(conn), f.s1, {});
        conn.rollback();
        QVERIFY(get_sample_tests(conn, f.s1).isEmpty());
        // CBC is no longer linked. Removing it again must pass quietly, as an exception here would
        // fail the test.
        remove_test_from_sample(committed(conn), f.s1, f.cbc);
    }

    void delete_sample_takes_its_links_and_keeps_payments()
    {
        SampleFixture f;
        Db& conn = f.db.conn();
        const qint64 report = add_report(conn, f.mira, f.cbc);
        // No columns are named, so the values depend on the table's column order: report first,
        // then sample.
        conn.execute(QStringLiteral("INSERT INTO report_samples VALUES (?, ?)"), {report, f.s1});
        conn.execute(QStringLiteral("INSERT INTO advance_payments (patient_id, sample_id, amount) VALUES (?, ?, 10)"),
                     {f.mira, f.s1});
        conn.commit();
        // Before this the sample has two test links, one report link and one payment. The links go
        // with it, while the report and the payment remain.
        delete_sample(committed(conn), f.s1);
        QCOMPARE(count_rows(conn, QStringLiteral("sample_tests")), 0);
        QCOMPARE(count_rows(conn, QStringLiteral("report_samples")), 0);
        // The money received stays, no longer linked to the sample.
        QCOMPARE(count_rows(conn, QStringLiteral("advance_payments"),
                            QStringLiteral("sample_id IS NULL AND patient_id IS NOT NULL")),
                 1);
        QCOMPARE(count_rows(conn, QStringLiteral("reports")), 1);
    }
    // A second program takes the label the moment the check has found it free: the check and
    // the insert hold the write lock together, so the second writer waits, never the first.
    void a_second_writer_cannot_take_a_label_between_check_and_insert()
    {
        SampleFixture f;
        const std::unique_ptr<Db> second = f.db.other_connection();
        // With no waiting time the second writer gets SQLITE_BUSY at once. It runs inside the
        // first writer's own call on the same thread, so waiting could never see the lock
        // released.
        sqlite3_busy_timeout(second->handle(), 0);
        // Carries state into the trace callback, which receives just an untyped pointer. It
        // records that the attempt took place and, separately, that the lock turned it away.
        struct Race {
            Db* second;
            qint64 patient;
            bool tried = false;
            bool refused = false;
        } race{second.get(), f.arun};
        // The lambda captures nothing so that it converts to the plain function pointer SQLite
        // expects. For statement events the last argument is the SQL text.
        const auto on_statement = [](unsigned, void* context, void*, void* sql) -> int {
            auto* r = static_cast<Race*>(context);
            const QString text = QString::fromUtf8(static_cast<const char*>(sql));
            // Acts once, on the label check. The match is on the opening text of the query, so
            // rewording that query in the repository means the attempt is never made and the check
            // of race.tried fails.
            if (r->tried || !text.startsWith(QLatin1String("SELECT 1 FROM samples WHERE sample_id"))) return 0;
            r->tried = true;
            try {
                r->second->execute(QStringLiteral("INSERT INTO samples (sample_id, patient_id) VALUES (?, ?)"),
                                   {QStringLiteral("RACE-1"), r->patient});
                r->second->commit();
            } catch (const DatabaseError& error) {
                // Only a busy code counts as refused; any other database error leaves the flag
                // false and fails the test. The rollback ends the second connection's attempt so
                // it can read afterwards.
                r->refused = error.code() == SQLITE_BUSY;
                r->second->rollback();
            }
            return 0;
        };
        sqlite3_trace_v2(f.db.conn().handle(), SQLITE_TRACE_STMT, on_statement, &race);
        const qint64 id = create_sample(committed(f.db.conn()), f.mira, "X", "2024-01-01", {.sample_id = "RACE-1"});
        // The trace is removed before race goes out of scope. The local is destroyed before the
        // fixture's connection, which would otherwise keep a pointer to it.
        sqlite3_trace_v2(f.db.conn().handle(), 0, nullptr, nullptr);
        QVERIFY(race.tried);
        QVERIFY(race.refused);
        // The label belongs to Mira's sample, not to the one the second writer tried to add for
        // Arun, and the second connection can see it.
        QCOMPARE(get_sample(*second, id)->value("patient_id").toLongLong(), f.mira);
    }
};

QTEST_GUILESS_MAIN(RepoSamplesTest)
#include "test_repo_samples.moc"
