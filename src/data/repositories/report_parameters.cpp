/*
 * Stores the result rows of a report and reads them back in two forms. list_report_parameters
 * joins each row to its test and to at most one catalogue parameter, then replaces the reference
 * range with the one to show. list_stored_report_parameters gives the rows untouched, for callers
 * that need what was actually written. Both sort by id, so the rows come back in the order they
 * were created.
 */
#include "data/repositories/report_parameters.h"
#include "data/transaction.h"

#include "data/connection.h"
#include "data/input_map.h"
#include "data/reference_range.h"

qint64 create_report_parameter(const Transaction& write, qint64 report_id, const Record& data)
{
    Db& conn = write.connection();
    const QString empty = QStringLiteral("");
    // The values are bound by position and must follow the column list. parameter_name falls back
    // to null rather than to empty text, so that the table refuses a row without a name.
    conn.execute(
        QStringLiteral("INSERT INTO report_parameters (report_id, parameter_name, result_value, reference_range, "
                       "unit, is_abnormal, test_id, test_name, parameter_group, interpretation_name, "
                       "interpretation_text) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {report_id, value_or(data, QStringLiteral("parameter_name"), {}),
         value_or(data, QStringLiteral("result_value"), empty),
         value_or(data, QStringLiteral("reference_range"), empty), value_or(data, QStringLiteral("unit"), empty),
         value_or(data, QStringLiteral("is_abnormal"), 0), value_or(data, QStringLiteral("test_id"), {}),
         value_or(data, QStringLiteral("test_name"), empty), value_or(data, QStringLiteral("parameter_group"), empty),
         value_or(data, QStringLiteral("interpretation_name"), empty),
         value_or(data, QStringLiteral("interpretation_text"), empty)});
    return conn.last_insert_id();
}

void delete_all_report_parameters(const Transaction& write, qint64 report_id)
{
    Db& conn = write.connection();
    conn.execute(QStringLiteral("DELETE FROM report_parameters WHERE report_id = ?"), {report_id});
}

// The subquery picks a single catalogue id, so the join can't multiply result rows. Say a name is
// in the catalogue without a group and again in group B: a row of group B takes the second, while
// a row without a group takes the first, because the comparison with '' sorts 0 before 1. If only
// grouped entries exist, display_order and then id decide.
Records list_report_parameters(Db& conn, qint64 report_id)
{
    // One catalogue parameter per result row: the one of the row's group, or for a row without
    // a group the ungrouped one before the first grouped one, so a name used in two groups does
    // not repeat the row.
    Records rows = conn.query(
        QStringLiteral(
            "SELECT rp.*, dt.report_type, dt.report_config, "
            "tp.reference_low AS tp_ref_low, tp.reference_high AS tp_ref_high "
            "FROM report_parameters rp "
            "LEFT JOIN diagnostic_tests dt ON dt.id = rp.test_id "
            "LEFT JOIN test_parameters tp ON tp.id = ("
            "  SELECT cp.id FROM test_parameters cp "
            "  WHERE cp.test_id = rp.test_id AND cp.parameter_name = rp.parameter_name "
            "    AND (COALESCE(rp.parameter_group, '') = '' OR COALESCE(cp.parameter_group, '') = rp.parameter_group) "
            "  ORDER BY COALESCE(cp.parameter_group, '') != '', cp.display_order, cp.id LIMIT 1) "
            "WHERE rp.report_id = ? ORDER BY rp.id"),
        {report_id});
    for (Record& row : rows) {
        // Overwrites the stored range in the returned row only, not in the table. The stored text
        // is still read as an argument first, along with the catalogue bounds, which are null when
        // no parameter matched.
        row.insert(QStringLiteral("reference_range"),
                   choose_reference_range(
                       row.value(QStringLiteral("tp_ref_low")), row.value(QStringLiteral("tp_ref_high")),
                       row.value(QStringLiteral("reference_range")), row.value(QStringLiteral("report_config")),
                       row.value(QStringLiteral("parameter_name")), row.value(QStringLiteral("parameter_group"))));
    }
    return rows;
}

// Use this one when rows are to be copied or written back; the joined form would carry the chosen
// range in place of the stored one.
Records list_stored_report_parameters(Db& conn, qint64 report_id)
{
    return conn.query(QStringLiteral("SELECT * FROM report_parameters WHERE report_id = ? ORDER BY id"), {report_id});
}
