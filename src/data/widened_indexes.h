#pragma once

class Db;

// Three indexes of the fixed set cover more columns than earlier versions gave them:
// idx_reports_test_id also holds created_at and idx_samples_doctor_id also holds patient_id, so
// the dashboard counts per test and month and the doctors' distinct patients from the index
// alone; idx_samples_status also holds the samples list's order, so a list of one status reads
// its newest rows without sorting every sample of that status. An index that still has exactly its earlier definition
// is built again with the current one; one that differs otherwise is the laboratory's own and kept. All or nothing; a
// failure is logged and leaves the earlier index in place.
void widen_indexes(Db& conn);
