#pragma once

#include "data/json_text.h"
#include "data/record.h"
#include "operations/common/service_base.h"
#include "operations/diagnostic_tests/diagnostic_test.h"
#include "operations/reports/range_correction.h"
#include "operations/reports/report_entry.h"
#include "operations/reports/report_header.h"
#include "operations/reports/report_summary.h"
#include "render/page/report_pages.h"

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class Db;
class ReportDrive;
class ShareScreen;
struct SharePlatform;
enum class ShareOutcome;

// One load of the reports list: the 500 newest reports (of those a search finds, with one) and
// which of them have been shared by link.
struct ReportList {
    QList<ReportHeader> reports;
    QSet<qint64> shared;
};

Q_DECLARE_METATYPE(ReportList)

// The stored reports: what the report pages, forms and previews read, and every write of a
// report with its results and links. A write is all or nothing: it is stored when the call
// returns, or it throws and the database is as it was.
class ReportsService : public ServiceBase {
public:
    explicit ReportsService(Db& conn) : ServiceBase(conn) {}

    // `search` as the reports list searches. The share links are extras: a failure reading them
    // leaves `shared` empty and the list good.
    ReportList list(const QString& search = {}) const;
    // list as the list page loads it off its thread, as a ReportList.
    std::function<QVariant()> list_read(const QString& search) const;
    // With its patient, referring doctor and clinic, and its first sample; nothing for an
    // unknown id.
    std::optional<ReportHeader> find(qint64 report_id) const;
    // The report's own result rows by test, in the order each test first occurs, and an empty
    // group for each linked test without rows; rows of other reports on its sample never come.
    QList<TestResults> results_by_test(qint64 report_id) const;
    // The rows of the pathologists linked to the report, by name, and their ids.
    Records pathologists_of(qint64 report_id) const;
    QList<qint64> pathologist_ids_of(qint64 report_id) const;
    // Who signs the report on paper, as every printed form reads it (signing_pathologists).
    SigningPathologists signers_of(qint64 report_id) const;
    // The sample the report was linked to first.
    std::optional<qint64> first_sample_of(qint64 report_id) const;
    // The doctor of the patient's latest report that names one.
    std::optional<qint64> latest_referral_doctor(qint64 patient_id) const;

    // The report with the results of every test on its sample, as its summary shows them.
    std::optional<ReportSummary> summary(qint64 report_id) const;
    // The stored report read for the painters (with the laboratory's default signers when none
    // is linked), and the styling of the template in force.
    std::optional<ReportContent> content(qint64 report_id) const;
    Json active_styling() const;
    // The detail with its result rows under "parameters", as the template previews draw it: the
    // report's, or the first report's of a sample (before any, the sample as a report without
    // results).
    std::optional<Record> printed_detail(qint64 report_id) const;
    std::optional<Record> printed_detail_of_sample(qint64 sample_id) const;

    // Stores a complete entry as a new report by `created_by` (null: nobody signed in) and marks
    // its sample completed; DataError with INCOMPLETE_REPORT_MESSAGE for an incomplete one, and
    // for a report date that is blank or no yyyy-MM-dd calendar day.
    qint64 create(const ReportEntry& entry, const QVariant& created_by);
    // Writes the entry over the stored report: its date, remarks and referring doctor, its first
    // test, result rows, tests and pathologists. Its author stays, and so do its patient and
    // sample link unless another sample was chosen, to which the report then moves with that
    // sample's patient; its samples are marked completed and a shared link goes stale. Refused
    // as create refuses (the stored date handed back unchanged aside); DataError when the report
    // is gone.
    void update(qint64 report_id, const ReportEntry& entry);
    // Deletes the report with its results and links; false when it was gone.
    bool remove(qint64 report_id);
    // Writes each corrected catalogue parameter back (by its id, with the fields it is stored
    // with) and gives the parameters as now stored, in the same order.
    QList<ResultRow> correct_ranges(const QList<RangeCorrection>& corrections);

    // What the report form picks from and builds its result cards of: every pathologist by
    // name, the catalogue rows of the tests `test_ids` in that order, and their parameters.
    Records pathologists_to_pick() const;
    QList<DiagnosticTest> tests_of(const QList<qint64>& test_ids) const;
    QList<ResultRow> catalogue_parameters_of(const QList<qint64>& test_ids) const;
    // Where a downloaded report's PDF goes.
    QString download_folder() const;

    // Shares the report by its Drive link as share_screen shows it (see report_sharing.h).
    ShareOutcome share_by_link(const ReportHeader& report, const SharePlatform& platform, ShareScreen& screen);
    // Where the share dialog's WhatsApp button sends its message.
    QString whatsapp_send_base() const;
    // Stores the link a share uploaded as the report's fresh row, in place of the row it had when
    // `replacing`: the link as it is now, no stale mark, the time of this upload.
    void keep_share_link(qint64 report_id, const QString& link, const QString& file_id, bool replacing);
    // Deletes the Drive files and link rows of the reports that are gone
    // (delete_orphaned_drive_files); how many rows went.
    int delete_orphaned_share_files(ReportDrive& drive);
};
