/*
 * Writes one report through the caller's transaction: the report first, for its id, then its
 * result rows, and last the list of tests they used. The catalogue must hold at least one test and
 * `per_test` must be above 0.
 */
#pragma once

#include "data/connection.h"
#include "data/repositories/report_links.h"
#include "data/repositories/report_parameters.h"
#include "data/repositories/reports.h"
#include "data/transaction.h"

// A stored report of `rows` results in tests of `per_test` rows each, taken from the catalogue in
// turn: the shape the export and preview benches time.
inline qint64 make_bench_report(const Transaction& write, qint64 patient, const Records& catalogue, int rows,
                                int per_test = 30)
{
    const qint64 report = create_report(write, {{"patient_id", patient},
                                                {"test_id", catalogue.first().value("id")},
                                                {"report_date", "2026-12-21"},
                                                {"result_text", "<p>Fasting sample.</p>"}});
    QVariantList tests;
    for (int i = 0; i < rows; ++i) {
        // With 30 rows a test, rows 0 to 29 take the first test and 30 to 59 the second; past the
        // last test it starts over, so a test can come round again but is listed once.
        const Record& test = catalogue.at((i / per_test) % catalogue.size());
        if (!tests.contains(test.value("id"))) tests.append(test.value("id"));
        create_report_parameter(write, report,
                                {{"parameter_name", QStringLiteral("Parameter %1").arg(i)},
                                 {"result_value", QString::number(8 + i % 9)},
                                 {"reference_range", "10 - 15"},
                                 {"unit", "mg/dL"},
                                 {"test_id", test.value("id")},
                                 {"test_name", test.value("name")}});
    }
    assign_tests(write, report, tests);
    return report;
}
