#include "unwired/services/facade/report_service.h"

#include "data/per_call_connection.h"
#include "data/repositories/reports.h"
#include "data/transaction.h"
#include "unwired/services/facade/report_summary.h"

#include <QFile>

Records ReportService::list() const { return list_reports(*get_connection()); }

qint64 ReportService::create(const Record& data) const
{
    const QString summary = report_summary_text(data);
    Record row = data;
    row.insert(QStringLiteral("file_path"), QStringLiteral(""));

    const auto conn = get_connection();
    Transaction scope(*conn);
    const qint64 report_id = create_report(scope, row);
    const QString path = report_summary_path(report_id);
    write_report_summary(path, summary);
    try {
        set_report_file_path(scope, report_id, path);
        scope.complete();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    return report_id;
}
