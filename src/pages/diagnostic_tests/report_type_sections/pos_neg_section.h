#pragma once

#include "data/json_text.h"
#include "pages/diagnostic_tests/report_type_sections/parameter_rows.h"
#include "pages/diagnostic_tests/report_type_sections/pos_neg_row.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;

// The positive/negative part of a test: parameters with an expected normal and a method, the
// result-word families the test uses and whether the two optional columns show. Its document is
// {"result_options": [...], "show_expected": b, "show_method": b}. A new section, and
// load_config of a document without "result_options", tick the first two families.
class PosNegSection : public QWidget, public ParameterRows<PosNegRow> {
    Q_OBJECT

public:
    explicit PosNegSection(QWidget* parent = nullptr);

    PosNegRow* add_row(const TestParameterRow& stored = {});
    // parameter_name, reference_low (expected normal), reference_high "", unit (method),
    // parameter_group "", display_order: named rows only, numbered by position among all.
    QList<TestParameterRow> get_parameters() const;
    Json get_config() const;
    void load_config(const Json& config);

    // The expected-normal words of the ticked families, then the fixed extras.
    QStringList _get_dynamic_expected_options() const;

    // Family key -> box, in family order.
    QList<std::pair<QString, QCheckBox*>> opt_checks;
    QCheckBox* chk_expected;
    QCheckBox* chk_method;
    QLabel* lbl_name;
    QLabel* lbl_expected;
    QLabel* lbl_method;

private:
    void _on_options_changed();
    void _toggle_columns();
    void _tick_families(const QStringList& keys);
};
