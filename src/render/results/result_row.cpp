/*
 * Converts a stored map to a ResultRow and back without disturbing fields that were left alone.
 * from_record fills the fields and keeps the whole map in stored_; to_record starts from that
 * copy, reads it again for the old values and writes the fields that now differ. Equality compares
 * the two written maps, so it rests on the same path. The list functions convert row by row and
 * keep the order.
 */
#include "render/results/result_row.h"

#include "data/truthiness.h"
#include "render/settings_values.h"

namespace {

const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("parameter_name");
const QString kGroup = QStringLiteral("parameter_group");
const QString kValue = QStringLiteral("result_value");
const QString kAbnormal = QStringLiteral("is_abnormal");
const QString kUnit = QStringLiteral("unit");
const QString kRange = QStringLiteral("reference_range");
const QString kLow = QStringLiteral("reference_low");
const QString kHigh = QStringLiteral("reference_high");
const QString kInterpretationName = QStringLiteral("interpretation_name");
const QString kInterpretationText = QStringLiteral("interpretation_text");
const QString kTestId = QStringLiteral("test_id");
const QString kTestName = QStringLiteral("test_name");
const QString kReportType = QStringLiteral("report_type");
const QString kReportConfig = QStringLiteral("report_config");

// Writes `now` under `key` only where it differs from what was read there, so an unchanged
// field keeps its stored type, or its absence.
void put(Record& record, const QString& key, const QVariant& now, const QVariant& was)
{
    if (now != was) record.insert(key, now);
}

// QString's comparison treats null and empty as equal, so a field going from null to empty is not
// written.
void put_text(Record& record, const QString& key, const QString& now, const QString& was)
{
    if (now != was) record.insert(key, now);
}

}  // namespace

ResultRow ResultRow::from_record(const Record& row)
{
    ResultRow result;
    result.id = row.value(kId);
    result.parameter_name = value_text(row.value(kName));
    result.parameter_group = value_text(row.value(kGroup));
    const QVariant value = row.value(kValue);
    result.result_value = is_absent(value) ? QString() : value_text(value);
    // has_result() tests for null, so a value that is there but reads as a null text is made
    // empty; otherwise it would pass for no result.
    if (!is_absent(value) && result.result_value.isNull()) result.result_value = QLatin1String("");
    result.is_abnormal = is_truthy(row.value(kAbnormal));
    result.unit = value_text(row.value(kUnit));
    result.reference_range = value_text(row.value(kRange));
    result.reference_low = value_text(row.value(kLow));
    result.reference_high = value_text(row.value(kHigh));
    result.interpretation_name = value_text(row.value(kInterpretationName));
    result.interpretation_text = value_text(row.value(kInterpretationText));
    result.test_id = row.value(kTestId);
    // A missing key leaves test_name null, while a key with a null value gives an empty name and
    // sets test_name_null.
    const auto test_name = row.constFind(kTestName);
    if (test_name != row.cend()) result.test_name = value_text(*test_name);
    if (test_name != row.cend() && result.test_name.isNull()) result.test_name = QLatin1String("");
    result.test_name_null = test_name != row.cend() && is_absent(*test_name);
    result.report_type = value_text(row.value(kReportType));
    result.report_config = row.value(kReportConfig);
    result.stored_ = row;
    return result;
}

Record ResultRow::to_record() const
{
    Record record = stored_;
    // A row not read from a map is compared with a default row, so a field still at its default
    // adds no key.
    const ResultRow was = stored_.isEmpty() ? ResultRow() : from_record(stored_);
    put(record, kId, id, was.id);
    put_text(record, kName, parameter_name, was.parameter_name);
    put_text(record, kGroup, parameter_group, was.parameter_group);
    // The texts alone can't tell null from empty, so has_result() is compared too. A result taken
    // away is written as a null value under its key.
    if (result_value != was.result_value || has_result() != was.has_result()) {
        record.insert(kValue, has_result() ? QVariant(result_value) : QVariant());
    }
    // Compared as a flag: the stored value keeps its type unless the flag flips, and then 1 or 0
    // is written.
    if (is_abnormal != was.is_abnormal) record.insert(kAbnormal, is_abnormal ? 1 : 0);
    put_text(record, kUnit, unit, was.unit);
    put_text(record, kRange, reference_range, was.reference_range);
    put_text(record, kLow, reference_low, was.reference_low);
    put_text(record, kHigh, reference_high, was.reference_high);
    put_text(record, kInterpretationName, interpretation_name, was.interpretation_name);
    put_text(record, kInterpretationText, interpretation_text, was.interpretation_text);
    put(record, kTestId, test_id, was.test_id);
    put_text(record, kTestName, test_name, was.test_name);
    put_text(record, kReportType, report_type, was.report_type);
    put(record, kReportConfig, report_config, was.report_config);
    return record;
}

// Fields that to_record() leaves out, such as slice and patient, make no difference. Each
// comparison builds both maps.
bool ResultRow::operator==(const ResultRow& other) const { return to_record() == other.to_record(); }

QList<ResultRow> result_rows_from_records(const Records& rows)
{
    QList<ResultRow> results;
    results.reserve(rows.size());
    for (const Record& row : rows) results << ResultRow::from_record(row);
    return results;
}

Records result_rows_to_records(const QList<ResultRow>& rows)
{
    Records records;
    records.reserve(rows.size());
    for (const ResultRow& row : rows) records << row.to_record();
    return records;
}
