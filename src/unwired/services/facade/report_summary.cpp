#include "unwired/services/facade/report_summary.h"

#include "core/config.h"
#include "core/errors.h"
#include "data/json_text.h"

#include <QDir>
#include <QSaveFile>
#include <QStringList>

namespace {

const QStringList kSummaryFields = {QStringLiteral("patient_id"),   QStringLiteral("test_id"),
                                    QStringLiteral("result_value"), QStringLiteral("result_text"),
                                    QStringLiteral("report_date"),  QStringLiteral("created_by")};

}  // namespace

QString report_summary_text(const Record& data)
{
    Json payload = Json::object();
    for (const QString& field : kSummaryFields) payload[field.toStdString()] = variant_to_json(data.value(field));
    return json_dumps(payload, true, 2);
}

QString report_summary_path(qint64 report_id)
{
    return QDir::toNativeSeparators(QDir(REPORTS_DIR()).filePath(QStringLiteral("report_%1.json").arg(report_id)));
}

void write_report_summary(const QString& path, const QString& text)
{
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw DataError(QStringLiteral("Cannot write the report summary \"%1\": %2").arg(path, file.errorString()));
    }
}
