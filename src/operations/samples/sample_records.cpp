#include "operations/samples/sample_records.h"

#include "data/repositories/samples.h"

Records sample_records(Db& conn, const SampleListFilter& filter) { return list_samples(conn, filter); }

std::optional<Record> sample_record(Db& conn, qint64 sample_id) { return get_sample(conn, sample_id); }

Records sample_test_records(Db& conn, qint64 sample_id) { return get_sample_tests(conn, sample_id); }

bool delete_sample_record_pending(Db& conn, qint64 sample_id) { return delete_sample_pending(conn, sample_id); }
