#include "unwired/services/facade/test_service.h"

#include "data/repositories/tests.h"
#include "unwired/services/facade/own_connection.h"

Records TestService::list_categories() const { return ::list_categories(*get_connection()); }

qint64 TestService::add_category(const QVariant& name, const QVariant& description) const
{
    return write_on_own_connection([&](const Transaction& write) { return create_category(write, name, description); });
}

void TestService::delete_category(qint64 category_id) const
{
    write_on_own_connection([&](const Transaction& write) { ::delete_category(write, category_id); });
}

Records TestService::list_tests() const { return ::list_tests(*get_connection()); }

qint64 TestService::create_test(const Record& data) const
{
    return write_on_own_connection([&](const Transaction& write) { return ::create_test(write, data); });
}

void TestService::update_test(qint64 test_id, const Record& data) const
{
    write_on_own_connection([&](const Transaction& write) { ::update_test(write, test_id, data); });
}

void TestService::delete_test(qint64 test_id) const
{
    write_on_own_connection([&](const Transaction& write) { ::delete_test(write, test_id); });
}
