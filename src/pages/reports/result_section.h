#pragma once

#include "operations/reports/report_entry.h"
#include "operations/reports/reports_service.h"
#include "render/results/result_row.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;
class TestResultCard;

// The result section of the report entry form: one card per selected test with its result rows
// or titration grid, the custom rows the user adds, and the results read back out. The form owns
// it, hands it the selected test ids, and rebuilds its Enter order on `rows_changed`.
class ResultSection : public QWidget {
    Q_OBJECT

public:
    // Whether typed results and custom rows outlive a rebuild: they do across a change of the
    // test selection, never across a change of the sample.
    enum class CarryOver { Typed, Nothing };

    // `reports` reads the catalogue and writes the ranges corrected in place.
    ResultSection(ReportsService& reports, std::function<QList<qint64>()> selected_test_ids, QWidget* parent = nullptr);

    void _load_all_checked_test_parameters(CarryOver carry = CarryOver::Typed);
    QList<DiagnosticTest> _get_checked_tests();
    void _clear_parameters();

    void add_parameter_row(const ResultRow& param_data, bool is_custom = false, const QVariant& test_id = {},
                           const QString& test_name = {}, const QString& parameter_group = {});
    void add_custom_parameter();
    int _find_test_section_end(const QString& test_name) const;
    void remove_parameter_row(QWidget* row);

    // Every live row's and grid's Enter inputs, in section order.
    QList<QWidget*> editable_inputs() const;
    // The entered results grouped by test, in section order, each with its test's design type.
    QList<TestResults> test_groups();
    // Writes a stored report's results into the rows; what no row takes becomes a custom row.
    void load_results(const QList<TestResults>& stored_groups);

    ReportsService& reports;
    QVBoxLayout* params_layout;
    QList<QWidget*> parameter_rows;
    QList<TestResultCard*> test_cards;

signals:
    // Rows were built, added or removed: the form's Enter order is out of date.
    void rows_changed();

private:
    void _connect_remove(QWidget* row);
    std::function<QList<qint64>()> selected_test_ids_;
};
