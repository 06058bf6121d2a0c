#pragma once

#include "operations/common/entry_checks.h"
#include "operations/common/named_choice.h"
#include "operations/common/service_base.h"
#include "operations/diagnostic_tests/diagnostic_test.h"
#include "operations/diagnostic_tests/test_store.h"
#include "operations/test_categories/test_category.h"
#include "services/ai/ai_settings.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class Db;

// The test catalogue: the tests with their parameters and reference ranges. Each write commits, or
// throws with the database as it was.
class DiagnosticTestsService : public ServiceBase {
public:
    explicit DiagnosticTestsService(Db& db);

    // The whole catalogue by id, read on a pool thread: a QList<DiagnosticTest> in the QVariant.
    std::function<QVariant()> tests_read() const;
    // The test with its parameter rows as stored now; none when it is gone.
    std::optional<StoredTest> test(qint64 test_id) const;
    bool exists(qint64 test_id) const;
    // How many stored samples and reports name the test.
    TestUsage usage(qint64 test_id) const;

    // What the test form refuses in its heading: no category, no test name.
    static ValidationMessage heading_failure(const std::optional<qint64>& category_id, const QString& name);
    // What the test page refuses of the rows: none at all, or one without a name.
    static ValidationMessage parameters_failure(const QList<TestParameterRow>& parameters);
    // Stores a new test with its parameters when `test_id` is 0, else rewrites that test and
    // replaces its parameter rows, in one write; false when that test is gone. What
    // heading_failure and parameters_failure find is refused with a DataError of the first
    // message, writing nothing.
    bool save(const TestSave& save, qint64 test_id);
    // The test and its parameters; false when no test has that id.
    bool remove(qint64 test_id);
    // Deletes the tests in one write, each on its own: one gone meanwhile or still used by a
    // sample or report is a failure, and `in_use` counts the latter. The number that failed.
    int remove_each(const QList<qint64>& test_ids, int& in_use);
    // Every test of the catalogue, as a form ticks the ones a sample takes.
    NamedChoices choices() const;

    // The form's pick list: every category by name.
    QList<TestCategory> categories() const;
    // Stores a new category without a description: its id. A name the categories form refuses
    // (TestCategoriesService::entry_failure) is a DataError of its message, nothing written.
    qint64 add_category(const QString& name);

    // The AI settings as they stand now, for a scan of a machine report.
    AiConfig ai_config() const;
};
