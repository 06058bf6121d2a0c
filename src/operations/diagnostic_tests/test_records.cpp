/*
 * Passes the catalogue reads to the tests repository and returns its records as they come, without
 * converting them to structs.
 */
#include "operations/diagnostic_tests/test_records.h"

#include "data/repositories/tests.h"

Records test_records(Db& conn) { return list_tests(conn); }

Records test_records_of(Db& conn, const QList<qint64>& test_ids) { return get_tests_by_ids(conn, test_ids); }

Records parameter_records_of_tests(Db& conn, const QList<qint64>& test_ids)
{
    return list_parameters_of_tests(conn, test_ids);
}
