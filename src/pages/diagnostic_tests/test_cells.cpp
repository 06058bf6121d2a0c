/*
 * Turns the stored fields of one diagnostic test into short display strings, each worked out from
 * the function's argument alone.
 */
#include "pages/diagnostic_tests/test_cells.h"

#include "core/word_case.h"

#include <QHash>

QString test_category_text(const DiagnosticTest& test)
{
    return test.category_name.isEmpty() ? QStringLiteral("—") : test.category_name;
}

QString test_report_type_text(const QString& report_type)
{
    static const QHash<QString, QString> display_names{
        {QStringLiteral("reference_range"), QStringLiteral("Ref. Range")},
        {QStringLiteral("pos_neg"), QStringLiteral("Pos / Neg")},
        {QStringLiteral("titration"), QStringLiteral("Titration")},
        {QStringLiteral("descriptive"), QStringLiteral("Descriptive")},
    };
    const auto known = display_names.constFind(report_type);
    if (known != display_names.constEnd()) return *known;
    // A type outside the table is spelt out on a copy, because replace edits the string in place
    // and report_type is const. The form's keep_design puts this text in its notice, so a stored
    // type with no design tab still reads as words there.
    return capitalise_words(QString(report_type).replace(QLatin1Char('_'), QLatin1Char(' ')));
}

QString test_price_text(const DiagnosticTest& test)
{
    return QStringLiteral("₹") + QString::number(test.price, 'f', 2);
}

QString test_parameter_count_text(const DiagnosticTest& test)
{
    if (test.parameter_count == 0) return QStringLiteral("No Parameters");
    if (test.parameter_count == 1) return QStringLiteral("1 Parameter");
    return QStringLiteral("%1 Parameters").arg(test.parameter_count);
}
