/*
 * Reads, checks and writes the test catalogue for its list and form. The list is read by a job on
 * a connection given to it, the other reads use db(). Each write is a lambda that works on the
 * Transaction it is handed and returns false when the row it needs is gone. What the form may not
 * save is refused before the write begins.
 */
#include "operations/diagnostic_tests/diagnostic_tests_service.h"
#include "operations/common/named_rows.h"
#include "operations/test_categories/test_categories_service.h"

#include "data/repositories/tests.h"
#include "data/transaction.h"

DiagnosticTestsService::DiagnosticTestsService(Db& db) : ServiceBase(db) {}

std::function<QVariant()> DiagnosticTestsService::tests_read() const
{
    return read_off_thread(
        [](Db& conn) { return QVariant::fromValue(diagnostic_tests_from_records(list_tests(conn))); });
}

std::optional<StoredTest> DiagnosticTestsService::test(qint64 test_id) const
{
    const std::optional<Record> row = get_test(db(), test_id);
    if (!row) return std::nullopt;
    return StoredTest{diagnostic_test_from_record(*row), stored_test_parameters(db(), test_id)};
}

bool DiagnosticTestsService::exists(qint64 test_id) const { return test_exists(db(), test_id); }

TestUsage DiagnosticTestsService::usage(qint64 test_id) const { return test_usage(db(), test_id); }

ValidationMessage DiagnosticTestsService::heading_failure(const std::optional<qint64>& category_id, const QString& name)
{
    // With both missing, the message is the one for the category, as it stands first.
    return first_of({
        required_failure(category_id ? QVariant(*category_id) : QVariant(), QStringLiteral("Category")),
        required_failure(name, QStringLiteral("Test Name")),
    });
}

ValidationMessage DiagnosticTestsService::parameters_failure(const QList<TestParameterRow>& parameters)
{
    // An empty list needs its own test, since the loop below would find nothing to refuse in it.
    if (parameters.isEmpty()) return QStringLiteral("At least one parameter is required");
    for (const TestParameterRow& parameter : parameters) {
        if (const ValidationMessage refused =
                required_failure(parameter.parameter_name, QStringLiteral("Parameter Name")))
            return refused;
    }
    return std::nullopt;
}

bool DiagnosticTestsService::save(const TestSave& save, qint64 test_id)
{
    refuse_on(first_of({heading_failure(save.test.category_id, save.test.name), parameters_failure(save.parameters)}));
    return in_one_write([&](const Transaction& write) {
        // Asked inside the write, so a test deleted since the form opened ends as false;
        // store_test would throw for it instead. An id of 0 has no stored row to look for.
        if (test_id != 0 && !test_exists(write.connection(), test_id)) return false;
        store_test(write, save, test_id);
        return true;
    });
}

bool DiagnosticTestsService::remove(qint64 test_id)
{
    return in_one_write([test_id](const Transaction& write) { return delete_test(write, test_id); });
}

int DiagnosticTestsService::remove_each(const QList<qint64>& test_ids, int& in_use)
{
    return delete_each(test_ids, [&in_use](const Transaction& write, qint64 id) {
        // A row deleted meanwhile is a failure, not a deletion; a test in use stays.
        if (!test_exists(write.connection(), id)) return false;
        // The counter is only added to, so the caller sets it to 0 first. For ids 4, 5 and 6, with
        // 5 named by a sample and 6 already gone, two fail and in_use grows by 1.
        if (test_usage(write.connection(), id).any()) {
            ++in_use;
            return false;
        }
        return delete_test(write, id);
    });
}

QList<TestCategory> DiagnosticTestsService::categories() const
{
    QList<TestCategory> categories;
    for (const Record& row : list_categories(db())) categories << test_category_from_record(row);
    return categories;
}

qint64 DiagnosticTestsService::add_category(const QString& name)
{
    refuse_on(TestCategoriesService::entry_failure({.id = 0, .name = name, .description = QString()}));
    // Stands outside the lambda because the lambda returns only a bool; the new id leaves through
    // the captured reference.
    qint64 category_id = 0;
    in_one_write([&](const Transaction& write) {
        category_id = create_category(write, name, QString());
        return true;
    });
    return category_id;
}

AiConfig DiagnosticTestsService::ai_config() const { return read_ai_config(db()); }

NamedChoices DiagnosticTestsService::choices() const
{
    NamedChoices choices;
    for (const Record& row : list_tests(db())) choices.append(named_choice(row));
    return choices;
}
