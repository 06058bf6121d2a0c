#pragma once

#include "operations/common/entry_checks.h"
#include "operations/common/service_base.h"
#include "operations/test_categories/test_category.h"

#include <QList>
#include <QVariant>

#include <functional>
#include <optional>

class Db;

// The test catalogue's categories: listed, read, stored and deleted. Each write commits, or
// throws with the database as it was.
class TestCategoriesService : public ServiceBase {
public:
    explicit TestCategoriesService(Db& db);

    // Every category by name, read on a pool thread: a QList<TestCategory> in the QVariant.
    std::function<QVariant()> categories_read() const;
    // None when no category has that id.
    std::optional<TestCategory> category(qint64 category_id) const;
    // What the category form refuses: no name. Its message, or nothing.
    static ValidationMessage entry_failure(const TestCategory& category);
    // Stores a new category when its id is 0, else updates the one with its id; false when that
    // one is gone. What entry_failure finds is refused with a DataError of its message, writing
    // nothing.
    bool save(const TestCategory& category);
    // False when no category has that id. The category's tests stay, without a category.
    bool remove(qint64 category_id);
    // Deletes the categories in one write, each on its own: one gone meanwhile is a failure. The
    // number that failed.
    int remove_each(const QList<qint64>& category_ids);
};
