/*
 * Collects the rows whose typed range or unit differs from what they rested at and hands them to
 * the service in one call, then updates each row from the result at the same index. The opposite
 * path puts the resting texts back and ends editing. No row is touched before correct_ranges
 * returns, so an exception from it leaves them as typed.
 */
#include "pages/reports/range_correction_rows.h"

#include "operations/reports/range_correction.h"
#include "operations/reports/reports_service.h"
#include "pages/reports/parameter_result_row.h"
#include "render/results/result_row.h"
#include "ui/widgets/inputs.h"

void write_back_ranges(ReportsService& reports, const QList<ParameterResultRow*>& rows)
{
    QList<ParameterResultRow*> corrected_rows;
    QList<RangeCorrection> corrections;
    for (ParameterResultRow* row : rows) {
        if (row->is_custom || !row->ref_range_input) continue;
        const QVariant& id = row->param_data.id;
        if (id.isNull() || id.toLongLong() == 0) continue;
        const QString range = row->ref_range_input->text().trimmed();
        const QString unit = row->unit_input ? row->unit_input->text().trimmed() : QString();
        const bool same_range = range == row->resting_range().trimmed();
        const bool same_unit = unit == row->resting_unit().trimmed();
        if (same_range && same_unit) continue;
        // An unset field means that half was not edited: when only the unit changes from "mg" to
        // "g", bounds stays nullopt and no range text is split.
        RangeCorrection correction{.parameter = row->param_data, .bounds = std::nullopt, .unit = std::nullopt};
        if (!same_range) correction.bounds = split_range_text(range);
        if (!same_unit) correction.unit = unit;
        corrected_rows.append(row);
        corrections.append(correction);
    }
    const QList<ResultRow> corrected = reports.correct_ranges(corrections);
    // Pairs by index, so the service has to return one row per correction, in the order given.
    for (qsizetype i = 0; i < corrected_rows.size(); ++i) {
        corrected_rows.at(i)->param_data = corrected.at(i);
        corrected_rows.at(i)->rest_at_shown();
    }
}

void restore_shown_ranges(const QList<ParameterResultRow*>& rows)
{
    for (ParameterResultRow* row : rows) {
        if (row->is_custom) continue;
        row->show_resting();
        row->enable_edit_mode(false);
    }
}
