#include "operations/sample_collectors/collector_choices.h"

#include "data/repositories/sample_collectors.h"
#include "operations/sample_collectors/sample_collectors_service.h"

QString collector_full_name(const QString& first_name, const QString& last_name)
{
    return (first_name + QLatin1Char(' ') + last_name).trimmed();
}

QList<CollectorChoice> collector_choices(const SampleCollectorsService& collectors, int limit)
{
    QList<CollectorChoice> choices;
    for (const Record& row : list_sample_collectors(collectors.unconverted_connection(), std::nullopt, {}, limit)) {
        const QVariant center_id = row.value(QStringLiteral("center_id"));
        choices.append({row.value(QStringLiteral("id")).toLongLong(),
                        collector_full_name(row.value(QStringLiteral("first_name")).toString(),
                                            row.value(QStringLiteral("last_name")).toString()),
                        center_id.isNull() ? std::nullopt : std::optional<qint64>(center_id.toLongLong()),
                        row.value(QStringLiteral("center_name")).toString()});
    }
    return choices;
}

qint64 add_named_collector(SampleCollectorsService& collectors, const QString& first_name,
                           const std::optional<QString>& last_name, qint64 center_id)
{
    SampleCollector named;
    named.first_name = first_name;
    refuse_on(SampleCollectorsService::entry_failure(named));
    qint64 id = 0;
    collectors.in_one_write([&](Db& conn) {
        id = create_sample_collector_pending(conn, first_name, last_name, std::nullopt, QStringLiteral("Male"),
                                             std::nullopt, std::nullopt, std::nullopt, center_id);
        return true;
    });
    return id;
}
