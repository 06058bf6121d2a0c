#pragma once

#include "render/results/result_design.h"
#include "render/results/result_row.h"

#include <QStringList>

class QWidget;

// The entries a positive/negative result combo offers: the chosen result families in their fixed
// order (or the fallback list), then the extra entries it lacks.
QStringList _build_pos_neg_result_options(const ResultDesign& design = {});

// The text a new row's result widget starts with: the stored result, else the catalogue default
// of a titration ("-" when none) or descriptive parameter, else empty.
QString _get_parameter_result_seed(const ResultRow& param_data, const QString& report_type);

// Puts `value` into a combo box (an editable one gains an entry it lacks), a text edit or a line
// edit; a null value empties it.
void _set_result_widget_value(QWidget* widget, const QVariant& value);

// The text a parameter shows as its reference range: the stored range, else the catalogue
// bounds as range_from_bounds joins them ("low - high", "≥ low", "≤ high", a lone bound that is
// no number without a sign shown whole).
QString reference_range_text(const ResultRow& param_data);
