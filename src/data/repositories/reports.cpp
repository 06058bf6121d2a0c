/*
 * Runs the SQL that lists, stores, changes and deletes reports and assembles the record one report
 * is shown from. The detail reads build on each other: get_report joins the report with its
 * patient, doctor and sample, get_report_with_parameters adds its parameter rows, and
 * get_all_tests_for_report may widen those to the whole sample. get_grouped_report_by_sample ends
 * in the latter, or makes up a preview for a sample without reports. The shared column texts
 * expect the aliases r, t and p, so a query that uses them must keep those names.
 */
#include "data/repositories/reports.h"

#include "data/calendar_date.h"
#include "data/connection.h"
#include "data/input_map.h"
#include "data/repositories/report_search.h"
#include "data/repositories/report_tests_sql.h"
#include "data/transaction.h"

#include <algorithm>

namespace {

// The most reports a list shows, newest first.
constexpr int kListCut = 500;

// The report's linked test names, else its first test's name.
const QString kTestNameColumn =
    QStringLiteral("COALESCE(%1, t.name, 'Unknown') AS test_name").arg(linked_test_names_sql(QStringLiteral("r.id")));

// Phone, email and dob each appear under two names, so a reader of either key finds the value.
const QString kPatientColumns = QStringLiteral(
    "p.first_name, p.last_name, p.age, p.gender, p.title AS patient_title, "
    "p.phone AS patient_phone, p.phone AS phone, p.email AS patient_email, p.email AS email, "
    "p.dob AS patient_dob, p.dob AS dob");

// Null and empty text both count as no name; get_all_tests_for_report uses this to recognise older
// rows.
bool has_test_name(const Record& row)
{
    const QVariant name = row.value(QStringLiteral("test_name"));
    return !name.isNull() && !name.toString().isEmpty();
}

// Turns the records into variants, so that the whole list can be stored as one value under the
// "parameters" key of another record.
QVariantList as_list(const Records& rows)
{
    QVariantList list;
    list.reserve(rows.size());
    for (const Record& row : rows) list.append(row);
    return list;
}

// Rows of every report of the sample, oldest report first, each named after that report's
// first test.
Records sample_parameters(Db& conn, const QVariant& sample_id)
{
    Records all;
    // The inner join on r.test_id leaves out reports whose first test is not in the catalogue, as
    // there would be no name to give their rows.
    const Records reports = conn.query(QStringLiteral("SELECT r.id, t.name FROM report_samples rs "
                                                      "JOIN reports r ON r.id = rs.report_id "
                                                      "JOIN diagnostic_tests t ON t.id = r.test_id "
                                                      "WHERE rs.sample_id = ? ORDER BY r.id"),
                                       {sample_id});
    for (const Record& report : reports) {
        Records rows = list_report_parameters(conn, report.value(QStringLiteral("id")).toLongLong());
        // Sets the same name on all rows of one report. For a sample with reports 4 and 7, the
        // rows of 4 come first under its test's name, then those of 7 under theirs.
        for (Record& row : rows) row.insert(QStringLiteral("test_name"), report.value(QStringLiteral("name")));
        all.append(rows);
    }
    return all;
}

}  // namespace

Records list_reports(Db& conn, const QString& search)
{
    QVariantList params;
    // Must run before the query, because it fills params. The condition holds the only "?" marks
    // of the statement, so its values need no others before or after them.
    const QString where = search.isEmpty()
                              ? QString()
                              : QStringLiteral("WHERE ") + report_search_condition(conn, search, kListCut, params);
    // The cut given to the search and the LIMIT must be the same number, and the order must stay
    // by falling id, since the condition may leave out reports beyond its cut. The first arg call
    // fills %1 and %2 together and the second fills the lowest marker left, %3, so the condition
    // may not contain a marker of its own.
    return conn.query(QStringLiteral("SELECT r.*, p.title, p.first_name, p.last_name, p.phone AS patient_phone, %1 "
                                     "FROM reports r "
                                     "JOIN patients p ON p.id = r.patient_id "
                                     "LEFT JOIN diagnostic_tests t ON t.id = r.test_id "
                                     "%2 ORDER BY r.id DESC LIMIT %3")
                          .arg(kTestNameColumn, where)
                          .arg(kListCut),
                      params);
}

QVariant get_latest_referral_doctor_id(Db& conn, const QVariant& patient_id)
{
    // Reports without a referring doctor are passed over, so a newest report that names none does
    // not hide the doctor of an earlier one.
    return conn.scalar(QStringLiteral("SELECT referral_doctor_id FROM reports WHERE patient_id = ? AND "
                                      "referral_doctor_id IS NOT NULL ORDER BY created_at DESC LIMIT 1"),
                       {patient_id});
}

bool delete_report(const Transaction& write, qint64 report_id)
{
    Db& conn = write.connection();
    return conn.execute(QStringLiteral("DELETE FROM reports WHERE id = ?"), {report_id}) > 0;
}

qint64 create_report(const Transaction& write, const Record& data)
{
    Db& conn = write.connection();
    // Checked ahead of the insert, so a refused date leaves no row behind.
    require_calendar_date(data.value(QStringLiteral("report_date")), QStringLiteral("Report date"));
    const QString empty = QStringLiteral("");
    // result_value and file_path fall back to empty text, the other columns to null.
    conn.execute(
        QStringLiteral("INSERT INTO reports (patient_id, test_id, result_value, result_text, report_date, "
                       "created_by, file_path, referral_doctor_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {value_or(data, QStringLiteral("patient_id"), {}), value_or(data, QStringLiteral("test_id"), {}),
         value_or(data, QStringLiteral("result_value"), empty), value_or(data, QStringLiteral("result_text"), {}),
         value_or(data, QStringLiteral("report_date"), {}), value_or(data, QStringLiteral("created_by"), {}),
         value_or(data, QStringLiteral("file_path"), empty), value_or(data, QStringLiteral("referral_doctor_id"), {})});
    return conn.last_insert_id();
}

void set_report_file_path(const Transaction& write, qint64 report_id, const QString& file_path)
{
    Db& conn = write.connection();
    // An unknown id changes nothing and is not reported to the caller.
    conn.execute(QStringLiteral("UPDATE reports SET file_path = ? WHERE id = ?"), {file_path, report_id});
}

bool update_report(const Transaction& write, qint64 report_id, const Record& data)
{
    Db& conn = write.connection();
    require_calendar_date(data.value(QStringLiteral("report_date")), QStringLiteral("Report date"));
    // Sets all four columns whatever data holds, so callers pass the complete set and not just the
    // changed ones. The patient is changed through set_report_patient and the file path through
    // set_report_file_path.
    return conn.execute(
               QStringLiteral("UPDATE reports SET result_text = ?, report_date = ?, referral_doctor_id = ?, "
                              "test_id = ? WHERE id = ?"),
               {data.value(QStringLiteral("result_text")), data.value(QStringLiteral("report_date")),
                data.value(QStringLiteral("referral_doctor_id")), data.value(QStringLiteral("test_id")), report_id})
           > 0;
}

void mark_reports_losing_last_signer(const Transaction& write, qint64 pathologist_id)
{
    Db& conn = write.connection();
    // Has to run while the pathologist's rows in report_pathologists still exist, since they tell
    // which reports were signed. If pathologist 3 signed reports 10 and 11 and pathologist 5 also
    // signed 11, a call for 3 marks only 10.
    conn.execute(QStringLiteral("UPDATE reports SET signers_deleted = 1 WHERE id IN (SELECT report_id FROM "
                                "report_pathologists WHERE pathologist_id = ?) AND NOT EXISTS (SELECT 1 FROM "
                                "report_pathologists o WHERE o.report_id = reports.id AND o.pathologist_id <> ?)"),
                 {pathologist_id, pathologist_id});
}

bool signers_were_deleted(Db& conn, qint64 report_id)
{
    return conn.scalar(QStringLiteral("SELECT signers_deleted FROM reports WHERE id = ?"), {report_id}).toInt() != 0;
}

bool set_report_patient(const Transaction& write, qint64 report_id, const QVariant& patient_id)
{
    Db& conn = write.connection();
    return conn.execute(QStringLiteral("UPDATE reports SET patient_id = ? WHERE id = ?"), {patient_id, report_id}) > 0;
}

QHash<qint64, qint64> get_latest_report_ids(Db& conn, const QList<qint64>& patient_ids)
{
    QHash<qint64, qint64> latest;
    // Returns before an IN list with no placeholders would be built.
    if (patient_ids.isEmpty()) return latest;
    // The placeholders are counted from this list and not from patient_ids, so they match the
    // values bound: ids 4, 4 and 9 need two.
    const QVariantList params = distinct_ids(patient_ids);
    // Latest means the highest id here, while get_latest_referral_doctor_id goes by created_at.
    // Patients without reports have no entry in the result.
    const QList<Row> rows = conn.rows(QStringLiteral("SELECT patient_id, MAX(id) AS latest_id FROM reports "
                                                     "WHERE patient_id IN (%1) GROUP BY patient_id")
                                          .arg(placeholders(params.size())),
                                      params);
    for (const Row& row : rows) latest.insert(row.value(0).toLongLong(), row.value(1).toLongLong());
    return latest;
}

qint64 count_reports_of_test(Db& conn, qint64 test_id)
{
    // One count with OR, rather than two counts added, so a report that has the test both as its
    // own and as a linked one counts once.
    return conn
        .scalar(QStringLiteral("SELECT COUNT(*) FROM reports WHERE test_id = ? "
                               "OR id IN (SELECT report_id FROM report_tests WHERE test_id = ?)"),
                {test_id, test_id})
        .toLongLong();
}

std::optional<Record> get_report(Db& conn, qint64 report_id)
{
    // Patient and first test are inner joins, so a report lacking either row is returned as not
    // found; doctor, clinic, sample and center may be missing. The MIN subquery picks one sample,
    // 8 for a report with samples 8 and 12, and so keeps the result to one row. The sample_id
    // returned is the text column of samples, not the key used in report_samples.
    return conn.query_one(
        QStringLiteral(
            "SELECT r.*, %1, %2, t.id AS test_id, "
            "CASE WHEN d.id IS NOT NULL THEN 'Dr.' ELSE '' END AS doctor_title, "
            "d.name AS doctor_name, c.name AS clinic_name, "
            "s.sample_id AS sample_id, s.collection_date, s.collected_by, cc.name AS center_name "
            "FROM reports r "
            "JOIN patients p ON p.id = r.patient_id "
            "JOIN diagnostic_tests t ON t.id = r.test_id "
            "LEFT JOIN doctors d ON d.id = r.referral_doctor_id "
            "LEFT JOIN clinics c ON c.id = d.clinic_id "
            "LEFT JOIN samples s ON s.id = (SELECT MIN(sample_id) FROM report_samples WHERE report_id = r.id) "
            "LEFT JOIN collection_centers cc ON cc.id = s.center_id "
            "WHERE r.id = ?")
            .arg(kPatientColumns, kTestNameColumn),
        {report_id});
}

std::optional<Record> get_report_with_parameters(Db& conn, qint64 report_id)
{
    std::optional<Record> detail = get_report(conn, report_id);
    // A report that is found always gets the "parameters" key, with an empty list when it has no
    // rows.
    if (detail) detail->insert(QStringLiteral("parameters"), as_list(list_report_parameters(conn, report_id)));
    return detail;
}

std::optional<Record> get_all_tests_for_report(Db& conn, qint64 report_id)
{
    std::optional<Record> detail = get_report(conn, report_id);
    if (!detail) return detail;
    Records own = list_report_parameters(conn, report_id);
    // Only older rows, written without test names, are gathered from the sample's other reports;
    // a report without rows keeps its empty list rather than borrowing a neighbour's results.
    const bool legacy_rows = !own.isEmpty() && std::none_of(own.cbegin(), own.cend(), has_test_name);
    // One named row is enough to keep the report's own rows. The emptiness test is needed because
    // none_of is true for an empty list.
    if (legacy_rows) {
        const QVariant first_sample =
            conn.scalar(QStringLiteral("SELECT MIN(sample_id) FROM report_samples WHERE report_id = ?"), {report_id});
        // The sample's rows replace the report's own rather than being added to them, because they
        // already include this report's rows, now with a test name. A report in no sample keeps
        // its rows unnamed.
        if (!first_sample.isNull()) own = sample_parameters(conn, first_sample);
    }
    detail->insert(QStringLiteral("parameters"), as_list(own));
    return detail;
}

std::optional<Record> get_grouped_report_by_sample(Db& conn, qint64 sample_id)
{
    // The lowest report id stands for the whole sample, so of reports 4 and 7 it is 4 that gives
    // the patient, doctor and date.
    const QVariant first_report =
        conn.scalar(QStringLiteral("SELECT MIN(report_id) FROM report_samples WHERE sample_id = ?"), {sample_id});
    // Once a report is linked its answer is final, even an empty one; the preview is only for
    // samples without any.
    if (!first_report.isNull()) return get_all_tests_for_report(conn, first_report.toLongLong());

    // Uses the key names of get_report where it can, with the collection date in place of the
    // report date. The sample's numeric key goes under sample_db_id, because sample_id holds the
    // text column here too.
    std::optional<Record> preview = conn.query_one(
        QStringLiteral("SELECT s.id AS sample_db_id, s.sample_id, s.collection_date, s.collection_date AS report_date, "
                       "s.collected_by, p.id AS patient_id, %1, cc.name AS center_name "
                       "FROM samples s "
                       "JOIN patients p ON p.id = s.patient_id "
                       "LEFT JOIN collection_centers cc ON cc.id = s.center_id "
                       "WHERE s.id = ?")
            .arg(kPatientColumns),
        {sample_id});
    if (!preview) return preview;
    // No report means no referring doctor, so the keys that get_report would fill are set by hand.
    preview->insert(QStringLiteral("doctor_name"), QStringLiteral("N/A"));
    preview->insert(QStringLiteral("doctor_title"), QStringLiteral(""));
    preview->insert(QStringLiteral("clinic_name"), QStringLiteral("N/A"));
    preview->insert(QStringLiteral("parameters"), QVariantList());
    // The inner SELECT puts the names in order of test id before they are joined. GROUP_CONCAT
    // over no rows gives null, which the fallback text below replaces.
    const QVariant names = conn.scalar(QStringLiteral("SELECT GROUP_CONCAT(name, ', ') FROM ("
                                                      "  SELECT dt.name FROM sample_tests st "
                                                      "  JOIN diagnostic_tests dt ON dt.id = st.test_id "
                                                      "  WHERE st.sample_id = ? ORDER BY st.test_id)"),
                                       {sample_id});
    preview->insert(QStringLiteral("test_name"),
                    names.isNull() ? QStringLiteral("No Tests Assigned") : names.toString());
    return preview;
}
