#pragma once

#include "operations/diagnostic_tests/diagnostic_test.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// What the test form takes from the tests a machine report scan found: the first test only.
struct ExtractedTestSetup {
    QString name;                        // empty: the name field keeps its text
    QString category;                    // a built-in template's category before the model's; empty: unchanged
    QString report_type;                 // one of the four design types the form offers
    QList<TestParameterRow> parameters;  // the parameters as the model wrote them
    int test_count = 0;                  // how many tests the scan found
};

// Nothing when the scan found no test: no "tests" and no "parameters", or neither holds
// anything a form can load. A bare parameter list counts as one test without a name.
std::optional<ExtractedTestSetup> read_extracted_setup(const QVariantMap& result);

// The parameters a built-in template or a model's reply lists for a test of `report_type`. A
// whole range written as reference_range stands for the bounds on a reference range's rows.
QList<TestParameterRow> entered_parameters(const QVariantList& entries, const QString& report_type);

// The item to select for `category`: the first whose text equals it ignoring case, else the
// first whose text contains it or is contained in it; -1 when none does.
int matching_category_index(const QStringList& item_texts, const QString& category);

// The confirmation shown once the form holds the test.
QString extracted_setup_message(const ExtractedTestSetup& setup);
