#pragma once

#include "data/record.h"
#include "operations/samples/sample.h"

// The row of samples (the list's and the detail's joined names with it) or a form's payload of
// the same columns with `test_ids`; a blank status reads as "pending".
Sample sample_from_record(const Record& row);
