#pragma once

#include <QString>
#include <QVariantList>

class Db;

// Which reports a list search text finds, over the whole table: those whose patient's first or
// last name (or both joined by a blank) matches it as a LIKE pattern "%text%", those with a
// linked test (or, without links, a first test) whose name matches, and the report whose id is
// the text when the text is a number.
//
// Returns a condition on the reports aliased r, with its "?" values appended to `params`, for a
// list of the newest `cut` reports it finds (ORDER BY r.id DESC LIMIT cut): beyond the cut it
// may leave reports out.
// Searches that match a few patients and tests get a condition over their ids, which the
// indexes answer at once; broader ones get the same test row by row, which meets the newest
// matches early in a scan from the highest id.
QString report_search_condition(Db& conn, const QString& search, int cut, QVariantList& params);
