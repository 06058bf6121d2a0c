#pragma once

#include "data/record.h"

class Db;
class Transaction;

// Writes one result row of a report from `data` (parameter_name required by the table; absent
// texts empty, is_abnormal 0, test_id null) and returns its id. Does not commit.
qint64 create_report_parameter(const Transaction& write, qint64 report_id, const Record& data);
// Removes every result row of the report. Does not commit.
void delete_all_report_parameters(const Transaction& write, qint64 report_id);
// The report's result rows by id, each with its test's report_type and report_config, the
// catalogue bounds of its parameter (tp_ref_low, tp_ref_high) and the reference range to show.
Records list_report_parameters(Db& conn, qint64 report_id);
// The report's result rows by id, as stored.
Records list_stored_report_parameters(Db& conn, qint64 report_id);
