#include "pages/page_design/pagination_engine/section_key_aliases.h"

#include <QMetaType>

#include <cmath>
#include <utility>

void fill_name_bold_pairs(DesignSettings& settings)
{
    const std::pair<QString, QString> pairs[] = {
        {QStringLiteral("label_bold_name"), QStringLiteral("label_bold_patient_name")},
        {QStringLiteral("value_bold_name"), QStringLiteral("value_bold_patient_name")},
    };
    for (const auto& [short_key, long_key] : pairs) {
        const bool has_short = settings.contains(short_key);
        const bool has_long = settings.contains(long_key);
        if (has_short && !has_long) settings.insert(long_key, settings.value(short_key));
        if (has_long && !has_short) settings.insert(short_key, settings.value(long_key));
    }
}

int whole_column_count(const QVariant& value)
{
    constexpr int kFallback = 2;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return value.toInt();
    case QMetaType::Double:
    case QMetaType::Float:
        return std::isfinite(value.toDouble()) ? static_cast<int>(std::trunc(value.toDouble())) : kFallback;
    case QMetaType::QString: {
        bool ok = false;
        const int parsed = value.toString().trimmed().toInt(&ok);
        return ok ? parsed : kFallback;
    }
    default: return kFallback;
    }
}
