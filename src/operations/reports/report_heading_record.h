#pragma once

#include "data/record.h"
#include "render/report_heading.h"

#include <optional>

// A report's row as its printed heading: the detail row of a stored report, its columns under
// the names the report queries give them, or the designer's stand-in.
ReportHeading report_heading_from_record(const Record& row);

// Nothing for an empty row, which stands for no report.
std::optional<ReportHeading> report_heading_unless_empty(const Record& row);
