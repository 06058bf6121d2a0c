/*
 * Builds the tick list from list_tests, run on the service's unconverted_connection(), with one
 * named choice per row.
 */
#include "operations/diagnostic_tests/test_choices.h"

#include "data/repositories/tests.h"
#include "operations/common/named_rows.h"
#include "operations/diagnostic_tests/diagnostic_tests_service.h"

NamedChoices test_choices(const DiagnosticTestsService& tests)
{
    NamedChoices choices;
    for (const Record& row : list_tests(tests.unconverted_connection())) choices.append(named_choice(row));
    return choices;
}
