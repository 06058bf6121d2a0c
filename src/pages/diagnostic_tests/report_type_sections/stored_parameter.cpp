/*
 * Merges what a row's inputs hold with the parameter they were filled from, column by column. The
 * caller notes the built state once the inputs are filled, and saved() measures changes against
 * it.
 */
#include "pages/diagnostic_tests/report_type_sections/stored_parameter.h"

namespace {

// The columns of `columns` in which `a` and `b` differ.
unsigned differing(const TestParameterRow& a, const TestParameterRow& b, unsigned columns)
{
    unsigned found = 0;
    if ((columns & kNameColumn) && a.parameter_name != b.parameter_name) found |= kNameColumn;
    if ((columns & kLowColumn) && a.reference_low != b.reference_low) found |= kLowColumn;
    if ((columns & kHighColumn) && a.reference_high != b.reference_high) found |= kHighColumn;
    if ((columns & kUnitColumn) && a.unit != b.unit) found |= kUnitColumn;
    if ((columns & kGroupColumn) && a.parameter_group != b.parameter_group) found |= kGroupColumn;
    return found;
}

}  // namespace

StoredParameter::StoredParameter(const TestParameterRow& stored) : stored_(stored) {}

void StoredParameter::note_built(const TestParameterRow& built) { built_ = built; }

TestParameterRow StoredParameter::saved(const TestParameterRow& edited, const QList<unsigned>& inputs) const
{
    if (stored_.id == 0) return edited;
    unsigned changed = 0;
    for (const unsigned columns : inputs) {
        // Compared with the built row, not the stored one, since inputs trim text and show NULL as
        // empty. A NULL unit reads "" in both `built_` and `edited`, so it stays NULL.
        if (!built_ || differing(edited, *built_, columns) != 0) changed |= columns;
    }
    // Starts from the edited row and puts back the unchanged columns. A column listed for no input
    // is never marked changed, so its stored value returns. display_order is not restored; the
    // callers number the rows.
    TestParameterRow row = edited;
    if (!(changed & kNameColumn)) row.parameter_name = stored_.parameter_name;
    if (!(changed & kLowColumn)) row.reference_low = stored_.reference_low;
    if (!(changed & kHighColumn)) row.reference_high = stored_.reference_high;
    if (!(changed & kUnitColumn)) row.unit = stored_.unit;
    if (!(changed & kGroupColumn)) row.parameter_group = stored_.parameter_group;
    row.id = stored_.id;
    return row;
}
