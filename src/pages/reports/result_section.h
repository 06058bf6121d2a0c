#pragma once

#include "operations/reports/report_entry.h"
#include "operations/reports/reports_service.h"
#include "pages/reports/held_results.h"
#include "pages/reports/stored_results.h"
#include "render/results/result_row.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class ParameterResultRow;
class QTimer;
class QVBoxLayout;
class TestResultCard;

// The result section of the report entry form: one card per selected test with its result rows
// or titration grid, the custom rows the user adds, and the results read back out. The form owns
// it, hands it the selected test ids, and rebuilds its Enter order on `rows_changed`.
// A build makes its first card at once and one more card on each later turn of the event loop,
// so that a large panel never holds the window; whatever reads the rows or results finishes the
// build first.
class ResultSection : public QWidget {
    Q_OBJECT

public:
    // Whether typed results and custom rows outlive a rebuild: they do across a change of the
    // test selection, never across a change of the sample.
    enum class CarryOver { Typed, Nothing };

    // `reports` reads the catalogue and writes the ranges corrected in place.
    ResultSection(ReportsService& reports, std::function<QList<qint64>()> selected_test_ids, QWidget* parent = nullptr);
    ~ResultSection() override;

    void _load_all_checked_test_parameters(CarryOver carry = CarryOver::Typed);
    QList<DiagnosticTest> _get_checked_tests() const;
    void _clear_parameters();

    void add_parameter_row(const ResultRow& param_data, bool is_custom = false, const QVariant& test_id = {},
                           const QString& test_name = {}, const QString& parameter_group = {});
    void add_custom_parameter();
    int _find_test_section_end(const QString& test_name) const;
    void remove_parameter_row(QWidget* row);

    // Every live row's and grid's Enter inputs, in section order.
    QList<QWidget*> editable_inputs() const;
    // The same of the cards built so far: what the form's Enter order takes as each card comes.
    QList<QWidget*> built_inputs() const;
    // The entered results grouped by test, in section order, each with its test's design type.
    QList<TestResults> test_groups() const;
    // Writes a stored report's results into the rows, each card's as it is built; what no row
    // takes becomes a custom row.
    void load_results(const QList<TestResults>& stored_groups);

    // Every row, grid, card and hint, in section order, and the cards alone.
    const QList<QWidget*>& parameter_rows() const;
    const QList<TestResultCard*>& test_cards() const;

    // Whether cards of the last build are still to come.
    bool is_building() const;
    // Builds the cards still to come now.
    void finish_building();
    // The results as they read now, and each card still to come as it is built, are untouched.
    void mark_at_rest();
    // Whether the results read as they did when marked.
    bool is_at_rest() const;

    ReportsService& reports;
    QVBoxLayout* params_layout;

signals:
    // Rows were built, added or removed: the form's Enter order is out of date. `came_later`: a
    // card of a build came by itself, after the change that started it.
    void rows_changed(bool came_later = false);

private:
    struct Build;

    void _build_next_card(bool came_later);
    void _end_build(bool came_later);
    // Stored results no card took: written where a row now takes them, else custom rows; true
    // when it added rows.
    bool _add_left_results();
    // A row of the test of `test_id` among `tests`, or a plain one, at the end.
    ParameterResultRow* _append_row(const QList<DiagnosticTest>& tests, const ResultRow& param_data, bool is_custom,
                                    const QVariant& test_id, const QString& test_name, const QString& parameter_group);
    void _connect_remove(QWidget* row);
    QHash<qint64, QString> _report_types() const;
    // Reading finishes the build: a reader always sees every card.
    ResultSection* _built() const;

    std::function<QList<qint64>()> selected_test_ids_;
    QList<QWidget*> parameter_rows_;
    QList<TestResultCard*> test_cards_;
    std::unique_ptr<Build> build_;
    QTimer* build_timer_;
    StoredResults stored_;
    HeldResults rest_;
    // Cards built later add what they hold to `rest_`.
    bool rest_open_ = false;
};
