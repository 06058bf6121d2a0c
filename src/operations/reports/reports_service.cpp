/*
 * Turns stored rows into the typed values that report pages and forms use, and form entries back
 * into rows. Reads go through the service's own connection and convert what the repositories
 * return; an unknown report comes back as nullopt or an empty list where the read allows it.
 * Creating, updating and deleting a report and correcting ranges each run in one Transaction that
 * must reach complete() to be kept, so an exception on the way drops the whole write. Creating and
 * updating share the entry checks and result_rows_of, and both end by marking samples completed.
 */
#include "operations/reports/reports_service.h"

#include "core/errors.h"
#include "core/logging.h"
#include "data/connection.h"
#include "data/repositories/pathologists.h"
#include "data/repositories/report_links.h"
#include "data/repositories/report_parameters.h"
#include "data/repositories/report_share_links.h"
#include "data/repositories/reports.h"
#include "data/repositories/samples.h"
#include "data/repositories/tests.h"
#include "data/savepoint.h"
#include "data/transaction.h"
#include "operations/common/entry_checks.h"
#include "operations/pathologists/signing_pathologists.h"
#include "operations/report_sharing/report_sharing.h"
#include "operations/report_sharing/share_message.h"
#include "operations/reports/report_saving.h"
#include "operations/reports/stored_report_pages.h"
#include "operations/reports/stored_test_groups.h"
#include "operations/settings/download_folder.h"
#include "operations/settings/web_address_setting.h"

#include <algorithm>
#include <exception>

namespace {

const QString kCompleted = QStringLiteral("completed");

// Null has to be caught before the conversion: toLongLong gives 0 for it, which would pass for an
// id.
std::optional<qint64> reference(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return value.toLongLong();
}

// The reverse of reference: no id becomes an invalid QVariant, which reference reads back as
// nullopt.
QVariant stored(const std::optional<qint64>& id) { return id ? QVariant(*id) : QVariant(); }

QVariantList list_of(const QList<qint64>& ids)
{
    QVariantList list;
    for (const qint64 id : ids) list << id;
    return list;
}

void require_complete(const ReportEntry& entry)
{
    if (!entry.is_complete()) throw DataError(INCOMPLETE_REPORT_MESSAGE);
}

void require_stored_day(const QString& report_date)
{
    refuse_on(stored_day_failure(report_date, QStringLiteral("Report date")));
}

// Only the status is named in the changes; the other members keep their defaults.
void mark_completed(const Transaction& write, qint64 sample_row_id)
{
    update_sample(write, sample_row_id, SampleChanges{.status = kCompleted});
}

// A sample other than the report's own chosen in the form brings its own tests and results, so
// the report goes with them: to that sample and its patient.
void move_to_chosen_sample(const Transaction& write, qint64 report_id, const ReportEntry& entry)
{
    if (!entry.sample_id) return;
    // Any sample already linked counts, not just the first. With samples 4 and 9 linked, an entry
    // naming 9 changes neither links nor patient; one naming 12 goes on to assign 12 and the
    // entry's patient.
    if (is_sample_linked_to_report(write.connection(), report_id, *entry.sample_id)) return;
    assign_samples(write, report_id, {*entry.sample_id});
    set_report_patient(write, report_id, stored(entry.patient_id));
}

}  // namespace

ReportList ReportsService::list(const QString& search) const
{
    ReportList list;
    QList<qint64> report_ids;
    for (const Record& row : list_reports(db(), search)) {
        list.reports << report_header_from_record(row);
        // The id is taken from the converted header, so the share lookup asks about exactly the
        // reports in the list.
        report_ids << list.reports.constLast().id;
    }
    try {
        list.shared = shared_report_ids(db(), report_ids);
    } catch (const std::exception& error) {
        get_logger(QStringLiteral("src.pages.reports")).warning(QString::fromUtf8(error.what()));
    }
    return list;
}

std::optional<ReportHeader> ReportsService::find(qint64 report_id) const
{
    const std::optional<Record> row = get_report(db(), report_id);
    if (!row) return std::nullopt;
    return report_header_from_record(*row);
}

// Works in two passes: groups built from the stored result rows come first, then the linked tests
// that have none. With rows for tests 3 and 7 and links to 3, 7 and 9, the result is 3, 7 and an
// empty 9.
QList<TestResults> ReportsService::results_by_test(qint64 report_id) const
{
    QList<TestResults> groups = test_results_from_records(stored_test_groups(db(), report_id));
    for (const Record& test : get_report_tests(db(), report_id)) {
        const qint64 test_id = test.value(QStringLiteral("id")).toLongLong();
        // The search includes groups appended by earlier rounds, so a test listed twice still gets
        // a single empty group.
        const bool has_group = std::any_of(groups.cbegin(), groups.cend(),
                                           [test_id](const TestResults& group) { return group.test_id == test_id; });
        if (!has_group)
            groups << TestResults{
                .test_id = test_id, .test_name = test.value(QStringLiteral("name")).toString(), .params = {}, .report_type = {}};
    }
    return groups;
}

Records ReportsService::pathologists_of(qint64 report_id) const { return get_report_pathologists(db(), report_id); }

// Unlike pathologists_of, this can name the default signers when no pathologist is linked.
SigningPathologists ReportsService::signers_of(qint64 report_id) const
{
    return signing_pathologists_from_records(signing_pathologists(db(), report_id));
}

QList<qint64> ReportsService::pathologist_ids_of(qint64 report_id) const
{
    QList<qint64> ids;
    for (const Record& pathologist : pathologists_of(report_id))
        ids << pathologist.value(QStringLiteral("id")).toLongLong();
    return ids;
}

std::optional<qint64> ReportsService::first_sample_of(qint64 report_id) const
{
    return reference(get_first_linked_sample_id(db(), report_id));
}

std::optional<qint64> ReportsService::latest_referral_doctor(qint64 patient_id) const
{
    return reference(get_latest_referral_doctor_id(db(), patient_id));
}

// One detail read supplies both header and result lines. The names come from pathologists_of, so a
// report without linked pathologists shows none here, even where content would give default
// signers.
std::optional<ReportSummary> ReportsService::summary(qint64 report_id) const
{
    const std::optional<Record> detail = get_all_tests_for_report(db(), report_id);
    if (!detail) return std::nullopt;
    ReportSummary summary{.header = report_header_from_record(*detail), .results = {}, .pathologist_names = {}};
    for (const QVariant& row : detail->value(QStringLiteral("parameters")).toList())
        summary.results << result_line_from_record(row.toMap());
    for (const Record& pathologist : pathologists_of(report_id))
        summary.pathologist_names << pathologist.value(QStringLiteral("name")).toString();
    return summary;
}

// The search is captured by value because the function may run after the caller's string is gone.
// The service itself is not captured: a new one is built on the connection handed to the function.
std::function<QVariant()> ReportsService::list_read(const QString& search) const
{
    return read_off_thread([search](Db& conn) { return QVariant::fromValue(ReportsService(conn).list(search)); });
}

std::optional<ReportContent> ReportsService::content(qint64 report_id) const
{
    return load_report_content(db(), report_id);
}

Json ReportsService::active_styling() const { return get_active_styling(db()); }

std::optional<Record> ReportsService::printed_detail(qint64 report_id) const
{
    return get_all_tests_for_report(db(), report_id);
}

std::optional<Record> ReportsService::printed_detail_of_sample(qint64 sample_id) const
{
    return get_grouped_report_by_sample(db(), sample_id);
}

qint64 ReportsService::create(const ReportEntry& entry, const QVariant& created_by)
{
    // Comes before the rows are built, since test_ids.first() below needs a list that is not
    // empty.
    require_complete(entry);
    require_stored_day(entry.report_date);
    // The first test goes into the report row and is also linked with the rest: test_ids of 7 and
    // 3 store test_id 7 and link both 7 and 3.
    ReportRows rows{
        .report = {{QStringLiteral("patient_id"), stored(entry.patient_id)},
                   {QStringLiteral("test_id"), entry.test_ids.first()},
                   {QStringLiteral("report_date"), entry.report_date},
                   {QStringLiteral("result_text"), entry.result_text},
                   {QStringLiteral("referral_doctor_id"), stored(entry.referral_doctor_id)},
                   {QStringLiteral("created_by"), created_by}},
        .test_ids = list_of(entry.test_ids),
        .parameters = result_rows_of(entry),
        .sample_row_id = stored(entry.sample_id),
        .pathologist_ids = list_of(entry.pathologist_ids),
    };
    // Opened only after the checks and the row building, so a refused entry never starts a
    // transaction.
    Transaction save(db());
    const qint64 report_id = insert_report_rows(save, rows);
    if (entry.sample_id) mark_completed(save, *entry.sample_id);
    save.complete();
    return report_id;
}

void ReportsService::update(qint64 report_id, const ReportEntry& entry)
{
    require_complete(entry);
    Transaction save(db());
    // The form hands back the date it read while the user picks no other day, in whatever shape
    // older rows hold it.
    const std::optional<Record> before = get_report(db(), report_id);
    // A stored date in an older shape, such as 3/1/2020, passes if it comes back unchanged, while
    // changing it to 2020-13-01 is refused. When the report is gone the check is skipped, and the
    // failed update_report below raises the error instead.
    if (before && entry.report_date != before->value(QStringLiteral("report_date")).toString())
        require_stored_day(entry.report_date);
    // The first ticked test stands for the report where one test must: the counts by test and
    // the price of a report left without links.
    if (!update_report(save, report_id, report_entry_to_record(entry)))
        throw DataError(QStringLiteral("Report #%1 no longer exists.").arg(report_id));
    // Must precede the loop that marks samples completed, which reads the links again and so finds
    // the newly chosen sample.
    move_to_chosen_sample(save, report_id, entry);
    // Result rows are replaced, not merged: a result absent from the entry disappears. Deleting
    // after the inserts would take the new rows as well.
    delete_all_report_parameters(save, report_id);
    for (const Record& parameter : result_rows_of(entry)) create_report_parameter(save, report_id, parameter);
    assign_tests(save, report_id, list_of(entry.test_ids));
    // Called even with an empty list, unlike in insert_report_rows, because a stored report may
    // have earlier pathologists that the entry no longer names.
    assign_pathologists(save, report_id, list_of(entry.pathologist_ids));
    // Covers every sample linked to the report, not only the one in the entry. The read uses the
    // transaction's own connection, so it sees the move made above.
    for (const qint64 sample_row_id : get_report_sample_ids(db(), report_id)) mark_completed(save, sample_row_id);
    // A shared link must not go on serving the report as it was.
    mark_share_link_stale(save, report_id);
    save.complete();
}

bool ReportsService::remove(qint64 report_id)
{
    Transaction deletion(db());
    const bool removed = delete_report(deletion, report_id);
    // Completed even when no report was found; the caller learns of that from the returned false.
    deletion.complete();
    return removed;
}

// Builds all corrected records in memory first, then writes them in one transaction, so either
// every correction is stored or none is.
QList<ResultRow> ReportsService::correct_ranges(const QList<RangeCorrection>& corrections)
{
    if (corrections.isEmpty()) return {};
    Records corrected;
    for (const RangeCorrection& correction : corrections) {
        Record parameter = correction.parameter.to_record();
        // Low and high are replaced together or not at all. A parameter of 4 to 10 with bounds 5
        // to 9 and no unit is written as 5 to 9 with its old unit.
        if (correction.bounds) {
            parameter.insert(QStringLiteral("reference_low"), correction.bounds->low);
            parameter.insert(QStringLiteral("reference_high"), correction.bounds->high);
        }
        if (correction.unit) parameter.insert(QStringLiteral("unit"), *correction.unit);
        corrected.append(parameter);
    }
    Transaction save(db());
    for (const Record& p : corrected) {
        // The fallbacks apply only to a missing key: name and group become empty text and the
        // order 0. A key that is present with a null keeps the null.
        update_test_parameter(
            save, p.value(QStringLiteral("id")).toLongLong(),
            {{QStringLiteral("parameter_name"), p.value(QStringLiteral("parameter_name"), QString())},
             {QStringLiteral("reference_low"), p.value(QStringLiteral("reference_low"))},
             {QStringLiteral("reference_high"), p.value(QStringLiteral("reference_high"))},
             {QStringLiteral("unit"), p.value(QStringLiteral("unit"))},
             {QStringLiteral("display_order"), p.value(QStringLiteral("display_order"), 0)},
             {QStringLiteral("parameter_group"), p.value(QStringLiteral("parameter_group"), QString())}});
    }
    save.complete();
    // Built from the records just written, not from a fresh read, which keeps the order of the
    // corrections.
    return result_rows_from_records(corrected);
}

Records ReportsService::pathologists_to_pick() const { return list_pathologists(db()); }

QList<DiagnosticTest> ReportsService::tests_of(const QList<qint64>& test_ids) const
{
    return diagnostic_tests_from_records(get_tests_by_ids(db(), test_ids));
}

QList<ResultRow> ReportsService::catalogue_parameters_of(const QList<qint64>& test_ids) const
{
    return result_rows_from_records(list_parameters_of_tests(db(), test_ids));
}

QString ReportsService::download_folder() const { return report_download_folder(db()); }

QString ReportsService::whatsapp_send_base() const
{
    return web_address_setting(db(), WHATSAPP_SEND_BASE_SETTING, QStringLiteral("https://api.whatsapp.com"));
}

void ReportsService::keep_share_link(qint64 report_id, const QString& link, const QString& file_id, bool replacing)
{
    in_one_write([&](const Transaction& write) {
        // Deleting must come first: it goes by report id, so after the insert it would hit the new
        // row too. Sharing one write, a failed insert also keeps the old link.
        if (replacing) delete_share_link(write, report_id);
        add_share_link(write, report_id, link, file_id);
        return true;
    });
}

int ReportsService::delete_orphaned_share_files(ReportDrive& drive)
{
    // The Drive files go before the link rows, and only the ids returned here lose their row. If
    // the write below fails, the files already deleted do not come back with the rollback.
    const QList<qint64> gone = delete_orphaned_drive_files(db(), drive);
    if (gone.isEmpty()) return 0;
    in_one_write([&](const Transaction& write) {
        for (const qint64 report_id : gone) delete_share_link(write, report_id);
        return true;
    });
    // Counts reports rather than files: ids 4 and 9 give 2.
    return static_cast<int>(gone.size());
}
