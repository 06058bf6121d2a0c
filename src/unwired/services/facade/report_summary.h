#pragma once

#include "data/record.h"

#include <QString>

// The summary file of a report made through the report service: report_<id>.json in the reports
// folder, repeating six fields of the report.

// patient_id, test_id, result_value, result_text, report_date and created_by as one JSON object,
// in that order, null for a field `data` lacks; one member a line indented by two blanks,
// non-ASCII as \u escapes, no line break after the closing brace.
QString report_summary_text(const Record& data);
QString report_summary_path(qint64 report_id);
// Writes the text whole or not at all, replacing a file of that name. Throws DataError.
void write_report_summary(const QString& path, const QString& text);
