#include "render/results/result_classification.h"

#include "render/render_helpers.h"
#include "render/results/range_units.h"
#include "render/results/reference_zones.h"
#include "render/results/report_numbers.h"
#include "render/results/worded_findings.h"
#include "render/results/worded_results.h"
#include "render/settings_values.h"

#include <algorithm>
#include <limits>

namespace {

// Read as printed: direction controls print as nothing.
QString truthy_text(const QVariant& value)
{
    return is_truthy(value) ? without_direction_controls(value_text(value)).trimmed() : QString();
}

}  // namespace

namespace PageRenderer {

QString _check_abnormal(const QVariant& result_value, const QVariant& reference_range, const RangePatient& patient,
                        const QString& row_name, const QString& row_unit)
{
    const QString ref = truthy_text(reference_range);
    const QString rv_str = with_short_normal_words_spelt_out(truthy_text(result_value), ref);

    // A result not given yet, or not at all, is no finding against any reference.
    if (result_not_given(rv_str) || is_blood_group(rv_str) || names_blood_group(without_direction_controls(row_name))) {
        return {};
    }
    if (const std::optional<QString> choice = pick_list_status(rv_str, ref)) {
        return *choice;
    }
    // A normal word at the start must not hide a finding written after it.
    if (finding_after_normal(rv_str)) {
        return QStringLiteral("positive");
    }
    if (equivocal_named_normal(rv_str, ref)) {
        return {};
    }
    if (const std::optional<QString> named = named_normal_status(rv_str, ref); named) {
        return *named;
    }
    // Against a normal in words, a finding stated anywhere is flagged, beside a negation too.
    const std::optional<QString> worded =
        rv_str.isEmpty() || ref.isEmpty() ? std::nullopt : worded_normal_status(rv_str, ref);
    if (worded && !worded->isEmpty()) {
        return *worded;
    }
    // Against a range of counts ("1 - 5", ">= 15 million/mL") nothing is a count of zero.
    if (!worded && std::any_of(ref.begin(), ref.end(), [](QChar c) { return c.isDigit(); })
        && is_count_of_nothing(rv_str)) {
        return numeric_status(ValueSpan{Bound{0, true}, Bound{0, true}}, ref, patient);
    }
    const QString qualitative = qualitative_status(rv_str);
    if (!qualitative.isEmpty()) {
        return qualitative;
    }
    if (const std::optional<QString> grade = microscopy_status(rv_str, ref)) {
        return *grade;
    }
    if (rv_str.isEmpty() || ref.isEmpty()) {
        return {};
    }
    if (worded) {
        return *worded;
    }
    if (const std::optional<QString> look = another_look_status(rv_str, ref)) {
        return *look;
    }
    if (is_uncountable(rv_str)) {
        constexpr double kBeyondAny = std::numeric_limits<double>::infinity();
        return numeric_status(ValueSpan{Bound{kBeyondAny, true}, Bound{kBeyondAny, true}}, ref, patient);
    }
    // What the text states now is its result ("Earlier 180, now 95"). Times, dates and durations
    // in it never are; a duration standing bare is, against a range measured in time.
    const QString now = without_times_and_dates(text_of_now(rv_str));
    const QString timeless = measures_time(ref) ? now : without_durations(now);
    const std::optional<PoweredNumber> powered = number_in_its_power(timeless);
    const std::optional<ValueSpan> measured = measured_result(numbers_for_reading(powered ? powered->text : timeless));
    if (!measured) {
        return {};
    }
    const std::optional<QString> decimal = powered ? std::nullopt : comma_as_point(timeless);
    const QString reference = reference_in_unit_of(ref, rv_str, without_direction_controls(row_unit));
    std::optional<int> power = powered ? std::optional<int>(powered->power) : std::nullopt;
    // A count per litre against a range per microlitre, or the other way round, is read in the
    // range's volume.
    const std::optional<int> result_volume = per_litre_power(timeless);
    const std::optional<int> range_volume = per_litre_power(reference);
    if (power && result_volume && range_volume) *power += *result_volume - *range_volume;
    return numeric_status(*measured, reference, patient,
                          decimal ? measured_result(numbers_for_reading(*decimal)) : std::nullopt, power);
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
