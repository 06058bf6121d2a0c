#pragma once

#include "data/record.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// A test of the catalogue as the list shows it and the test form opens it; id 0 for one not yet
// stored. A missing design type is a reference range, a missing design document is empty.
struct DiagnosticTest {
    qint64 id = 0;
    // None for a test without a category (or whose category was deleted).
    std::optional<qint64> category_id;
    QString category_name;
    QString name;
    double price = 0.0;
    QString report_type = QStringLiteral("reference_range");
    QString report_config = QStringLiteral("{}");
    qint64 parameter_count = 0;
};

// A parameter row of a test, every column a save writes. A text column stored as NULL reads as
// none and saves back as NULL; a row built afresh holds empty texts, as the table's defaults are.
struct TestParameterRow {
    // 0 for a row not stored yet.
    qint64 id = 0;
    QString parameter_name;
    std::optional<QString> reference_low = QString();
    std::optional<QString> reference_high = QString();
    std::optional<QString> unit = QString();
    std::optional<QString> parameter_group = QString();
    qint64 display_order = 0;

    bool operator==(const TestParameterRow&) const = default;
};

// From a stored row; with no `id` column, a row not stored yet.
TestParameterRow test_parameter_row_from_record(const Record& record);
// The columns a save writes, the id aside: parameter_name, reference_low, reference_high, unit,
// parameter_group, display_order.
Record test_parameter_row_to_record(const TestParameterRow& row);

// A stored test with its parameter rows as stored: the form's rows save back the columns they do
// not edit as they were.
struct StoredTest {
    DiagnosticTest test;
    QList<TestParameterRow> parameters;
};

// From a row of the catalogue (with category_name and parameter_count where the query gives them).
DiagnosticTest diagnostic_test_from_record(const Record& record);
QList<DiagnosticTest> diagnostic_tests_from_records(const Records& records);

// What the test form saves: the test's own columns and its parameter rows in display order, a row
// carrying the id of one of the test's stored rows rewriting that row.
struct TestSave {
    DiagnosticTest test;
    QList<TestParameterRow> parameters;
};

// What the test form holds: the test's columns as entered and its parameter rows in display order.
struct TestDraft {
    std::optional<qint64> category_id;
    QString name;
    // None when its text reads as no number, which the form refuses before it hands the draft over.
    std::optional<double> price = 0.0;
    QString report_type = QStringLiteral("reference_range");
    QString report_config = QStringLiteral("{}");
    QList<TestParameterRow> parameters;

    bool operator==(const TestDraft&) const = default;
};

// What a draft stores; a price that reads as none stores as 0.
TestSave test_save_from_draft(const TestDraft& draft);
// The test's stored columns: category_id (null for none), name, price, report_type, report_config.
Record diagnostic_test_to_record(const DiagnosticTest& test);
