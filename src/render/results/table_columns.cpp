#include "render/results/table_columns.h"

#include "core/errors.h"
#include "data/json_text.h"
#include "render/results/result_table_style.h"
#include "render/settings_values.h"

namespace {

// Reads one switch of the first row's stored configuration (a JSON text or a map); a missing
// or unreadable configuration leaves every switch on.
bool config_allows(const QVariant& raw_config, const char* key)
{
    if (raw_config.typeId() == QMetaType::QString) {
        const QString text = raw_config.toString();
        if (text.isEmpty()) {
            return true;
        }
        try {
            const Json config = json_loads(text);
            if (!config.is_object() || !config.contains(key)) {
                return true;
            }
            return json_truthy(config.at(key));
        } catch (const DataError&) {
            return true;
        }
    }
    const QVariantMap config = raw_config.toMap();
    const QString name = QString::fromLatin1(key);
    return !config.contains(name) || is_truthy(config.value(name));
}

bool any_filled(const Records& rows, const QString& key)
{
    for (const Record& row : rows) {
        if (!value_text(row.value(key)).trimmed().isEmpty()) {
            return true;
        }
    }
    return false;
}

}  // namespace

QString table_report_type(const Records& rows)
{
    if (rows.isEmpty() || !rows.first().contains(QStringLiteral("report_type"))) {
        return QStringLiteral("reference_range");
    }
    return value_text(rows.first().value(QStringLiteral("report_type")));
}

TableColumns table_columns(const QString& report_type, const Records& rows, const ResultTableStyle& style, double width)
{
    TableColumns columns;
    if (report_type != QLatin1String("pos_neg")) {
        double total = style.c1 + style.c2 + style.c3 + style.c4;
        if (total == 0) {
            total = 1;
        }
        columns.headers = {QStringLiteral("Investigation"), QStringLiteral("Result"), QStringLiteral("Ref. Range"),
                           QStringLiteral("Units")};
        for (const double share : {style.c1, style.c2, style.c3, style.c4}) {
            columns.widths << width * share / total;
        }
        return columns;
    }
    const QVariant raw_config = rows.isEmpty() ? QVariant() : rows.first().value(QStringLiteral("report_config"));
    columns.show_expected =
        config_allows(raw_config, "show_expected") && any_filled(rows, QStringLiteral("reference_range"));
    columns.show_method = config_allows(raw_config, "show_method") && any_filled(rows, QStringLiteral("unit"));
    columns.headers = {QStringLiteral("Investigation"), QStringLiteral("Result")};
    if (columns.show_expected) {
        columns.headers << QStringLiteral("Expected Normal");
    }
    if (columns.show_method) {
        columns.headers << QStringLiteral("Method");
    }
    QList<double> shares;
    if (columns.show_expected && columns.show_method) {
        shares = {0.36, 0.24, 0.24, 0.16};
    } else if (columns.show_expected || columns.show_method) {
        shares = {0.42, 0.28, 0.30};
    } else {
        shares = {0.55, 0.45};
    }
    for (const double share : shares) {
        columns.widths << width * share;
    }
    return columns;
}
