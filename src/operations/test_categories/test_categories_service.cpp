/*
 * Stands between the category pages and the table, converting at this boundary so that callers
 * handle TestCategory values and not records. The list is read over a connection handed to the
 * callback, a single category over the service's own. Saving checks the entry before it opens the
 * write, so a refused one touches no row.
 */
#include "operations/test_categories/test_categories_service.h"

#include "data/repositories/tests.h"
#include "data/transaction.h"

namespace {

QList<TestCategory> categories_of(const Records& rows)
{
    QList<TestCategory> categories;
    categories.reserve(rows.size());
    for (const Record& row : rows) categories << test_category_from_record(row);
    return categories;
}

}  // namespace

TestCategoriesService::TestCategoriesService(Db& db) : ServiceBase(db) {}

std::function<QVariant()> TestCategoriesService::categories_read() const
{
    // Captures nothing and uses only the connection it is given, because it runs on another thread
    // than the service and its connection.
    return read_off_thread([](Db& conn) { return QVariant::fromValue(categories_of(list_categories(conn))); });
}

std::optional<TestCategory> TestCategoriesService::category(qint64 category_id) const
{
    const std::optional<Record> row = get_category(db(), category_id);
    if (!row) return std::nullopt;
    return test_category_from_record(*row);
}

ValidationMessage TestCategoriesService::entry_failure(const TestCategory& category)
{
    return required_failure(category.name, QStringLiteral("Category name"));
}

bool TestCategoriesService::save(const TestCategory& category)
{
    refuse_on(entry_failure(category));
    const Record values = test_category_to_record(category);
    return in_one_write([&](const Transaction& write) {
        const QVariant name = values.value(QStringLiteral("name"));
        const QVariant description = values.value(QStringLiteral("description"));
        // Id 0 marks a category not yet stored, so it must not reach update_category. The update's
        // false, for a row that is gone, becomes the result of save.
        if (category.id != 0) return update_category(write, category.id, name, description);
        create_category(write, name, description);
        return true;
    });
}

bool TestCategoriesService::remove(qint64 category_id)
{
    return in_one_write([category_id](const Transaction& write) { return delete_category(write, category_id); });
}

int TestCategoriesService::remove_each(const QList<qint64>& category_ids)
{
    return delete_each(category_ids, [](const Transaction& write, qint64 id) {
        // A row deleted meanwhile is a failure, not a deletion.
        if (!get_category(write.connection(), id)) return false;
        // The result can be dropped: the row was found just above in the same write.
        delete_category(write, id);
        return true;
    });
}
