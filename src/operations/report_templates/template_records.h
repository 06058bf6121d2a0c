#pragma once

#include "data/connection.h"
#include "data/record.h"

#include <optional>

class Db;

// The report and invoice template rows the template pages list and open.

Records report_template_records(Db& conn);
std::optional<Record> report_template_record(Db& conn, qint64 template_id);
Records invoice_template_records(Db& conn);
std::optional<Record> invoice_template_record(Db& conn, qint64 template_id);
// The report template in force, as the designer opens it.
std::optional<Row> active_report_template(Db& conn);
