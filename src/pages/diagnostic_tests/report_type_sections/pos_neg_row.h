#pragma once

#include "pages/diagnostic_tests/report_type_sections/stored_parameter.h"

#include <QStringList>
#include <QWidget>

class IconComboBox;
class ModernInput;
class QPushButton;

// One parameter of a positive/negative test: its name, expected normal result and method. A row
// built from a stored parameter saves it as stored but for the inputs the user changed.
class PosNegRow : public QWidget {
    Q_OBJECT

public:
    // Reads parameter_name, the expected normal (reference_low, or reference_high when the lower
    // bound is blank; trimmed) and unit (the method).
    explicit PosNegRow(const TestParameterRow& stored = {}, QWidget* parent = nullptr,
                       const QStringList& initial_options = {});

    // Refills the expected-normal list; the shown text (or the row's stored value) stays.
    void update_expected_options(const QStringList& opts);
    void update_visibility(bool show_expected, bool show_method);
    // parameter_name, reference_low, reference_high, unit, parameter_group, trimmed; a stored
    // row's id and its untouched columns as stored.
    TestParameterRow get_data() const;

    ModernInput* name_input;
    IconComboBox* expected_combo;
    ModernInput* method_input;
    QPushButton* remove_btn;
    // The expected normal the row was built with; kept in its list for good.
    const QString exp_val;

private:
    // What the inputs hold: the expected normal as reference_low, no upper bound and no group.
    TestParameterRow edited_data() const;

    StoredParameter stored_;
};
