#pragma once

#include "render/results/range_patient.h"

#include <QString>

#include <optional>

// Results and reference ranges read as numbers.

struct Bound {
    double value = 0;
    bool inclusive = true;
};

// The values a text allows: a measured value (both bounds the same), a stated bound ("<0.5",
// ">1000") or a zone of a reference range.
struct ValueSpan {
    std::optional<Bound> lower;
    std::optional<Bound> upper;
};

// A result as the values it states: its number, or the bound it states after "<", "≤", ">"
// or "≥" (or their words, "Less than"), or the upper value of a range it gives ("2-6"), behind
// the name of what was measured too ("ASO titre: < 200", "FT4 0.5"). Nothing when it holds no
// number. The text is one that numbers_for_reading has prepared.
std::optional<ValueSpan> measured_result(const QString& result);

// "low", "high" or the empty text for a measured result against a reference text. The
// reference may hold several zones, each with a label before it ("Men: 13-17, Women: 12-15",
// "Optimal: <130", "Child (1-12 years): 11-13") or a note or name after it ("70 - 100 (Normal)",
// "… fasting", "< 1.00 : Non Reactive"), and units after it ("4.0 - 11.0 ×10³/µL", "150-400 10*3/uL"), after each bound
// ("2.0 mmol/L - 2.6 mmol/L") or before both ("mmol/L 2.0 - 2.6"), a range may stand in
// brackets ("(4.0-10.0)", "[3.5-5.0] g/dL"); a centre and its spread ("5.5 ± 0.4", "± 1.5")
// and ratios to one ("8:1 - 15:1") are ranges too. A zone for a group the patient is not in
// (the other sex, an age apart from theirs, a pregnancy) never applies, but for a newborn's band in
// hours or days that is the range's one zone (">72 hours: <15"), which applies at any age. Ages may
// be counted in hours ("0-24 hours", "48 h") or as days of life ("Day 1", "Days 3-5", "Day 2 -
// <10"). The zones that name the patient (their sex, their age or both) decide, the closest of them
// first, or where the patient's age lies between labelled age bands the nearest of them; where none
// does, zones labelled normal, optimal or the like, or by a negated risk or diagnosis
// ("Non-diabetic"), are the normal ones, and otherwise every zone not labelled as a risk band
// (high, borderline, diabetic, …; "Low risk" is none) is one, and the result is low or high only
// when it is so against every normal zone; a zone that does not read is passed over. Labels may
// stand without a colon ("Male 0.7-1.3", "(F) 0.6-1.1"), zones apart at ",", ";", "|", a line break
// or a "/" before a sex. Comparisons may be in words ("Less than 5", "At least 40") or typed with
// the "=" first ("=<1.5", "=>30"), and a "~" between two numbers joins a range ("3.5~5.0"). "<X" is
// strictly below X and ">X" strictly above it. A significance threshold
// ("Significant titre ≥ 160", or any lower bound on a titre, "≥ 1:80", "1:80 and above") marks
// values at or above it high and nothing below it. A result plainly in units against a range in a power of
// ten of them is compared scaled. `comma_as_point` is the result read with its digit-group
// comma as a decimal point, where it has one: it counts instead when the grouped reading is
// plainly wrong for a range written with decimals.
// `result_power` is the power of ten the result is written in ("3.2 x10^5/µL"): the result is
// read in the range's own power ("150 - 410 x10^3/µL" reads it as 320), or in units where the
// range has none.
QString numeric_status(const ValueSpan& measured, const QString& reference, const RangePatient& patient = {},
                       const std::optional<ValueSpan>& comma_as_point = std::nullopt,
                       std::optional<int> result_power = std::nullopt);
