#pragma once

#include "data/record.h"
#include "data/sample_list_filter.h"

#include <optional>

class Db;

// The samples the pages list and pick from, and their removal.

// With patient_name, center_name, collector_full_name and test_names, newest first.
Records sample_records(Db& conn, const SampleListFilter& filter = {});
// With patient_name, patient_phone, center_name and center_address.
std::optional<Record> sample_record(Db& conn, qint64 sample_id);
// The tests the sample is for.
Records sample_test_records(Db& conn, qint64 sample_id);
// Deletes without committing; false when no sample has that id.
bool delete_sample_record_pending(Db& conn, qint64 sample_id);
