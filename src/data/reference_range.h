#pragma once

#include "data/json_text.h"

#include <QString>
#include <QVariant>
#include <optional>

// The reference range a result row shows, chosen afresh at every read: the catalogue's current
// low/high first, then the stored range when it already reads as one, then the element of the
// test's configuration document that names the parameter.
QVariant choose_reference_range(const QVariant& catalogue_low, const QVariant& catalogue_high,
                                const QVariant& stored_range, const QVariant& report_config,
                                const QVariant& parameter_name, const QVariant& parameter_group);

// A range text from two trimmed bounds: "low - high", "≥ low", "≤ high"; a bound that carries a
// comparison or a dash of its own, or a lone bound that is no number without a sign ("Nil",
// "Pale Yellow", "-10", "≥ 40 mg/dL"), is shown as it stands. Nothing when both are empty.
std::optional<QString> range_from_bounds(const QString& low, const QString& high);

// True when the trimmed text is one number: an optional sign (the typographic minus included),
// digits that may be grouped in the international or the Indian way, an optional decimal part.
bool reads_as_number(const QString& text);
// The same for a number without a sign of its own: the only lone bound "≥" or "≤" goes before.
bool reads_as_unsigned_number(const QString& text);

// True when the text holds <, >, ≥, ≤, an en dash, or a hyphen other than a leading minus sign.
bool carries_operator(const QString& text);

// True when the text has "digit - digit" (hyphen or en dash) or starts with <, >, ≥ or ≤.
bool looks_like_range(const QString& text);
