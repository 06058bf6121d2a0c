/*
 * Converts the report form's payload to a ReportEntry and back, and flattens its grouped results
 * into single rows. An absent single id is none in the entry and a null value in the record, and
 * entry_reference maps it back. The groups have their own pair of converters, which the entry
 * converters call; neither carries report_type, so a round trip leaves it empty.
 */
#include "operations/reports/report_entry.h"

#include "operations/reports/entry_reference.h"

#include <QVariantList>

const QString INCOMPLETE_REPORT_MESSAGE = QStringLiteral("Please select a sample and at least one test.");

namespace {

QVariant stored(const std::optional<qint64>& id) { return id ? QVariant(*id) : QVariant(); }

// Unlike the single ids, list items are not filtered: one that is no number becomes 0 and keeps
// its place, so ["7", "x"] gives 7 and 0.
QList<qint64> ids_of(const QVariant& list)
{
    QList<qint64> ids;
    for (const QVariant& id : list.toList()) ids << id.toLongLong();
    return ids;
}

QVariantList list_of(const QList<qint64>& ids)
{
    QVariantList list;
    for (const qint64 id : ids) list << id;
    return list;
}

}  // namespace

// The emptiness check must come before first(), which needs an item. Only the first test is
// checked for 0: the ids 0, 5 are incomplete, while 5, 0 pass.
bool ReportEntry::is_complete() const { return patient_id && !test_ids.isEmpty() && test_ids.first() != 0; }

ReportEntry report_entry_from_record(const Record& payload)
{
    ReportEntry entry;
    entry.patient_id = entry_reference(payload.value(QStringLiteral("patient_id")));
    entry.sample_id = entry_reference(payload.value(QStringLiteral("sample_id")));
    entry.test_ids = ids_of(payload.value(QStringLiteral("test_ids")));
    entry.report_date = payload.value(QStringLiteral("report_date")).toString();
    entry.result_text = payload.value(QStringLiteral("result_text")).toString();
    entry.referral_doctor_id = entry_reference(payload.value(QStringLiteral("referral_doctor_id")));
    entry.pathologist_ids = ids_of(payload.value(QStringLiteral("pathologist_ids")));
    Records groups;
    // A payload without "test_groups" gives an empty list, so the entry simply has no groups.
    for (const QVariant& group : payload.value(QStringLiteral("test_groups")).toList()) groups << group.toMap();
    entry.test_groups = test_results_from_records(groups);
    return entry;
}

Record report_entry_to_record(const ReportEntry& entry)
{
    QVariantList groups;
    for (const Record& group : test_results_to_records(entry.test_groups)) groups << group;
    // test_id is derived from the list: tests 4 and 9 give test_id 4 and test_ids [4, 9].
    // report_entry_from_record reads test_ids alone, so changing only test_id in the record has no
    // effect on the way back.
    return {{QStringLiteral("patient_id"), stored(entry.patient_id)},
            {QStringLiteral("sample_id"), stored(entry.sample_id)},
            {QStringLiteral("test_id"), entry.test_ids.isEmpty() ? QVariant() : QVariant(entry.test_ids.first())},
            {QStringLiteral("test_ids"), list_of(entry.test_ids)},
            {QStringLiteral("report_date"), entry.report_date},
            {QStringLiteral("result_text"), entry.result_text},
            {QStringLiteral("referral_doctor_id"), stored(entry.referral_doctor_id)},
            {QStringLiteral("pathologist_ids"), list_of(entry.pathologist_ids)},
            {QStringLiteral("test_groups"), groups}};
}

QList<TestResults> test_results_from_records(const Records& groups)
{
    QList<TestResults> results;
    for (const Record& group : groups) {
        // A group without a test_id gets 0 here, the value result_rows_of later turns into null.
        TestResults test{.test_id = group.value(QStringLiteral("test_id")).toLongLong(),
                         .test_name = group.value(QStringLiteral("test_name")).toString(),
                         .params = {},
                         .report_type = {}};
        for (const QVariant& param : group.value(QStringLiteral("params")).toList())
            test.params << ResultRow::from_record(param.toMap());
        results << test;
    }
    return results;
}

// The reverse of test_results_from_records, except that a test_id of 0 is written as 0 and not
// left out.
Records test_results_to_records(const QList<TestResults>& groups)
{
    Records records;
    for (const TestResults& group : groups) {
        QVariantList params;
        for (const ResultRow& param : group.params) params << param.to_record();
        records << Record{{QStringLiteral("test_id"), group.test_id},
                          {QStringLiteral("test_name"), group.test_name},
                          {QStringLiteral("params"), params}};
    }
    return records;
}

// Rows keep the order of the groups and of the rows within them: groups of 2 and 3 rows give 5
// rows. A group with no rows adds nothing, so its test does not appear in the result.
Records result_rows_of(const ReportEntry& entry)
{
    Records rows;
    for (const TestResults& group : entry.test_groups) {
        for (const ResultRow& param : group.params) {
            // The inserts below replace any test_id or test_name the row brought along, so the
            // group decides which test a row belongs to.
            Record row = param.to_record();
            // A row an older version stored without its test goes back without one, not as test 0.
            row.insert(QStringLiteral("test_id"), group.test_id > 0 ? QVariant(group.test_id) : QVariant());
            row.insert(QStringLiteral("test_name"), group.test_name);
            rows.append(row);
        }
    }
    return rows;
}
