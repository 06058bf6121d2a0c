#pragma once

#include <QList>

class ParameterResultRow;
class ReportsService;

// Writes back to the catalogue the rows whose shown range or unit differs from the one they
// rested at (the catalogue's, or the stored report's they show), all in one transaction, and then
// gives those rows their new parameter values and rests them at what they show; a row whose range
// is unchanged keeps its stored bounds. On failure nothing is written, the rows keep what was
// typed, and the error is rethrown.
void write_back_ranges(ReportsService& reports, const QList<ParameterResultRow*>& rows);

// The rows' range and unit inputs show the range and unit they rested at again.
void restore_shown_ranges(const QList<ParameterResultRow*>& rows);
