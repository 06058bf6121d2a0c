#include "operations/settings/offered_update.h"

namespace {

std::optional<QString> text_if_present(const QVariantMap& record, const QString& key)
{
    const auto found = record.constFind(key);
    if (found == record.constEnd()) return std::nullopt;
    return found->toString();
}

}  // namespace

OfferedUpdate offered_update_from_record(const QVariantMap& record)
{
    return {
        .version_name = text_if_present(record, QStringLiteral("version_name")),
        .changelog = text_if_present(record, QStringLiteral("changelog")),
        .mandatory = record.value(QStringLiteral("is_mandatory")).toBool(),
    };
}

std::optional<OfferedUpdate> offered_update_if_any(const QVariantMap& record)
{
    if (record.isEmpty()) return std::nullopt;
    return offered_update_from_record(record);
}
