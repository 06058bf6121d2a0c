#include "render/results/result_classification.h"

#include "render/results/reference_zones.h"
#include "render/results/report_numbers.h"
#include "render/results/worded_results.h"
#include "render/settings_values.h"

namespace {

QString truthy_text(const QVariant& value) { return is_truthy(value) ? value_text(value).trimmed() : QString(); }

}  // namespace

namespace PageRenderer {

QString _check_abnormal(const QVariant& result_value, const QVariant& reference_range)
{
    const QString rv_str = truthy_text(result_value);
    const QString ref = truthy_text(reference_range);

    const QString qualitative = qualitative_status(rv_str);
    if (!qualitative.isEmpty()) {
        return qualitative;
    }
    if (rv_str.isEmpty() || ref.isEmpty()) {
        return {};
    }
    if (const std::optional<QString> worded = worded_normal_status(rv_str, ref)) {
        return *worded;
    }
    const std::optional<ValueSpan> measured = measured_result(numbers_for_reading(rv_str));
    return measured ? numeric_status(*measured, numbers_for_reading(ref)) : QString();
}

Qt::PenStyle _pen_style(const QVariant& style)
{
    const QString name = is_absent(style) ? QString() : style.toString();
    if (name == QLatin1String("dashed")) {
        return Qt::DashLine;
    }
    if (name == QLatin1String("dotted")) {
        return Qt::DotLine;
    }
    if (name == QLatin1String("dash-dot")) {
        return Qt::DashDotLine;
    }
    if (name == QLatin1String("dash-dot-dot")) {
        return Qt::DashDotDotLine;
    }
    return Qt::SolidLine;
}

}  // namespace PageRenderer
