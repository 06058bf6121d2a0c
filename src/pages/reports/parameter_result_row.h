#pragma once

#include "render/results/result_design.h"
#include "render/results/result_row.h"

#include <QWidget>

class ModernInput;
class QPushButton;

// One parameter of a test in the result section: name, result, reference range and unit, laid
// out by the test's report design type, and the pathologist's flag that marks the result
// abnormal on the printed report whatever its range says. A custom row is one the user names
// and can remove; its owner connects `remove_btn`.
class ParameterResultRow : public QWidget {
    Q_OBJECT

public:
    explicit ParameterResultRow(const ResultRow& param_data = {}, bool is_custom = false, const QVariant& test_id = {},
                                const QString& test_name = {}, const QString& parameter_group = {},
                                const QString& report_type = QStringLiteral("reference_range"),
                                const ResultDesign& design = {}, QWidget* parent = nullptr);

    // The row as entered: its name, result, reference range, unit, group and flag.
    ResultRow get_data() const;
    bool is_flagged() const;
    void set_flagged(bool flagged);
    // Catalogue rows only: the range and unit become editable, or read-only again.
    void enable_edit_mode(bool enabled);
    // The inputs Enter walks, in focus order.
    QList<QWidget*> get_editable_inputs() const;
    // The row's result text, trimmed, whatever its widget.
    QString result_text() const;

    QString report_type;
    ResultDesign design;
    ResultRow param_data;
    bool is_custom;
    QVariant test_id;
    QString test_name;
    QString parameter_group;
    QString param_name;
    ModernInput* name_input = nullptr;
    QWidget* result_input = nullptr;
    ModernInput* ref_range_input = nullptr;
    ModernInput* unit_input = nullptr;
    QPushButton* remove_btn = nullptr;
    QPushButton* flag_btn = nullptr;
    bool _show_expected = true;
    bool _show_method = true;

private:
    void _init_descriptive_layout();
    void _init_line_layout();
    // Both made without a parent, as the fields are, for the row's layout to take.
    QPushButton* _make_remove_button(int size);
    QPushButton* _make_flag_button(int size);
};
