#pragma once

#include "data/record.h"

#include <QVariant>

// The test catalogue's categories and tests (not their parameters), each call on a connection of
// its own; every write is committed when the call returns and rolled back when it fails.
class TestService {
public:
    // By name, character code by character code.
    Records list_categories() const;
    qint64 add_category(const QVariant& name, const QVariant& description) const;
    // The category's tests stay, without a category.
    void delete_category(qint64 category_id) const;

    // The catalogue by id, each test with category_name and parameter_count.
    Records list_tests() const;
    // `data` as the tests repository reads it: category_id, name, price, report_type, report_config.
    qint64 create_test(const Record& data) const;
    // Keys that `data` lacks keep their stored values; the test's parameters stay.
    void update_test(qint64 test_id, const Record& data) const;
    // Refused by the database while a report names the test as its first test.
    void delete_test(qint64 test_id) const;
};
