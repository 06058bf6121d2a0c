#include "pages/diagnostic_tests/test_cells.h"

#include "core/word_case.h"

#include <QHash>

QString test_category_text(const Record& test)
{
    const QString name = test.value(QStringLiteral("category_name")).toString();
    return name.isEmpty() ? QStringLiteral("—") : name;
}

QString test_report_type_text(const Record& test)
{
    static const QHash<QString, QString> display_names{
        {QStringLiteral("reference_range"), QStringLiteral("Ref. Range")},
        {QStringLiteral("pos_neg"), QStringLiteral("Pos / Neg")},
        {QStringLiteral("titration"), QStringLiteral("Titration")},
        {QStringLiteral("descriptive"), QStringLiteral("Descriptive")},
    };
    const QVariant stored = test.value(QStringLiteral("report_type"));
    const QString report_type = stored.isNull() ? QStringLiteral("reference_range") : stored.toString();
    const auto known = display_names.constFind(report_type);
    if (known != display_names.constEnd()) return *known;
    return capitalise_words(QString(report_type).replace(QLatin1Char('_'), QLatin1Char(' ')));
}

QString test_price_text(const Record& test)
{
    return QStringLiteral("₹") + QString::number(test.value(QStringLiteral("price")).toDouble(), 'f', 2);
}

QString test_parameter_count_text(const Record& test)
{
    const qlonglong count = test.value(QStringLiteral("parameter_count")).toLongLong();
    if (count == 0) return QStringLiteral("No Parameters");
    if (count == 1) return QStringLiteral("1 Parameter");
    return QStringLiteral("%1 Parameters").arg(count);
}
