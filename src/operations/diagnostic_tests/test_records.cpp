#include "operations/diagnostic_tests/test_records.h"

#include "data/repositories/tests.h"

Records test_records(Db& conn) { return list_tests(conn); }

std::optional<Record> test_record(Db& conn, qint64 test_id) { return get_test(conn, test_id); }

bool test_record_exists(Db& conn, qint64 test_id) { return test_exists(conn, test_id); }

Records test_records_of(Db& conn, const QList<qint64>& test_ids) { return get_tests_by_ids(conn, test_ids); }

Records test_parameter_records(Db& conn, qint64 test_id) { return list_test_parameters(conn, test_id); }

Records parameter_records_of_tests(Db& conn, const QList<qint64>& test_ids)
{
    return list_parameters_of_tests(conn, test_ids);
}

bool delete_test_record(Db& conn, qint64 test_id) { return delete_test(conn, test_id); }

Records category_records(Db& conn) { return list_categories(conn); }

qint64 create_category_record(Db& conn, const QVariant& name, const QVariant& description)
{
    return create_category(conn, name, description);
}
