/*
 * Stores samples, lists them by filter and keeps the tests ordered on them in a link table. A
 * sample has two identifiers: the numeric row id, by which other tables refer to it, and the text
 * label in the column sample_id, which is either supplied or generated. Creating and updating
 * check their input first and throw before writing, so a refused call changes nothing. The writes
 * run on the caller's transaction.
 */
#include "data/repositories/samples.h"

#include "core/errors.h"
#include "data/calendar_date.h"
#include "data/connection.h"
#include "data/input_map.h"
#include "data/savepoint.h"
#include "data/search_index.h"
#include "data/transaction.h"

#include <QUuid>

namespace {

// Bounds the search for a free label, so that generating one always ends.
constexpr int kLabelTries = 20;

// The Id128 form is 32 hex digits without braces or dashes, so `digits` can be at most 32. The
// callers' 8 and 12 both stop before the UUID's fixed version digit, so each digit they take is
// random.
QString random_hex(int digits) { return QUuid::createUuid().toString(QUuid::Id128).left(digits).toUpper(); }

// Empty text and 0 count as given here; only filter_applies treats them as absent.
bool given(const QVariant& value) { return value.isValid() && !value.isNull(); }

// A list filter applies only to a value that is neither null, zero nor empty text.
bool filter_applies(const QVariant& value)
{
    if (!given(value)) return false;
    // Text is judged by emptiness alone, so the text "0" does filter, whereas the number 0 does
    // not.
    if (value.typeId() == QMetaType::QString) return !value.toString().isEmpty();
    return value.toString() != QLatin1String("0") && value.toString() != QLatin1String("0.0");
}

// `other_than` is the row id of the sample being edited. Leaving it out of the search lets a
// sample be saved again under the label it already has.
bool label_taken(Db& conn, const QString& label, const QVariant& other_than = {})
{
    QString sql = QStringLiteral("SELECT 1 FROM samples WHERE sample_id = ?");
    QVariantList params{label};
    if (given(other_than)) {
        sql += QStringLiteral(" AND id != ?");
        params.append(other_than);
    }
    return conn.query_one(sql, params).has_value();
}

[[noreturn]] void refuse_duplicate_label(const QString& label)
{
    throw DataError(QStringLiteral("Sample ID '%1' already exists. Please use a unique ID.").arg(label));
}

}  // namespace

QString generate_sample_id(Db& conn)
{
    for (int attempt = 0; attempt < kLabelTries; ++attempt) {
        const QString candidate = QStringLiteral("SMP-") + random_hex(8);
        if (!label_taken(conn, candidate)) return candidate;
    }
    // Six random bytes instead of four make a clash far less likely, which is why this last
    // candidate is returned without a lookup.
    return QStringLiteral("SMP-") + random_hex(12);
}

// Each filter adds its condition and its values together, because the placeholders are bound by
// position. With patient 7 and the search "anna", `params` holds 7, two index expressions and four
// LIKE patterns, in that order.
Records list_samples(Db& conn, const SampleListFilter& filter)
{
    QStringList conditions;
    QVariantList params;
    if (filter_applies(filter.patient_id)) {
        conditions << QStringLiteral("s.patient_id = ?");
        params << filter.patient_id;
    }
    if (filter_applies(filter.center_id)) {
        conditions << QStringLiteral("s.center_id = ?");
        params << filter.center_id;
    }
    if (filter_applies(filter.status)) {
        conditions << QStringLiteral("s.status = ?");
        params << filter.status;
    }
    if (filter_applies(filter.search)) {
        const QString search = filter.search.toString();
        // Three characters or more: the candidates come from the search index, LIKE still decides.
        if (search_index_applies(search)) {
            // Narrows the rows before LIKE runs. Names are looked up in the patients' index and
            // the collector text and label in the samples' index, hence two subqueries matched
            // against different ids. Being joined by AND with the LIKE condition, it can only
            // remove rows, never add them.
            conditions << QStringLiteral(
                "(s.patient_id IN (SELECT rowid FROM patient_search WHERE patient_search MATCH ?) "
                "OR s.id IN (SELECT rowid FROM sample_search WHERE sample_search MATCH ?))");
            params << search_index_match({QStringLiteral("first_name"), QStringLiteral("last_name")}, search)
                   << search_index_match({QStringLiteral("collected_by"), QStringLiteral("sample_id")}, search);
        }
        // Used for searches of any length, and the only text condition when the search is too
        // short for the index.
        conditions << QStringLiteral(
            "(p.first_name LIKE ? OR p.last_name LIKE ? OR s.collected_by LIKE ? OR s.sample_id LIKE ?)");
        const QString pattern = like_pattern(search);
        params << pattern << pattern << pattern << pattern;
    }
    if (filter_applies(filter.date_from)) {
        // date() drops the time of day, so both bounds are inclusive: a sample collected at 14:30
        // on the last day still counts, though its full text would sort after the bare date. A
        // sample without a collection date matches neither bound.
        conditions << QStringLiteral("date(s.collection_date) >= ?");
        params << filter.date_from;
    }
    if (filter_applies(filter.date_to)) {
        conditions << QStringLiteral("date(s.collection_date) <= ?");
        params << filter.date_to;
    }
    // Holds only fixed text and question marks. The user's values stay in `params`, so a percent
    // sign in a search cannot be mistaken for the marker that the second arg() call fills in.
    const QString where =
        conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // The newest samples are picked first, so the patient, centre, collector and test names are
    // joined for at most `limit` rows however large the table is.
    const QString sql = QStringLiteral(
                            "SELECT s.*, "
                            "TRIM(REPLACE(COALESCE(p.title, '') || ' ' || p.first_name || ' ' || COALESCE(p.last_name, "
                            "''), '  ', ' ')) AS patient_name, "
                            "cc.name AS center_name, "
                            "sc.first_name || ' ' || COALESCE(sc.last_name, '') AS collector_full_name, "
                            "GROUP_CONCAT(dt.name, ', ') AS test_names "
                            "FROM (SELECT s.id FROM samples s LEFT JOIN patients p ON s.patient_id = p.id%1 "
                            "      ORDER BY s.collection_date DESC, s.created_at DESC LIMIT %2) picked "
                            "JOIN samples s ON s.id = picked.id "
                            "LEFT JOIN patients p ON s.patient_id = p.id "
                            "LEFT JOIN collection_centers cc ON s.center_id = cc.id "
                            "LEFT JOIN sample_collectors sc ON s.collector_id = sc.id "
                            "LEFT JOIN sample_tests st ON st.sample_id = s.id "
                            "LEFT JOIN diagnostic_tests dt ON dt.id = st.test_id "
                            "GROUP BY s.id "
                            "ORDER BY s.collection_date DESC, s.created_at DESC")
                            .arg(where)
                            .arg(filter.limit);
    // Joining the tests yields one row per ordered test, which GROUP BY folds back into one per
    // sample; a sample without tests keeps its row, with test_names NULL. The order is stated
    // again in the outer query because the join does not preserve that of the inner one.
    return conn.query(sql, params);
}

std::optional<Record> get_sample(Db& conn, qint64 sample_id)
{
    // The name is built to survive missing parts: with no title, "Ann" and "Lee" give " Ann Lee",
    // which TRIM turns into "Ann Lee". Only a missing first name or patient makes it NULL.
    return conn.query_one(
        QStringLiteral("SELECT s.*, "
                       "TRIM(REPLACE(COALESCE(p.title, '') || ' ' || p.first_name || ' ' || COALESCE(p.last_name, ''), "
                       "'  ', ' ')) AS patient_name, "
                       "p.phone AS patient_phone, cc.name AS center_name, cc.address AS center_address "
                       "FROM samples s "
                       "LEFT JOIN patients p ON s.patient_id = p.id "
                       "LEFT JOIN collection_centers cc ON s.center_id = cc.id "
                       "WHERE s.id = ?"),
        {sample_id});
}

// The remaining filters keep their defaults, including the row limit, so a long history may be cut
// to its newest samples.
Records get_samples_by_patient(Db& conn, qint64 patient_id) { return list_samples(conn, {.patient_id = patient_id}); }

Records get_samples_by_center(Db& conn, qint64 center_id) { return list_samples(conn, {.center_id = center_id}); }

qint64 create_sample(const Transaction& write, qint64 patient_id, const QVariant& collected_by,
                     const QVariant& collection_date, const NewSampleOptions& options)
{
    Db& conn = write.connection();
    // Asked up front so the caller gets a message naming the patient rather than a bare constraint
    // error from the database.
    if (!conn.query_one(QStringLiteral("SELECT 1 FROM patients WHERE id = ?"), {patient_id})) {
        throw DataError(QStringLiteral("Patient with ID %1 does not exist").arg(patient_id));
    }
    require_calendar_date(collection_date, QStringLiteral("Collection date"));
    // The centre is optional, so it is looked up only when one was given.
    if (given(options.center_id)
        && !conn.query_one(QStringLiteral("SELECT 1 FROM collection_centers WHERE id = ?"), {options.center_id})) {
        throw DataError(
            QStringLiteral("Collection center with ID %1 does not exist").arg(options.center_id.toString()));
    }
    // Trimmed before both the check and the insert, so that what is tested is what gets stored: "
    // A-1 " becomes "A-1", and a label of blanks only is replaced by a generated one.
    const QString requested = given(options.sample_id) ? options.sample_id.toString().trimmed() : QString();
    QString label;
    if (requested.isEmpty()) {
        label = generate_sample_id(conn);
    } else {
        if (label_taken(conn, requested)) refuse_duplicate_label(requested);
        label = requested;
    }
    conn.execute(QStringLiteral("INSERT INTO samples (sample_id, patient_id, center_id, collector_id, doctor_id, "
                                "collected_by, collection_date, status, notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {label, patient_id, options.center_id, options.collector_id, options.doctor_id, collected_by,
                  collection_date, options.status, options.notes});
    return conn.last_insert_id();
}

bool update_sample(const Transaction& write, qint64 sample_id_pk, const SampleChanges& changes)
{
    Db& conn = write.connection();
    // The columns that clear_unset_references may set to NULL; a null value for any other column
    // keeps the stored one.
    const QStringList references = {QStringLiteral("center_id"), QStringLiteral("collector_id"),
                                    QStringLiteral("doctor_id")};
    // Checked before the UPDATE is assembled, so a refused date leaves the whole row as it was.
    require_calendar_date(changes.collection_date, QStringLiteral("Collection date"));
    QStringList assignments;
    QVariantList values;
    if (given(changes.sample_id)) {
        const QString label = changes.sample_id.toString().trimmed();
        if (!label.isEmpty()) {
            // The sample's own row is excluded, so resubmitting an unchanged label is no
            // duplicate.
            if (label_taken(conn, label, sample_id_pk)) refuse_duplicate_label(label);
            assignments << QStringLiteral("sample_id = ?");
            values << label;
        }
    }
    // The label is not in this table because it needs the trimming and the duplicate check above.
    // The names are fixed text, which is what allows them to be pasted into the statement.
    const QList<QPair<QString, QVariant>> columns = {
        {QStringLiteral("patient_id"), changes.patient_id},
        {QStringLiteral("collected_by"), changes.collected_by},
        {QStringLiteral("collection_date"), changes.collection_date},
        {QStringLiteral("center_id"), changes.center_id},
        {QStringLiteral("collector_id"), changes.collector_id},
        {QStringLiteral("doctor_id"), changes.doctor_id},
        {QStringLiteral("status"), changes.status},
        {QStringLiteral("notes"), changes.notes},
    };
    for (const auto& [column, value] : columns) {
        if (!given(value)) {
            // With the flag set, collector 4 given and the other two null, the result is
            // "center_id = NULL, collector_id = ?, doctor_id = NULL". NULL is written out, so no
            // value may be appended for it.
            if (changes.clear_unset_references && references.contains(column)) {
                assignments << column + QStringLiteral(" = NULL");
            }
            continue;
        }
        assignments << column + QStringLiteral(" = ?");
        values << value;
    }
    // An UPDATE with nothing to set would be invalid SQL. This cannot happen with
    // clear_unset_references, since each of the three references then adds an assignment whether
    // it is given or not.
    if (assignments.isEmpty()) return false;
    // Must come last, because the id's placeholder stands in the WHERE clause, after those of the
    // assignments.
    values << sample_id_pk;
    return conn.execute(
               QStringLiteral("UPDATE samples SET %1 WHERE id = ?").arg(assignments.join(QStringLiteral(", "))), values)
           > 0;
}

bool delete_sample(const Transaction& write, qint64 sample_id)
{
    return write.connection().execute(QStringLiteral("DELETE FROM samples WHERE id = ?"), {sample_id}) > 0;
}

void assign_tests_to_sample(const Transaction& write, qint64 sample_id, const QList<qint64>& test_ids)
{
    Db& conn = write.connection();
    // Clearing first makes the list a full replacement: tests not in `test_ids` are dropped, and
    // an empty list leaves the sample with none. The transaction keeps the deletion and the
    // inserts together.
    conn.execute(QStringLiteral("DELETE FROM sample_tests WHERE sample_id = ?"), {sample_id});
    for (const qint64 test_id : test_ids) {
        // OR IGNORE passes over a pair that is already stored, so the list 3, 5, 3 gives two rows
        // instead of failing on the third.
        conn.execute(QStringLiteral("INSERT OR IGNORE INTO sample_tests (sample_id, test_id) VALUES (?, ?)"),
                     {sample_id, test_id});
    }
}

Records get_sample_tests(Db& conn, qint64 sample_id)
{
    // The inner join returns only tests that still have a catalogue row.
    return conn.query(QStringLiteral("SELECT dt.* FROM sample_tests st "
                                     "JOIN diagnostic_tests dt ON dt.id = st.test_id "
                                     "WHERE st.sample_id = ? ORDER BY dt.name"),
                      {sample_id});
}

qint64 count_samples_of_test(Db& conn, qint64 test_id)
{
    // Counts samples, not link rows, and gives 0 for a test that was never ordered.
    return conn
        .scalar(QStringLiteral("SELECT COUNT(DISTINCT sample_id) FROM sample_tests WHERE test_id = ?"), {test_id})
        .toLongLong();
}

bool remove_test_from_sample(const Transaction& write, qint64 sample_id, qint64 test_id)
{
    Db& conn = write.connection();
    // Both ids are needed: the sample's other tests and other samples' orders of this test stay.
    const int removed = conn.execute(QStringLiteral("DELETE FROM sample_tests WHERE sample_id = ? AND test_id = ?"),
                                     {sample_id, test_id});
    return removed > 0;
}
