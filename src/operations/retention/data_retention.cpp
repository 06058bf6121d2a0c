/*
 * Deletes records past their age limits and then the files that belonged to them. perform_cleanup
 * walks the table of kinds inside one transaction, collecting file paths while the rows still
 * exist, and touches the disk only after the commit. The worker-thread entry wraps it with its own
 * connection, then clears shared files whose reports are gone, and lets no standard exception out.
 */
#include "operations/retention/data_retention.h"

#include "core/config.h"
#include "core/errors.h"
#include "data/per_call_connection.h"
#include "data/repositories/retention.h"
#include "data/repositories/system_settings.h"
#include "data/transaction.h"
#include "data/truthiness.h"
#include "operations/report_sharing/report_sharing.h"
#include "operations/reports/reports_service.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// Ties a table to the word used for it in the log and summary and to the settings column holding
// its limit in days.
struct RetainedKind {
    RetainedTable table;
    QString module_name;
    QString limit_column;
};

// The order here is the order of deletion: samples and reports are counted after the old patients
// have gone.
const QList<RetainedKind> kKinds{
    {RetainedTable::Patients, QStringLiteral("patients"), QStringLiteral("delete_patients_after_days")},
    {RetainedTable::Samples, QStringLiteral("samples"), QStringLiteral("delete_samples_after_days")},
    {RetainedTable::Reports, QStringLiteral("reports"), QStringLiteral("delete_reports_after_days")},
};

// A whole number of days above 0, or nothing; a fraction is cut toward zero. Text that is no
// number is an error: the limit was set by hand and means something the job cannot know.
std::optional<qint64> age_limit(const Record& settings, const QString& column)
{
    // A missing, null or blank limit means the kind is kept forever, which differs from unreadable
    // text.
    const QVariant value = settings.value(column);
    if (!value.isValid() || value.isNull()) return std::nullopt;
    double days = 0;
    bool ok = true;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) return std::nullopt;
        days = text.toDouble(&ok);
    } else {
        days = value.toDouble(&ok);
    }
    if (!ok || !std::isfinite(days)) {
        throw DataError(QStringLiteral("The retention limit %1 is not a number: %2").arg(column, value.toString()));
    }
    // "30.9" gives 30 days; "0.5" is cut to 0 and so, like a negative number, sets no limit.
    const double whole = std::trunc(days);
    if (whole <= 0) return std::nullopt;
    return static_cast<qint64>(whole);
}

// created_at holds UTC, so the threshold is UTC too.
QString threshold_before(const QDateTime& now_utc, qint64 days)
{
    // The time of day is kept: with a limit of 30, a run at 08:00:00 UTC gives 08:00:00 thirty
    // days earlier, not midnight.
    return now_utc.toUTC().addDays(-days).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A stored path is text a restored database may set to anything: only files in the reports
// folder are the job's to remove.
bool inside_reports_folder(const QString& path)
{
    // Canonical paths have links and ".." resolved, so the comparison sees where a file really
    // lies; a folder that does not exist gives an empty path.
    const QString folder = QFileInfo(REPORTS_DIR()).canonicalFilePath();
    const QFileInfo file(path);
    if (folder.isEmpty() || !file.isFile()) return false;
    // The added slash keeps out a sibling folder whose name merely begins with that of the reports
    // folder.
    return file.canonicalFilePath().startsWith(folder + QLatin1Char('/'));
}

void remove_report_files(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (inside_reports_folder(path)) QFile::remove(path);
    }
}

}  // namespace

CleanupResult perform_cleanup(Db& conn, const QDateTime& now_utc)
{
    const Record settings = get_system_settings(conn);
    if (!is_truthy(settings.value(QStringLiteral("auto_delete_enabled")))) {
        return {QStringLiteral("skipped"), QStringLiteral("Auto-delete is disabled")};
    }
    QStringList summary;
    QStringList files;
    {
        // Leaving this block without complete() undoes all kinds, so a bad limit on reports also
        // brings back patients deleted earlier in the loop.
        Transaction run(conn);
        for (const RetainedKind& kind : kKinds) {
            const std::optional<qint64> days = age_limit(settings, kind.limit_column);
            if (!days) continue;
            const QString threshold = threshold_before(now_utc, *days);
            const qint64 count = count_created_before(conn, kind.table, threshold);
            if (count <= 0) continue;
            // Paths must be read before the delete, as the rows that name the files go with it.
            // The same threshold serves the count, the paths and the deletion.
            if (kind.table == RetainedTable::Patients)
                files += report_files_of_patients_created_before(conn, threshold);
            if (kind.table == RetainedTable::Reports) files += report_files_created_before(conn, threshold);
            delete_created_before(run, kind.table, threshold);
            log_deletion(run, kind.module_name, count);
            summary.append(QStringLiteral("Deleted %1 older %2").arg(count).arg(kind.module_name));
        }
        run.complete();
    }
    // Files cannot be rolled back, so they go only once the deletion is committed.
    remove_report_files(files);
    if (summary.isEmpty()) {
        return {QStringLiteral("success"), QStringLiteral("Cleanup ran. No records matched the deletion criteria.")};
    }
    return {QStringLiteral("success"), QStringLiteral("Cleanup ran.\n") + summary.join(QLatin1Char('\n'))};
}

void run_cleanup_on_own_connection(const QString& db_path, const QDateTime& now_utc)
{
    // An exception leaving a worker thread's function would end the program, so it is reported
    // here. A failure in the shared-file step comes after the commit and does not bring the
    // records back.
    try {
        const std::unique_ptr<Db> conn = open_connection_to(db_path);
        perform_cleanup(*conn, now_utc);
        // Reports deleted here, alone or with their patient, take their shared Drive files too.
        ReportsService(*conn).delete_orphaned_share_files(share_platform().drive());
    } catch (const std::exception& error) {
        std::printf("Auto-cleanup failed: %s\n", error.what());
        std::fflush(stdout);
    }
}
