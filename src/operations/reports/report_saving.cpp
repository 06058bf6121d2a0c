#include "operations/reports/report_saving.h"

#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/report_links.h"
#include "data/repositories/report_parameters.h"
#include "data/repositories/report_share_links.h"
#include "data/repositories/reports.h"
#include "data/repositories/samples.h"
#include "data/savepoint.h"

const QString INCOMPLETE_REPORT_MESSAGE = QStringLiteral("Please select a sample and at least one test.");

namespace {

const QString kCompleted = QStringLiteral("completed");

bool is_set(const QVariant& id) { return id.toLongLong() != 0; }

// Every result row of the form's test groups, each carrying its group's test.
Records parameters_of(const Record& payload)
{
    Records rows;
    for (const QVariant& group_value : payload.value(QStringLiteral("test_groups")).toList()) {
        const Record group = group_value.toMap();
        for (const QVariant& param : group.value(QStringLiteral("params")).toList()) {
            Record row = param.toMap();
            row.insert(QStringLiteral("test_id"), group.value(QStringLiteral("test_id")));
            row.insert(QStringLiteral("test_name"), group.value(QStringLiteral("test_name")));
            rows.append(row);
        }
    }
    return rows;
}

void require_complete(const Record& payload)
{
    if (!report_entry_is_complete(payload)) throw DataError(INCOMPLETE_REPORT_MESSAGE);
}

void mark_completed(Db& conn, const QVariant& sample_row_id)
{
    write_sample_changes(conn, sample_row_id.toLongLong(), SampleChanges{.status = kCompleted});
}

// A sample other than the report's own chosen in the form brings its own tests and results, so
// the report goes with them: to that sample and its patient.
void move_to_chosen_sample(Db& conn, qint64 report_id, const Record& payload)
{
    const QVariant chosen = payload.value(QStringLiteral("sample_id"));
    if (!is_set(chosen)) return;
    if (is_sample_linked_to_report(conn, report_id, chosen)) return;
    link_samples(conn, report_id, {chosen});
    set_report_patient_pending(conn, report_id, payload.value(QStringLiteral("patient_id")));
}

}  // namespace

qint64 insert_report_rows(Db& conn, const ReportRows& rows)
{
    const qint64 report_id = create_report(conn, rows.report);
    link_tests(conn, report_id, rows.test_ids);
    for (const Record& parameter : rows.parameters) create_report_parameter(conn, report_id, parameter);
    if (is_set(rows.sample_row_id)) link_samples(conn, report_id, {rows.sample_row_id});
    if (!rows.pathologist_ids.isEmpty()) link_pathologists(conn, report_id, rows.pathologist_ids);
    return report_id;
}

bool report_entry_is_complete(const Record& payload)
{
    const QVariantList test_ids = payload.value(QStringLiteral("test_ids")).toList();
    return is_set(payload.value(QStringLiteral("patient_id"))) && !test_ids.isEmpty() && is_set(test_ids.first());
}

qint64 save_new_report(Db& conn, const Record& payload, const QVariant& created_by)
{
    require_complete(payload);
    const QVariantList test_ids = payload.value(QStringLiteral("test_ids")).toList();
    const QVariant sample_row_id = payload.value(QStringLiteral("sample_id"));
    ReportRows rows{
        .report = {{QStringLiteral("patient_id"), payload.value(QStringLiteral("patient_id"))},
                   {QStringLiteral("test_id"), test_ids.first()},
                   {QStringLiteral("report_date"), payload.value(QStringLiteral("report_date"))},
                   {QStringLiteral("result_text"), payload.value(QStringLiteral("result_text"))},
                   {QStringLiteral("referral_doctor_id"), payload.value(QStringLiteral("referral_doctor_id"))},
                   {QStringLiteral("created_by"), created_by}},
        .test_ids = test_ids,
        .parameters = parameters_of(payload),
        .sample_row_id = sample_row_id,
        .pathologist_ids = payload.value(QStringLiteral("pathologist_ids")).toList(),
    };

    Savepoint save(conn, QStringLiteral("save_new_report"));
    const qint64 report_id = insert_report_rows(conn, rows);
    if (is_set(sample_row_id)) mark_completed(conn, sample_row_id);
    save.release();
    return report_id;
}

void save_report_edit(Db& conn, qint64 report_id, const Record& payload)
{
    require_complete(payload);
    Savepoint save(conn, QStringLiteral("save_report_edit"));
    // The first ticked test stands for the report where one test must: the counts by test and
    // the price of a report left without links.
    Record edited = payload;
    edited.insert(QStringLiteral("test_id"), payload.value(QStringLiteral("test_ids")).toList().constFirst());
    if (!update_report_pending(conn, report_id, edited))
        throw DataError(QStringLiteral("Report #%1 no longer exists.").arg(report_id));
    move_to_chosen_sample(conn, report_id, payload);
    delete_all_report_parameters(conn, report_id);
    for (const Record& parameter : parameters_of(payload)) create_report_parameter(conn, report_id, parameter);
    link_tests(conn, report_id, payload.value(QStringLiteral("test_ids")).toList());
    link_pathologists(conn, report_id, payload.value(QStringLiteral("pathologist_ids")).toList());
    for (const qint64 sample_row_id : get_report_sample_ids(conn, report_id)) mark_completed(conn, sample_row_id);
    // A shared link must not go on serving the report as it was.
    mark_share_link_stale(conn, report_id);
    save.release();
}
