#include "pages/forms/collector_entry.h"

#include "core/isolated_text.h"

namespace {

const QString kSeparator = QStringLiteral(" — ");

}  // namespace

QString collector_full_name(const Record& collector)
{
    return (collector.value(QStringLiteral("first_name")).toString() + QLatin1Char(' ')
            + collector.value(QStringLiteral("last_name")).toString())
        .trimmed();
}

QString collector_entry_text(const Record& collector)
{
    const QString full_name = collector_full_name(collector);
    const QString center = collector.value(QStringLiteral("center_name")).toString();
    return isolated(full_name) + kSeparator + (center.isEmpty() ? QStringLiteral("No Center") : isolated(center));
}

QString collector_name_of_entry(const QString& entry_text)
{
    const qsizetype cut = entry_text.indexOf(kSeparator);
    return without_isolates(cut >= 0 ? entry_text.left(cut) : entry_text).trimmed();
}
