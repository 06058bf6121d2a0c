#pragma once

#include "render/results/result_design.h"
#include "render/results/result_row.h"

#include <QWidget>

#include <optional>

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

    // Shows a stored report's result, flag, range and unit, which the row then
    // rests at; a row shows one stored result at most, and hands it back as stored but for what
    // the user changes there.
    void show_stored(const ResultRow& stored);
    bool shows_stored() const { return stored_.has_value(); }
    // The range and unit the row shows while nobody corrects them (the catalogue's, or those of
    // the stored report it shows), which a corrected range is told from and an emptied one
    // falls back to.
    const QString& resting_range() const { return resting_range_; }
    const QString& resting_unit() const { return resting_unit_; }
    // The range and unit inputs show the resting ones again.
    void show_resting();
    // What the inputs show now becomes the resting range and unit: it was written to the catalogue.
    void rest_at_shown();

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
    // The stored result with what the row shows now in place of what it no longer shows.
    ResultRow stored_with_changes(const QString& name, const QString& result, const QString& range,
                                  const QString& unit) const;

    QString resting_range_;
    QString resting_unit_;
    // The stored result the row shows, if any.
    std::optional<ResultRow> stored_;
};
