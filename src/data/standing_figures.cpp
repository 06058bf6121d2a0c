/*
 * Builds the SQL of the count tables and their triggers as text, compares it with what
 * sqlite_master holds, and replaces the set when the two differ. Each trigger turns a row change
 * into upserts that add +1 or -1: a Dimension gives the keys a report counts under, kReportWorth
 * gives its tests, and add_to_counts writes the resulting pairs. rebuild_standing_figures states
 * the same rules a second time as aggregates over all rows, so a change to a rule belongs in both
 * places. Installing drops, creates and then rebuilds, in that order, inside one savepoint.
 */
#include "data/standing_figures.h"

#include "core/logging.h"
#include "data/errors.h"
#include "data/repositories/savepoint.h"
#include "data/sql_identifier.h"
#include "data/sqlite_db.h"

#include <QList>
#include <QMap>
#include <utility>

// The alias r is part of the text, so a query using this must name the reports table r. A stamp
// "2024-03-05T10:15:00" gives "2024-03-05".
const QString kStampDay = QStringLiteral("substr(r.created_at, 1, 10)");

// SQLite pushes a filter on report_id into both branches.
const QString kReportWorth = QStringLiteral(
    "SELECT rt.report_id AS report_id, rt.test_id AS test_id FROM report_tests rt JOIN reports r ON r.id = rt.report_id "
    "UNION ALL SELECT r.id, r.test_id FROM reports r WHERE NOT EXISTS (SELECT 1 FROM report_tests x WHERE x.report_id = r.id)");

namespace {

// `report` is an SQL expression such as NEW.id, pasted in as text, not a value. A report with two
// linked tests gives two rows; one without links gives its own test_id.
QString tests_of_report(const QString& report)
{
    return QStringLiteral("SELECT test_id FROM (%1) WHERE report_id = %2").arg(kReportWorth, report);
}

// A table of report counts per (key, test_id), and the keys one report counts under.
struct Dimension {
    QString table;
    // The key's column name in `table`; together with test_id it is the primary key that the
    // upsert relies on.
    QString key;
    // Returns a query whose single column must be called key, because the statements around it
    // read k.key.
    QString (*keys_of_report)(const QString& report);
};

// A unary + keeps SQLite from reading a doctor's samples through the doctor index where a
// report's or patient's few rows are at hand.
QString doctors_of_report(const QString& report)
{
    // DISTINCT makes two samples of one doctor yield one key, so the report is not counted twice
    // for that doctor.
    return QStringLiteral("SELECT DISTINCT s.doctor_id AS key FROM report_samples rs JOIN samples s ON s.id = rs.sample_id "
                          "WHERE rs.report_id = %1 AND +s.doctor_id IS NOT NULL")
        .arg(report);
}

QString day_of_report(const QString& report)
{
    // A stamp that is not text gives no row, and so no pair to count. The rebuild applies the same
    // typeof test; if the two differed, rebuilt and maintained counts would drift apart.
    return QStringLiteral("SELECT %1 AS key FROM reports r WHERE r.id = %2 AND typeof(r.created_at) = 'text'").arg(kStampDay, report);
}

const Dimension kByDoctor{QStringLiteral("stats_doctor_tests"), QStringLiteral("doctor_id"), doctors_of_report};
const Dimension kByDay{QStringLiteral("stats_day_tests"), QStringLiteral("day"), day_of_report};
// Shares the day key with kByDay but counts the report's own test_id, whatever tests are linked.
const Dimension kFirstTestByDay{QStringLiteral("stats_day_first_tests"), QStringLiteral("day"), day_of_report};

// Adds `delta` to the count of every (key, test_id) pair that `pairs` selects.
QString add_to_counts(const Dimension& dimension, const QString& pairs, int delta)
{
    // WHERE true is needed: without it SQLite's parser reads the ON of ON CONFLICT as a join
    // condition of the SELECT. An existing count of 3 with delta -1 becomes 2, while a pair
    // without a row starts at delta itself. Pairs are not made distinct here, so a pair selected
    // twice is added twice.
    return QStringLiteral("INSERT INTO %1 (%2, test_id, reports) SELECT key, test_id, %4 FROM (%3) WHERE true "
                          "ON CONFLICT (%2, test_id) DO UPDATE SET reports = reports + excluded.reports;")
        .arg(dimension.table, dimension.key, pairs, QString::number(delta));
}

// Trigger rows are NEW or OLD. A changed link row comes (+1) or goes (-1); `changed` names the
// row that the statement changed, so that a report's other links are read without it.

QString whole_report_counts(const Dimension& dimension, const QString& report, int delta)
{
    // The two subqueries are joined without a condition, so every key meets every test: a report
    // with 2 doctors and 3 tests changes 6 counts.
    return add_to_counts(dimension,
                         QStringLiteral("SELECT k.key AS key, t.test_id AS test_id FROM (%1) k, (%2) t")
                             .arg(dimension.keys_of_report(report), tests_of_report(report)),
                         delta);
}

// Two upserts with opposite signs. For a report with first test 5 and no links, linking test 7
// adds 1 to test 7 and takes 1 from test 5. Linking test 9 next only adds 1 to test 9, because the
// link to 7 already displaced the first test. Deleting the links runs the same steps backwards,
// and the last one to go gives test 5 its count back.
QString test_link_counts(const Dimension& dimension, const QString& row, int delta, const QString& changed)
{
    const QString report = row + QStringLiteral(".report_id");
    // The EXISTS matters when a report is deleted: its links go by cascade after the report row is
    // gone, and stats_reports_delete has already taken off its counts. Without the check they
    // could be subtracted a second time for the doctors still linked.
    const QString linked = add_to_counts(dimension,
                                         QStringLiteral("SELECT k.key AS key, %1.test_id AS test_id FROM (%2) k "
                                                        "WHERE EXISTS (SELECT 1 FROM reports WHERE id = %3)")
                                             .arg(row, dimension.keys_of_report(report), report),
                                         delta);
    // The first test stands in while the report has no other link.
    const QString first = add_to_counts(dimension,
                                        QStringLiteral("SELECT k.key AS key, r.test_id AS test_id FROM (%1) k, reports r "
                                                       "WHERE r.id = %2 AND NOT EXISTS (SELECT 1 FROM report_tests x WHERE x.report_id = %2 "
                                                       "AND NOT (x.report_id = %3.report_id AND x.test_id = %3.test_id))")
                                            .arg(dimension.keys_of_report(report), report, changed),
                                        -delta);
    return linked + QLatin1Char(' ') + first;
}

// kFirstTestByDay is left out, since linking or unlinking a test does not change the report's own
// test_id.
QString test_link_counts(const QString& row, int delta, const QString& changed)
{
    return test_link_counts(kByDoctor, row, delta, changed) + QLatin1Char(' ') + test_link_counts(kByDay, row, delta, changed);
}

QString whole_report_counts(const QString& report, int delta)
{
    // Reads test_id from the reports row alone, so the result does not depend on links.
    const QString first_test = QStringLiteral("SELECT k.key AS key, r.test_id AS test_id FROM (%1) k, reports r WHERE r.id = %2")
                                   .arg(kFirstTestByDay.keys_of_report(report), report);
    return whole_report_counts(kByDoctor, report, delta) + QLatin1Char(' ') + whole_report_counts(kByDay, report, delta) +
           QLatin1Char(' ') + add_to_counts(kFirstTestByDay, first_test, delta);
}

// A report counts once for a doctor however many of the doctor's samples it is linked to.
QString sample_link_counts(const QString& row, int delta, const QString& changed)
{
    // With samples 1 and 2 of doctor 4 in one report, linking sample 1 counts the report and
    // linking sample 2 finds the other sample and adds nothing. Unlinking one changes nothing;
    // unlinking the last subtracts. In a cascade the report or sample row is already gone, so no
    // pair is selected and the counts taken off before the delete are not taken off again.
    const QString report = row + QStringLiteral(".report_id");
    return add_to_counts(kByDoctor,
                         QStringLiteral("SELECT s.doctor_id AS key, t.test_id AS test_id FROM samples s, (%1) t "
                                        "WHERE s.id = %2.sample_id AND s.doctor_id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                                        "report_samples x JOIN samples y ON y.id = x.sample_id WHERE x.report_id = %3 AND "
                                        "+y.doctor_id = s.doctor_id AND NOT (x.report_id = %4.report_id AND x.sample_id = %4.sample_id))")
                             .arg(tests_of_report(report), row, report, changed),
                         delta);
}

// The sample `row` comes or goes for its doctor in every report linked to it that has no other
// sample of that doctor; `sample_id` is the sample's own id, left out of "other".
QString sample_doctor_counts(const QString& row, int delta, const QString& sample_id)
{
    // If a sample moves from doctor 4 to doctor 6 in a report that has another sample of doctor 4,
    // the OLD half subtracts nothing and the NEW half adds 1 for doctor 6 under each of the
    // report's tests. Leaving the sample out by id keeps its already updated row from counting as
    // "other".
    return add_to_counts(kByDoctor,
                         QStringLiteral("SELECT %1.doctor_id AS key, w.test_id AS test_id FROM report_samples rs JOIN (%2) w "
                                        "ON w.report_id = rs.report_id WHERE rs.sample_id = %1.id AND %1.doctor_id IS NOT NULL AND "
                                        "NOT EXISTS (SELECT 1 FROM report_samples x JOIN samples y ON y.id = x.sample_id WHERE "
                                        "x.report_id = rs.report_id AND +y.doctor_id = %1.doctor_id AND y.id <> %3)")
                             .arg(row, kReportWorth, sample_id),
                         delta);
}

QString patient_counts(const QString& row, int delta, const QString& sample_id)
{
    // Only a patient's first or last sample with a doctor changes the number: of two samples that
    // patient 8 has with doctor 4, deleting one keeps the count and deleting the second lowers it
    // by 1. Samples lacking a doctor or a patient are skipped.
    return QStringLiteral("INSERT INTO stats_doctor_patients (doctor_id, patients) SELECT %1.doctor_id, %2 WHERE %1.doctor_id IS NOT NULL "
                          "AND %1.patient_id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM samples x WHERE x.patient_id = %1.patient_id "
                          "AND +x.doctor_id = %1.doctor_id AND x.id <> %3) "
                          "ON CONFLICT (doctor_id) DO UPDATE SET patients = patients + excluded.patients;")
        .arg(row, QString::number(delta), sample_id);
}

// Deleting a doctor sets its samples' doctor to NULL after the doctor row is gone; its counts
// are dropped whole instead, so those updates change nothing.
const QString kNotDoctorDeletion =
    QStringLiteral("NOT (NEW.doctor_id IS NULL AND NOT EXISTS (SELECT 1 FROM doctors WHERE id = OLD.doctor_id))");

// Shared by the leave and return triggers so that both fire for the same updates; if only one
// fired, the report would be subtracted without coming back, or counted twice. IS NOT also sees a
// change to or from NULL, which <> would miss.
const QString kReportCountsChange =
    QStringLiteral("OF created_at, test_id ON reports WHEN OLD.created_at IS NOT NEW.created_at OR OLD.test_id IS NOT NEW.test_id");

using SchemaObject = std::pair<QString, QString>;  // name, CREATE statement as sqlite_master keeps it

// The text must match what SQLite stores to the letter, since install_standing_figures compares
// strings. Even a changed space makes the whole set be built again.
SchemaObject table(const QString& name, const QString& definition)
{
    return {name, QStringLiteral("CREATE TABLE %1 %2").arg(name, definition)};
}

// The primary key on (key, test_id) is the conflict target that add_to_counts names. WITHOUT ROWID
// stores the rows in that key's order, so the tests of one doctor or day lie together.
SchemaObject count_table(const Dimension& dimension, const QString& key_type)
{
    return table(dimension.table, QStringLiteral("(%1 %2 NOT NULL, test_id INTEGER NOT NULL, reports INTEGER NOT NULL, "
                                                 "PRIMARY KEY (%1, test_id)) WITHOUT ROWID")
                                      .arg(dimension.key, key_type));
}

// The statements in `body` are joined by spaces only, so each must end with its own semicolon.
// `event` carries the table and any WHEN clause.
SchemaObject trigger(const QString& name, const QString& event, const QStringList& body)
{
    return {name, QStringLiteral("CREATE TRIGGER %1 %2 BEGIN %3 END").arg(name, event, body.join(QLatin1Char(' ')))};
}

// Every name here starts with stats_, because that prefix is how installing finds the present set.
// An object named otherwise would never be found, and the comparison would fail each time.
QList<SchemaObject> objects()
{
    // No column list or WHEN is needed for link tables: an update that changes nothing subtracts
    // and adds the same counts. The trigger runs after the update, when the table already holds
    // the new row, so both halves pass NEW as `changed`.
    const QString link_update = QStringLiteral("AFTER UPDATE ON %1");
    return {
        count_table(kByDoctor, QStringLiteral("INTEGER")),
        count_table(kByDay, QStringLiteral("TEXT")),
        count_table(kFirstTestByDay, QStringLiteral("TEXT")),
        table(QStringLiteral("stats_doctor_patients"), QStringLiteral("(doctor_id INTEGER PRIMARY KEY, patients INTEGER NOT NULL)")),
        trigger(QStringLiteral("stats_reports_insert"), QStringLiteral("AFTER INSERT ON reports"),
                {whole_report_counts(QStringLiteral("NEW.id"), 1)}),
        // Before the row goes: the cascade removes the report's links once the report is gone.
        trigger(QStringLiteral("stats_reports_delete"), QStringLiteral("BEFORE DELETE ON reports"),
                {whole_report_counts(QStringLiteral("OLD.id"), -1)}),
        // The report leaves its counts as it was and comes back as it is.
        trigger(QStringLiteral("stats_reports_leave"), QStringLiteral("BEFORE UPDATE ") + kReportCountsChange,
                {whole_report_counts(QStringLiteral("OLD.id"), -1)}),
        trigger(QStringLiteral("stats_reports_return"), QStringLiteral("AFTER UPDATE ") + kReportCountsChange,
                {whole_report_counts(QStringLiteral("NEW.id"), 1)}),
        trigger(QStringLiteral("stats_report_tests_insert"), QStringLiteral("AFTER INSERT ON report_tests"),
                {test_link_counts(QStringLiteral("NEW"), 1, QStringLiteral("NEW"))}),
        trigger(QStringLiteral("stats_report_tests_delete"), QStringLiteral("AFTER DELETE ON report_tests"),
                {test_link_counts(QStringLiteral("OLD"), -1, QStringLiteral("OLD"))}),
        trigger(QStringLiteral("stats_report_tests_update"), link_update.arg(QStringLiteral("report_tests")),
                {test_link_counts(QStringLiteral("OLD"), -1, QStringLiteral("NEW")),
                 test_link_counts(QStringLiteral("NEW"), 1, QStringLiteral("NEW"))}),
        trigger(QStringLiteral("stats_report_samples_insert"), QStringLiteral("AFTER INSERT ON report_samples"),
                {sample_link_counts(QStringLiteral("NEW"), 1, QStringLiteral("NEW"))}),
        trigger(QStringLiteral("stats_report_samples_delete"), QStringLiteral("AFTER DELETE ON report_samples"),
                {sample_link_counts(QStringLiteral("OLD"), -1, QStringLiteral("OLD"))}),
        trigger(QStringLiteral("stats_report_samples_update"), link_update.arg(QStringLiteral("report_samples")),
                {sample_link_counts(QStringLiteral("OLD"), -1, QStringLiteral("NEW")),
                 sample_link_counts(QStringLiteral("NEW"), 1, QStringLiteral("NEW"))}),
        // A new sample has no report links yet: the links refer to existing samples.
        trigger(QStringLiteral("stats_samples_insert"), QStringLiteral("AFTER INSERT ON samples"),
                {patient_counts(QStringLiteral("NEW"), 1, QStringLiteral("NEW.id"))}),
        // Before the row goes: the cascade removes its report links once the sample is gone.
        trigger(QStringLiteral("stats_samples_delete"), QStringLiteral("BEFORE DELETE ON samples"),
                {patient_counts(QStringLiteral("OLD"), -1, QStringLiteral("OLD.id")),
                 sample_doctor_counts(QStringLiteral("OLD"), -1, QStringLiteral("OLD.id"))}),
        trigger(QStringLiteral("stats_samples_patient"),
                QStringLiteral("AFTER UPDATE OF doctor_id, patient_id ON samples WHEN (OLD.doctor_id IS NOT NEW.doctor_id OR "
                               "OLD.patient_id IS NOT NEW.patient_id) AND %1")
                    .arg(kNotDoctorDeletion),
                {patient_counts(QStringLiteral("OLD"), -1, QStringLiteral("NEW.id")),
                 patient_counts(QStringLiteral("NEW"), 1, QStringLiteral("NEW.id"))}),
        trigger(QStringLiteral("stats_samples_doctor"),
                QStringLiteral("AFTER UPDATE OF doctor_id ON samples WHEN OLD.doctor_id IS NOT NEW.doctor_id AND %1").arg(kNotDoctorDeletion),
                {sample_doctor_counts(QStringLiteral("OLD"), -1, QStringLiteral("NEW.id")),
                 sample_doctor_counts(QStringLiteral("NEW"), 1, QStringLiteral("NEW.id"))}),
        trigger(QStringLiteral("stats_doctors_delete"), QStringLiteral("AFTER DELETE ON doctors"),
                {QStringLiteral("DELETE FROM stats_doctor_tests WHERE doctor_id = OLD.id;"),
                 QStringLiteral("DELETE FROM stats_doctor_patients WHERE doctor_id = OLD.id;")}),
    };
}

}  // namespace

// Deletes and refills in separate statements, so the caller's transaction or savepoint is what
// takes back a rebuild that fails half-way. Pairs that had fallen to 0 lose their rows, since only
// pairs found in the data are inserted.
void rebuild_standing_figures(Db& conn)
{
    // Must name each table that objects() creates; the plain INSERTs below would hit the primary
    // key on rows left behind.
    for (const char* table : {"stats_doctor_tests", "stats_day_tests", "stats_day_first_tests", "stats_doctor_patients"}) {
        conn.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
    // The inner DISTINCT reduces samples to (report, doctor). A report with two samples of doctor
    // 4 and tests 5 and 7 gives 1 for (4, 5) and 1 for (4, 7), not 2 each.
    conn.execute(QStringLiteral("INSERT INTO stats_doctor_tests (doctor_id, test_id, reports) "
                                "SELECT c.doctor_id, w.test_id, COUNT(*) FROM (SELECT DISTINCT rs.report_id AS report_id, "
                                "s.doctor_id AS doctor_id FROM report_samples rs JOIN samples s ON s.id = rs.sample_id "
                                "WHERE s.doctor_id IS NOT NULL) c JOIN (%1) w ON w.report_id = c.report_id GROUP BY 1, 2")
                     .arg(kReportWorth));
    conn.execute(QStringLiteral("INSERT INTO stats_day_tests (day, test_id, reports) SELECT %1, w.test_id, COUNT(*) FROM reports r "
                                "JOIN (%2) w ON w.report_id = r.id WHERE typeof(r.created_at) = 'text' GROUP BY 1, 2")
                     .arg(kStampDay, kReportWorth));
    conn.execute(QStringLiteral("INSERT INTO stats_day_first_tests (day, test_id, reports) SELECT %1, r.test_id, COUNT(*) FROM reports r "
                                "WHERE typeof(r.created_at) = 'text' GROUP BY 1, 2")
                     .arg(kStampDay));
    // COUNT(DISTINCT) ignores NULL, so a doctor whose samples all lack a patient gets a row with
    // 0.
    conn.execute(QStringLiteral("INSERT INTO stats_doctor_patients (doctor_id, patients) SELECT doctor_id, COUNT(DISTINCT patient_id) "
                                "FROM samples WHERE doctor_id IS NOT NULL GROUP BY doctor_id"));
}

void install_standing_figures(Db& conn)
{
    const QList<SchemaObject> wanted = objects();
    QMap<QString, QString> wanted_sql;
    for (const auto& [name, sql] : wanted) wanted_sql.insert(name, sql);
    QMap<QString, QString> present_sql;
    QMap<QString, QString> present_type;
    // The underscore is escaped because LIKE treats it as a wildcard. Any table or trigger with
    // this prefix is taken as part of the set, so an extra one makes the comparison fail and is
    // dropped.
    for (const Row& row : conn.rows(QStringLiteral("SELECT name, type, sql FROM sqlite_master WHERE type IN ('table', 'trigger') "
                                                   "AND name LIKE 'stats\\_%' ESCAPE '\\'"))) {
        present_sql.insert(row.value(0).toString(), row.value(2).toString());
        present_type.insert(row.value(0).toString(), row.value(1).toString());
    }
    // Missing, extra and altered objects all make the maps differ. When they agree, the call has
    // cost one read and no write.
    if (present_sql == wanted_sql) return;

    try {
        Savepoint savepoint(conn, QStringLiteral("standing_figures"));
        // Triggers go first: dropping a table also drops the triggers on it, and a later DROP
        // TRIGGER for one of those would fail.
        for (const QString& type : {QStringLiteral("trigger"), QStringLiteral("table")}) {
            for (auto it = present_type.cbegin(); it != present_type.cend(); ++it) {
                if (it.value() == type) conn.execute(QStringLiteral("DROP %1 %2").arg(type.toUpper(), quote_identifier(it.key())));
            }
        }
        for (const auto& object : wanted) conn.execute(object.second);
        // Needs the new tables. It writes only to them, and none of the new triggers is on a stats
        // table, so nothing is counted twice.
        rebuild_standing_figures(conn);
        savepoint.release();
    } catch (const DatabaseError& error) {
        // The savepoint's destructor has already run when control gets here. Errors of other types
        // are not caught and reach the caller.
        get_logger(QStringLiteral("src.data.standing_figures")).warning(QStringLiteral("Dashboard counts not set up: ") + error.message());
    }
}
