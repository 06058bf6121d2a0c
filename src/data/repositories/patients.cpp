/*
 * Finds patients by text and writes their rows on the connection of the caller's Transaction,
 * which is left to commit. Both searches share one condition builder, which adds its parameters in
 * the order of its placeholders, so a caller binds its own later ones afterwards. Create and
 * update share one column table, and both check the birth date before they touch the database.
 */
#include "data/repositories/patients.h"

#include "data/calendar_date.h"
#include "data/connection.h"
#include "data/input_map.h"
#include "data/partial_update.h"
#include "data/search_index.h"
#include "data/transaction.h"

namespace {

// The columns the writes read, in insert order, with the value a create gives an absent key.
const ColumnDefaults kColumns = {
    {QStringLiteral("title"), QStringLiteral("")},
    {QStringLiteral("first_name"), QStringLiteral("")},
    {QStringLiteral("last_name"), QStringLiteral("")},
    {QStringLiteral("dob"), {}},
    {QStringLiteral("age"), {}},
    {QStringLiteral("gender"), {}},
    {QStringLiteral("phone"), {}},
    {QStringLiteral("email"), {}},
    {QStringLiteral("address"), {}},
    {QStringLiteral("collector_id"), {}},
};

const QString kBirthDate = QStringLiteral("Date of birth");

// One arg() call fills every %1: the prefix "p." gives p.first_name and so on, an empty one gives
// bare column names. The four placeholders take the same pattern.
const QString kSearchedColumns =
    QStringLiteral("%1first_name LIKE ? OR %1last_name LIKE ? OR %1phone LIKE ? OR %1email LIKE ?");

// The patients aliased `alias` whose name, phone or email holds the search text; three
// characters or more are looked up in the search index first.
QString patient_search_condition(const QString& alias, const QString& search, QVariantList& params)
{
    const QString pattern = like_pattern(search);
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // The parentheses keep the ORs together once the index condition is joined with AND, which
    // binds tighter; without them a match on last_name alone would bypass the index lookup.
    QString condition = QLatin1Char('(') + kSearchedColumns.arg(prefix) + QLatin1Char(')');
    if (search_index_applies(search)) {
        condition = QStringLiteral("%1id IN (SELECT rowid FROM patient_search WHERE patient_search MATCH ?) AND %2")
                        .arg(prefix, condition);
        // Goes in before the LIKE patterns because the MATCH placeholder comes first in the text.
        // The index only narrows the candidates; LIKE still decides.
        params << search_index_match({QStringLiteral("first_name"), QStringLiteral("last_name"),
                                      QStringLiteral("phone"), QStringLiteral("email")},
                                     search);
    }
    params << pattern << pattern << pattern << pattern;
    return condition;
}

}  // namespace

Records list_patients(Db& conn, const QString& search, int limit)
{
    // The LEFT JOINs keep patients without a collector, with null collector columns. The aliases
    // keep the collector's names apart from the patient's own first_name and last_name.
    QString sql = QStringLiteral(
        "SELECT p.*, sc.first_name AS collector_first_name, sc.last_name AS collector_last_name, "
        "sc.center_id AS collector_center_id, cc.name AS collector_center_name "
        "FROM patients p "
        "LEFT JOIN sample_collectors sc ON p.collector_id = sc.id "
        "LEFT JOIN collection_centers cc ON sc.center_id = cc.id");
    QVariantList params;
    if (!search.isEmpty())
        sql += QStringLiteral(" WHERE ") + patient_search_condition(QStringLiteral("p"), search, params);
    sql += QStringLiteral(" ORDER BY p.id DESC LIMIT ?");
    // Bound after the search parameters, as LIMIT ends the statement. SQLite takes a negative
    // limit as no limit.
    params.append(limit);
    return conn.query(sql, params);
}

Records search_patients(Db& conn, const QString& search_term)
{
    QVariantList params;
    const QString condition = patient_search_condition({}, search_term, params);
    return conn.query(QStringLiteral("SELECT * FROM patients WHERE %1 ORDER BY id DESC").arg(condition), params);
}

std::optional<Record> get_patient(Db& conn, qint64 patient_id)
{
    return conn.query_one(QStringLiteral("SELECT * FROM patients WHERE id = ?"), {patient_id});
}

qint64 create_patient(const Transaction& write, const Record& data)
{
    Db& conn = write.connection();
    require_calendar_date(data.value(QStringLiteral("dob")), kBirthDate);
    // The column list must stay in the order of kColumns, since the values are bound by position.
    conn.execute(QStringLiteral("INSERT INTO patients (title, first_name, last_name, dob, age, gender, phone, email, "
                                "address, collector_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values_or_defaults(data, kColumns));
    return conn.last_insert_id();
}

bool update_patient(const Transaction& write, qint64 patient_id, const Record& data)
{
    Db& conn = write.connection();
    require_calendar_date(data.value(QStringLiteral("dob")), kBirthDate);
    PartialUpdate update(QStringLiteral("patients"));
    // With only phone given, and null, phone is set to null and the other columns stay as stored.
    update.set_given(data, kColumns);
    return update.run(conn, patient_id);
}

bool delete_patient(const Transaction& write, qint64 patient_id)
{
    Db& conn = write.connection();
    return conn.execute(QStringLiteral("DELETE FROM patients WHERE id = ?"), {patient_id}) > 0;
}
