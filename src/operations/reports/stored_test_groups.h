#pragma once

#include "data/record.h"

class Db;

// The stored result rows of this one report, as stored, grouped by test in the order each test
// first occurs: {test_id, test_name, params}. Rows of other reports on the same sample never
// come with them.
Records stored_test_groups(Db& conn, qint64 report_id);
