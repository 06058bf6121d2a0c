/*
 * Checks that the counts kept by database triggers stay equal to counts made afresh from the data.
 * The tests start from a small lab of known rows, change it by SQL or repository calls, then read
 * the four count tables, rebuild them and read them again. The changes come as a table of single
 * cases and as a long random run. The last two slots cover installation: filling an older
 * database, leaving intact counts alone, replacing an altered trigger, and coping with a database
 * where the triggers cannot be made.
 */
#include "data/errors.h"
#include "data/local_db.h"
#include "data/repositories/report_links.h"
#include "data/standing_figures.h"
#include "support/repo_database.h"

#include <QtTest>

#include <random>

namespace {

// This order is also the order of the lines from counts(), which the expected list in the first
// test follows.
const char* const kCountTables[] = {"stats_doctor_tests", "stats_day_tests", "stats_day_first_tests", "stats_doctor_patients"};

// The counts as the triggers left them, zeros aside.
QStringList counts(Db& conn)
{
    // Each remaining row becomes one line such as "stats_doctor_tests: 1 2 1". A count that fell
    // to 0 is left out, so it equals a row that a recount never writes. Sorting by the first two
    // columns makes two readings comparable line by line.
    QStringList lines;
    for (const char* table : kCountTables) {
        // The count column is called patients in one table and reports in the other three.
        const QString count = QLatin1String(table) == QLatin1String("stats_doctor_patients") ? QStringLiteral("patients")
                                                                                           : QStringLiteral("reports");
        for (const Row& row : conn.rows(QStringLiteral("SELECT * FROM %1 WHERE %2 <> 0 ORDER BY 1, 2").arg(QLatin1String(table), count))) {
            QStringList values;
            for (int i = 0; i < row.size(); ++i) values << row.value(i).toString();
            lines << QLatin1String(table) + QLatin1String(": ") + values.join(QLatin1Char(' '));
        }
    }
    return lines;
}

// Counting everything again from the data must give what the triggers kept.
void check_against_recount(Db& conn, const QString& after)
{
    // The kept counts must be read before the rebuild, which overwrites the same tables.
    // Afterwards the tables hold the recounted values, so a later check starts from correct
    // figures.
    const QStringList kept = counts(conn);
    rebuild_standing_figures(conn);
    const QStringList recounted = counts(conn);
    if (kept != recounted) {
        // QFAIL returns from this helper only; the test is marked as failed, but the calling slot
        // runs on.
        QFAIL(qPrintable(QStringLiteral("after %1:\nkept      %2\nrecounted %3").arg(after, kept.join(QLatin1String("; ")),
                                                                                     recounted.join(QLatin1String("; ")))));
    }
}

// Two doctors, two patients and three tests; report 1 has two samples of doctor 1 and two
// linked tests, report 2 no link at all, report 3 a sample of each doctor.
struct Lab {
    explicit Lab(RepoDatabase& db)
    {
        asha = db.add_patient("Asha");
        ravi = db.add_patient("Ravi");
        mehta = db.add_doctor("Mehta");
        bose = db.add_doctor("Bose");
        cbc = db.add_test("CBC", 100.0);
        lipid = db.add_test("Lipid", 250.0);
        esr = db.add_test("ESR", 40.0);
        first = db.add_sample(asha, mehta);
        second = db.add_sample(asha, mehta);
        third = db.add_sample(ravi, bose);
        // A sample without a doctor, linked to no report at first; some cases link it or give it a
        // doctor later.
        plain = db.add_sample(ravi);
        // This stamp and the one of the next report lie one second apart around 18:30, and both
        // are expected under 2026-03-01. A day worked out with a shift of five and a half hours
        // would move the second one to 2 March.
        shared = db.add_report(asha, cbc, "2026-01-10", "2026-03-01 18:29:59");
        db.link_report_test(shared, cbc);
        db.link_report_test(shared, lipid);
        db.link_report_sample(shared, first);
        db.link_report_sample(shared, second);
        // With no linked test, this report counts under its own test_id, the ESR.
        unlinked = db.add_report(ravi, esr, "2026-01-10", "2026-03-01 18:30:00");
        db.link_report_sample(unlinked, third);
        // Its own test is the lipid one but its only link is the ESR. The day and doctor counts
        // therefore show ESR, while the first-test count shows lipid.
        both = db.add_report(ravi, lipid, "2026-01-10", "2026-03-02 09:00:00");
        db.link_report_test(both, esr);
        db.link_report_sample(both, second);
        db.link_report_sample(both, third);
    }
    // The ids are filled in by the constructor; the database passed to it is not kept.
    qint64 asha, ravi, mehta, bose, cbc, lipid, esr, first, second, third, plain, shared, unlinked, both;
};

}  // namespace

class StandingFiguresTest : public QObject {
    Q_OBJECT

private slots:
    void a_new_database_counts_its_rows()
    {
        RepoDatabase db;
        Lab lab(db);
        // Mehta has one CBC although two of his samples hang on that report: a report counts once
        // per doctor and test. Bose has two ESR, one from the unlinked report's own test and one
        // from a link. Mehta has one patient, although a report of Ravi's uses his sample, because
        // patients are counted from the samples.
        QCOMPARE(counts(db.conn()),
                 QStringList({QStringLiteral("stats_doctor_tests: %1 %2 1").arg(lab.mehta).arg(lab.cbc),
                              QStringLiteral("stats_doctor_tests: %1 %2 1").arg(lab.mehta).arg(lab.lipid),
                              QStringLiteral("stats_doctor_tests: %1 %2 1").arg(lab.mehta).arg(lab.esr),
                              QStringLiteral("stats_doctor_tests: %1 %2 2").arg(lab.bose).arg(lab.esr),
                              QStringLiteral("stats_day_tests: 2026-03-01 %1 1").arg(lab.cbc),
                              QStringLiteral("stats_day_tests: 2026-03-01 %1 1").arg(lab.lipid),
                              QStringLiteral("stats_day_tests: 2026-03-01 %1 1").arg(lab.esr),
                              QStringLiteral("stats_day_tests: 2026-03-02 %1 1").arg(lab.esr),
                              QStringLiteral("stats_day_first_tests: 2026-03-01 %1 1").arg(lab.cbc),
                              QStringLiteral("stats_day_first_tests: 2026-03-01 %1 1").arg(lab.esr),
                              QStringLiteral("stats_day_first_tests: 2026-03-02 %1 1").arg(lab.lipid),
                              QStringLiteral("stats_doctor_patients: %1 1").arg(lab.mehta),
                              QStringLiteral("stats_doctor_patients: %1 1").arg(lab.bose)}));
        check_against_recount(db.conn(), QStringLiteral("the set-up"));
    }

    void counts_follow_each_kind_of_change_data()
    {
        QTest::addColumn<QStringList>("statements");
        // %1.. are filled from the lab: 1 asha, 2 ravi, 3 mehta, 4 bose, 5 cbc, 6 lipid, 7 esr,
        // 8 first, 9 second, 10 third, 11 plain sample, 12 shared, 13 unlinked, 14 both.
        QTest::newRow("first link of a report") << QStringList{"INSERT INTO report_tests VALUES (%13, %5)"};
        // The report falls back to its own lipid test: Mehta goes from one lipid report to two,
        // and Bose's ESR count drops from 2 to 1.
        QTest::newRow("last link removed") << QStringList{"DELETE FROM report_tests WHERE report_id = %14"};
        QTest::newRow("links replaced") << QStringList{"DELETE FROM report_tests WHERE report_id = %12",
                                                       "INSERT INTO report_tests VALUES (%12, %7)"};
        QTest::newRow("link row moved to another test") << QStringList{"UPDATE report_tests SET test_id = %7 WHERE report_id = %12 AND test_id = %5"};
        // One statement changes two reports: the one that loses its only link falls back to its
        // own test, and the other now counts by link instead of by test_id.
        QTest::newRow("link row moved to another report") << QStringList{"UPDATE report_tests SET report_id = %13 WHERE report_id = %14"};
        // The doctor still has the second sample on the report, so his counts must not drop.
        QTest::newRow("one of two samples of a doctor unlinked") << QStringList{"DELETE FROM report_samples WHERE report_id = %12 AND sample_id = %8"};
        QTest::newRow("both samples of a doctor unlinked") << QStringList{"DELETE FROM report_samples WHERE report_id = %12"};
        QTest::newRow("sample of another doctor linked") << QStringList{"INSERT INTO report_samples VALUES (%12, %10)"};
        QTest::newRow("sample without a doctor linked") << QStringList{"INSERT INTO report_samples VALUES (%13, %11)"};
        QTest::newRow("sample link moved to another sample") << QStringList{"UPDATE report_samples SET sample_id = %10 WHERE report_id = %12 AND sample_id = %8"};
        QTest::newRow("report deleted") << QStringList{"DELETE FROM reports WHERE id = %12"};
        QTest::newRow("unlinked report deleted") << QStringList{"DELETE FROM reports WHERE id = %13"};
        QTest::newRow("sample deleted") << QStringList{"DELETE FROM samples WHERE id = %9"};
        // Mehta keeps the report through the second sample while Bose gains its two tests, and
        // Asha becomes a second patient of Bose.
        QTest::newRow("sample moved to another doctor") << QStringList{"UPDATE samples SET doctor_id = %4 WHERE id = %8"};
        QTest::newRow("sample's doctor cleared") << QStringList{"UPDATE samples SET doctor_id = NULL WHERE id = %10"};
        // The sample gets its doctor before it is linked, so the link itself has to add the report
        // to that doctor's counts.
        QTest::newRow("sample given a doctor") << QStringList{"UPDATE samples SET doctor_id = %3 WHERE id = %11",
                                                              "INSERT INTO report_samples VALUES (%13, %11)"};
        // The second sample still belongs to Asha, so Mehta goes from one patient to two.
        QTest::newRow("sample moved to another patient") << QStringList{"UPDATE samples SET patient_id = %2 WHERE id = %8"};
        // SQLite fires update triggers even when the new value equals the old one, so the counts
        // must come out unchanged.
        QTest::newRow("sample rewritten unchanged") << QStringList{"UPDATE samples SET doctor_id = doctor_id, patient_id = patient_id"};
        QTest::newRow("doctor deleted") << QStringList{"DELETE FROM doctors WHERE id = %3"};
        QTest::newRow("patient deleted") << QStringList{"DELETE FROM patients WHERE id = %2"};
        // The report that names the test as its own goes first. Another report is still linked to
        // the test when the catalogue row is deleted.
        QTest::newRow("linked test taken out of the catalogue") << QStringList{"DELETE FROM reports WHERE test_id = %7",
                                                                              "DELETE FROM diagnostic_tests WHERE id = %7"};
        QTest::newRow("first test of an unlinked report changed") << QStringList{"UPDATE reports SET test_id = %5 WHERE id = %13"};
        // Only the first-test count may move: ESR rises to 2 on 2026-03-01, while the linked tests
        // stay as they were.
        QTest::newRow("first test of a linked report changed") << QStringList{"UPDATE reports SET test_id = %7 WHERE id = %12"};
        QTest::newRow("creation moved to another day") << QStringList{"UPDATE reports SET created_at = '2026-04-05 10:00:00' WHERE id = %14"};
        // A stamp without a readable day must be handled alike by the triggers and the recount;
        // this case and the next ask only that the two agree.
        QTest::newRow("creation stamp not a date") << QStringList{"UPDATE reports SET created_at = 'soon' WHERE id = %12"};
        QTest::newRow("creation stamp a blob") << QStringList{"UPDATE reports SET created_at = x'00' WHERE id = %13"};
        // No creation stamp is given, so the table decides it. The second statement relies on
        // last_insert_rowid() still naming the report; in SQLite, inserts made inside a trigger no
        // longer count once the trigger has ended.
        QTest::newRow("new report with links") << QStringList{
            "INSERT INTO reports (patient_id, test_id, report_date) VALUES (%1, %5, '2026-01-11')",
            "INSERT INTO report_samples VALUES (last_insert_rowid(), %8)"};
        QTest::newRow("everything deleted") << QStringList{"DELETE FROM reports", "DELETE FROM samples"};
    }

    void counts_follow_each_kind_of_change()
    {
        QFETCH(QStringList, statements);
        RepoDatabase db;
        Lab lab(db);
        // The order must match the placeholder numbers listed in the data slot: position 0 fills
        // %1 and position 13 fills %14.
        const QList<qint64> ids = {lab.asha,  lab.ravi,   lab.mehta, lab.bose,  lab.cbc,    lab.lipid,    lab.esr,
                                   lab.first, lab.second, lab.third, lab.plain, lab.shared, lab.unlinked, lab.both};
        for (QString statement : statements) {
            // The numbers are replaced from 14 down to 1. Going upwards, %1 would also match the
            // start of %13 and leave Asha's id followed by a stray 3.
            for (int i = ids.size(); i >= 1; --i) statement.replace(QStringLiteral("%%1").arg(i), QString::number(ids.at(i - 1)));
            db.conn().execute(statement);
        }
        db.conn().commit();
        check_against_recount(db.conn(), statements.join(QLatin1String("; ")));
    }

    void counts_follow_a_long_run_of_random_changes()
    {
        RepoDatabase db;
        Lab lab(db);
        Db& conn = db.conn();
        // The fixed seed gives the same run of numbers every time, so a failing step can be
        // reached again.
        std::mt19937 random(20261221);
        // Gives a number from 0 to below - 1; below must not be 0, which is why pick tests for an
        // empty result first.
        const auto any = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
        const auto pick = [&](const QString& sql) -> QVariant {
            // Sorting makes the choice depend on the data alone and not on the order in which
            // SQLite happens to read the rows.
            const QList<Row> rows = conn.rows(sql + QStringLiteral(" ORDER BY 1"));
            return rows.isEmpty() ? QVariant() : rows.at(any(static_cast<int>(rows.size()))).value(0);
        };
        // Stamps at the edges of a day and a month, and one that has a date but no time.
        const QStringList stamps = {"2026-03-01 18:29:59", "2026-03-01 18:30:00", "2026-03-02 00:00:00", "2026-03-02",
                                    "2026-03-31 23:59:59", "2026-04-01 05:00:00"};
        for (int step = 0; step < 400; ++step) {
            // Kinds run from 0 to 15; 0 to 14 have their own case and 15 falls to the default.
            const int kind = any(16);
            QString done;
            try {
                // A pick from an empty table gives null. A delete or update by that id then
                // touches nothing, and an insert is left to the constraints.
                const QVariant report = pick("SELECT id FROM reports");
                const QVariant sample = pick("SELECT id FROM samples");
                const QVariant test = pick("SELECT id FROM diagnostic_tests");
                // One time in four there is no doctor, so samples without one keep appearing.
                const QVariant doctor = any(4) == 0 ? QVariant() : pick("SELECT id FROM doctors");
                const QVariant patient = pick("SELECT id FROM patients");
                switch (kind) {
                case 0:
                    conn.execute("INSERT INTO reports (patient_id, test_id, report_date, created_at) VALUES (?, ?, '2026-01-10', ?)",
                                 {patient, test, stamps.at(any(stamps.size()))});
                    break;
                case 1: conn.execute("DELETE FROM reports WHERE id = ?", {report}); break;
                // The same pair may be drawn twice; OR IGNORE skips the duplicate instead of
                // raising an error.
                case 2: conn.execute("INSERT OR IGNORE INTO report_tests VALUES (?, ?)", {report, test}); break;
                case 3: conn.execute("DELETE FROM report_tests WHERE rowid = ?", {pick("SELECT rowid FROM report_tests")}); break;
                case 4: conn.execute("INSERT OR IGNORE INTO report_samples VALUES (?, ?)", {report, sample}); break;
                case 5: conn.execute("DELETE FROM report_samples WHERE rowid = ?", {pick("SELECT rowid FROM report_samples")}); break;
                case 6:
                    conn.execute("INSERT INTO samples (patient_id, doctor_id, collected_by, collection_date) VALUES (?, ?, 'Lab', '2026-01-10')",
                                 {patient, doctor});
                    break;
                case 7: conn.execute("DELETE FROM samples WHERE id = ?", {sample}); break;
                case 8: conn.execute("UPDATE samples SET doctor_id = ? WHERE id = ?", {doctor, sample}); break;
                case 9: conn.execute("UPDATE samples SET patient_id = ? WHERE id = ?", {patient, sample}); break;
                case 10: conn.execute("UPDATE reports SET created_at = ? WHERE id = ?", {stamps.at(any(stamps.size())), report}); break;
                case 11: conn.execute("UPDATE reports SET test_id = ? WHERE id = ?", {test, report}); break;
                case 12:
                    conn.execute("UPDATE OR IGNORE report_tests SET test_id = ? WHERE rowid = ?", {test, pick("SELECT rowid FROM report_tests")});
                    break;
                case 13:
                    // The two tests are picked independently and may be the same one, so a
                    // repeated test in the list is covered too.
                    assign_tests(conn, report.toLongLong(), {test, pick("SELECT id FROM diagnostic_tests")});
                    break;
                case 14:
                    // Deleting a doctor can take many counts with it, so it happens about one time
                    // in eight and otherwise a doctor is added. Patients below are treated the
                    // same way, at one in ten.
                    if (any(8) == 0) conn.execute("DELETE FROM doctors WHERE id = ?", {doctor});
                    else db.add_doctor(QStringLiteral("Doctor %1").arg(step));
                    break;
                default:
                    if (any(10) == 0) conn.execute("DELETE FROM patients WHERE id = ?", {patient});
                    else db.add_patient(QStringLiteral("Patient %1").arg(step));
                    break;
                }
                conn.commit();
                done = QStringLiteral("step %1 (change %2)").arg(step).arg(kind);
            } catch (const DatabaseError&) {
                conn.rollback();  // a change the constraints refuse leaves nothing behind
                continue;
            }
            check_against_recount(conn, done);
            // Commits what the recount wrote, so that a rollback in the next step undoes only that
            // step's change.
            conn.commit();
        }
        // If the run had ended without reports, the later comparisons would have had little to
        // count.
        QVERIFY(db.count("reports") > 0);
    }

    void opening_installs_them_once()
    {
        RepoDatabase db;
        Lab lab(db);
        Db& conn = db.conn();
        // A database from before the counts existed: they are set up and filled at opening.
        for (const Row& row : conn.rows("SELECT type, name FROM sqlite_master WHERE name LIKE 'stats\\_%' ESCAPE '\\' AND type = 'trigger'")) {
            // The names were read into a list beforehand, so dropping triggers does not disturb
            // the query. The backslash in it makes the underscore literal, so only names starting
            // with stats_ match.
            conn.execute(QStringLiteral("DROP TRIGGER %1").arg(row.value(1).toString()));
        }
        for (const char* table : kCountTables) conn.execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
        conn.commit();
        install_standing_figures(conn);
        const QStringList filled = counts(conn);
        // The same 13 lines as in the first test: 4 for doctors and tests, 4 for days, 3 for first
        // tests and 2 for patients.
        QCOMPARE(filled.size(), 13);
        QVERIFY(!conn.in_transaction());

        // In place: a second opening leaves them alone.
        conn.execute("UPDATE stats_doctor_patients SET patients = 7");
        conn.commit();
        install_standing_figures(conn);
        // Both doctors had 1 patient and now show 7. A recount would have put the 1 back, so a
        // difference proves that none took place.
        QVERIFY(counts(conn) != filled);

        // One trigger not as this version writes it: all are made again and recounted.
        conn.execute("DROP TRIGGER stats_samples_doctor");
        // The name is right but the body does nothing, so looking for trigger names alone would
        // not notice it.
        conn.execute("CREATE TRIGGER stats_samples_doctor AFTER UPDATE ON samples BEGIN SELECT 1; END");
        conn.commit();
        install_standing_figures(conn);
        // The recount also removes the false 7 written above.
        QCOMPARE(counts(conn), filled);
        // A real doctor change follows, because equal counts alone would not show that the working
        // trigger is back in place of the empty one.
        conn.execute("UPDATE samples SET doctor_id = ? WHERE id = ?", {lab.bose, lab.first});
        conn.commit();
        check_against_recount(conn, QStringLiteral("the reinstall"));
    }

    void a_database_that_cannot_take_them_still_opens()
    {
        RepoDatabase db;
        Db& conn = db.conn();
        for (const Row& row : conn.rows("SELECT name FROM sqlite_master WHERE name LIKE 'stats\\_%' ESCAPE '\\' AND type = 'trigger'")) {
            conn.execute(QStringLiteral("DROP TRIGGER %1").arg(row.value(0).toString()));
        }
        // The triggers are dropped first, then a table that the counts are drawn from, so the
        // installation has to fail on the way.
        conn.execute("DROP TABLE report_tests");
        conn.commit();
        install_standing_figures(conn);
        QVERIFY(!conn.in_transaction());
        // Either all triggers are there or none: a partial set would keep some counts and let
        // others go stale.
        QCOMPARE(conn.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'stats\\_%' ESCAPE '\\'").toInt(), 0);
        // Only the triggers were dropped above, so the count table itself must survive the failed
        // installation.
        QCOMPARE(conn.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'stats_day_tests'").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(StandingFiguresTest)
#include "test_standing_figures.moc"
